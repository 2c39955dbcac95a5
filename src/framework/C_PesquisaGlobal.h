#pragma once
// The module-wide search dialogs; created at load time, freed by LibExit.
#include <QDialog>

class TF_PesquisaGlobal : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal"));
    }
};
class TF_PesquisaGlobal2 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    }
};
class TF_PesquisaGlobal5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    }
};
class TF_PesquisaGlobal5Report : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    }
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
