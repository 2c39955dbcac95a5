#pragma once
// The module-wide search dialogs (created at load time, freed by LibExit). TF_PesquisaGlobal searches through
// the parameter :WordSearch of the caller's own statement; the others are in their own units.
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/FormularioBase.h"

class ConsultaSql;
class DatasetModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

class TF_PesquisaGlobal : public FormularioBase
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    enum ModoPesquisa { Conteudo = 0, IniciadoPor = 1, FinalizadoPor = 2 };

    ConsultaSql* Query;
    QTableView* DBGrid1;
    QLineEdit* Word_Search;
    QLabel* Label1;
    QComboBox* ModoPesquisa;
    QPushButton* B_Pesquisar;
    QToolButton* B_OK;
    QToolButton* B_Cancela;

    // Sql holds :WordSearch; returns column ResultField (1-based) of the chosen row, or null on Cancel.
    void Open(const QString& Sql, int ResultField, QVariant& Result);
    void Pesquisar();

protected:
    bool FormKeyDown(QKeyEvent* e) override;
    void retranslateUi() override;

private:
    DatasetModel* modelo_ = nullptr;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
