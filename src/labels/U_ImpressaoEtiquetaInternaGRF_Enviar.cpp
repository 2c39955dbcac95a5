/*
 * Lists the files of the chosen packages, sends the checked ones and writes the progress into a
 * read-only log. The sending itself is done by the SelecaoGrf passed in, which reports back
 * through two callbacks and returns the number of failures. sPorta must be set before the user
 * presses the send button.
 */
#include "labels/U_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include "labels/U_ImpressaoEtiquetaInternaGRF.h"

#include "labels/core/PacotesGrf.h"
#include "platform/Guard.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(SelecaoGrf* selecao, QWidget* parent)
    : TF_Single_Form5(parent), selecao_(selecao)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    layoutBarra()->removeWidget(B_Sair);
    btnConfirmar = criaBotao(QStringLiteral("btnConfirmar"));
    layoutBarra()->insertWidget(layoutBarra()->indexOf(btnConfirmar) + 1, B_Sair);
    // The grid shows the caller's list directly, without a copy, so `selecao` must outlive this
    // dialog.
    grdArquivos = gradeGrf(this, "grdArquivos", selecao_->Q_GrfItem);
    layoutPrincipal()->addWidget(grdArquivos, 3);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    layoutPrincipal()->addWidget(Memo1, 1);
    resize(760, 520);
    connect(btnConfirmar, &QToolButton::clicked, this, [this] { guarded([this] { btnConfirmarClick(); }); });
    TF_ImpressaoEtiquetaInternaGRF_Enviar::retranslateUi();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Selecionar Arquivos"));
    btnConfirmar->setText(tr("&Enviar"));
    btnConfirmar->setToolTip(tr("Envia .GRF para a Impressora"));
    selecao_->Q_GrfItem->defineCabecalhos({tr("Arquivo GRF"), tr("ID"), tr("Pacote"), tr("Status")});
    // Runs after the headings are set, because their translated text counts towards the column
    // widths.
    grdArquivos->resizeColumnsToContents();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick()
{
    // Cleared before any check, so the log never mixes two attempts; a refused click leaves it
    // empty.
    Memo1->clear();
    if (selecao_->nenhumArquivoMarcado()) {
        QMessageBox::warning(this, windowTitle(), tr("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    SelecaoGrf::Avisos avisos;
    // The callbacks capture this dialog, and `avisos` is a local object, so they are meant for use
    // during the enviar call below.
    avisos.portaInvalida = [this](const QString& m) { QMessageBox::critical(this, windowTitle(), m); };
    avisos.log = [this](const QString& linha) { Memo1->appendPlainText(linha); };
    const int falhas = selecao_->enviar(sPorta, avisos);
    grdArquivos->setCurrentIndex(selecao_->Q_GrfItem->index(0, 0));
    if (falhas > 0)
        QMessageBox::warning(this, windowTitle(),
                             tr("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        QMessageBox::information(this, windowTitle(), tr("Procedimento de Envio concluído!"));
}
