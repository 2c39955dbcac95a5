/*
 * Turns the choices of the print window into a report document and hands it to the preview or to
 * the printer. Both buttons lead to B_VisualizaClick, which lets prepara open the query and
 * generate the document and then picks the output from the button clicked. The report is closed
 * again when that handler ends.
 */
#include "weighing/U_PesagemDesossaImpressao.h"

#include "entry/core/FuncoesBanco.h"
#include "framework/PintorRelatorio.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QScopeGuard>
#include <QToolButton>

TF_PesagemDesossaImpressao::TF_PesagemDesossaImpressao(QWidget* parent) : TCF_PesagemDesossaImpressao(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaImpressao"));
    relatorio = new RelatorioPesagem(this);
    // "Exportar" stays hidden, as the print form has it: the report's queries carry helper columns and not the
    // weights the report lists, so a spreadsheet of them is not the report. A PDF file comes from "Imprime".
    EventoVisualizaFilho = [this](QObject* s) { B_VisualizaClick(s); };
    EventoImprimeFilho = [this](QObject* s) { B_VisualizaClick(s); };
    TF_PesagemDesossaImpressao::retranslateUi();
}

TF_PesagemDesossaImpressao::~TF_PesagemDesossaImpressao() = default;

void TF_PesagemDesossaImpressao::retranslateUi()
{
    TCF_PesagemDesossaImpressao::retranslateUi();
    setWindowTitle(tr("Impressão Pesagens Desossa"));
}

bool TF_PesagemDesossaImpressao::prepara(Relatorio::Documento& documento)
{
    const auto tipo = itemIndex() == 0 ? RelatorioPesagem::Tipo::Analitico : RelatorioPesagem::Tipo::Sintetico;
    // The quality break goes into a copy, so the order that the board put in parametros is left as
    // it was.
    ParametrosRelatorioPesagem p = parametros;
    p.quebraQualidade = ckBoxQuebra->isChecked();
    if (!relatorio->abrir(tipo, p)) {
        QMessageBox box(QMessageBox::NoIcon, windowTitle(), tr("Não há nada a ser impresso!!!"), QMessageBox::Ok, this);
        box.exec();
        return false;
    }
    // The flag, not the bytes, records that the logo was asked for, so an empty logo is not asked
    // for again on the next report.
    if (!logotipoLido_) {
        logotipoLido_ = true;
        logotipo_ = LogotipoEmpresa();
    }
    documento = relatorio->gerar(tipo, logotipo_, QDateTime::currentDateTime());
    return true;
}

void TF_PesagemDesossaImpressao::B_VisualizaClick(QObject* sender)
{
    // Set up before prepara, so that fechar also runs on the early return.
    const auto fecha = qScopeGuard([this] { relatorio->fechar(); });
    Relatorio::Documento documento;
    if (!prepara(documento))
        return;
    PintorRelatorio pintor(std::move(documento));
    if (sender == B_Imprime)
        imprime(&pintor);
    else
        Preview(sender, &pintor);
}
