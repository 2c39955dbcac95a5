#pragma once
// "Selecionar Arquivos": the files of the chosen packages; "&Enviar" sends the checked ones to sPorta and logs
// each outcome. Created by the package dialog, which owns the file list. UI thread.
#include "framework/C_Form5.h"

class QPlainTextEdit;
class QTableView;
class SelecaoGrf;

class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Single_Form5
{
    Q_OBJECT
public:
    TF_ImpressaoEtiquetaInternaGRF_Enviar(SelecaoGrf* selecao, QWidget* parent = nullptr);

    QString sPorta;
    QToolButton* btnConfirmar;
    QTableView* grdArquivos;
    QPlainTextEdit* Memo1;

    void btnConfirmarClick();

protected:
    void retranslateUi() override;

private:
    SelecaoGrf* selecao_;
};
