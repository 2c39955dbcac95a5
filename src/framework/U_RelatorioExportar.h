#pragma once
// The export dialog ("Exportar"): a format (Excel or PDF) and a path; "Salvar" writes the caller's dataset as a
// spreadsheet or its report as a PDF file through a print form of its own. Created for one export.
#include "framework/C_Consult_Form5.h"

class Dataset;
class PintorRelatorio;
class QComboBox;
class QLabel;
class QLineEdit;
class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    QLabel* lblFormato;
    QComboBox* cxComboFormaExportar;
    QLabel* lblCaminho;
    QLineEdit* caminho;
    QToolButton* b_arquivo;

    // Set by the caller.
    const Dataset* Q_Registro = nullptr;
    PintorRelatorio* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    TF_Print_Form5* F_Print_Form5;

    void B_LocalizaClick() override;
    void b_arquivoClick();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* e) override;
};
