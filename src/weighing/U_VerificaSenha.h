#pragma once
// "Login": checks a user name and password (second-copy printing asks it before its own permission check).
// Stays open after a wrong password; the caller reads Conectou and Usuario.
#include "framework/C_Filter5.h"

class QLabel;
class QLineEdit;

class TF_VerificaSenha : public TFilter5
{
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Usuario;
    QLineEdit* Senha;
    bool Conectou = false;
    bool encerra_item = false;

    void SpeedButton2Click() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslateUi() override;
};
