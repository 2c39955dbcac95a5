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
    B_Exportar->setVisible(true);
    EventoVisualizaFilho = [this](QObject* s) { B_VisualizaClick(s); };
    EventoImprimeFilho = [this](QObject* s) { B_VisualizaClick(s); };
    EventoExportarFilho = [this] { B_ExportarClick(); };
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
    ParametrosRelatorioPesagem p = parametros;
    p.quebraQualidade = ckBoxQuebra->isChecked();
    if (!relatorio->abrir(tipo, p)) {
        QMessageBox box(QMessageBox::NoIcon, windowTitle(), tr("Não há nada a ser impresso!!!"), QMessageBox::Ok, this);
        box.exec();
        return false;
    }
    if (!logotipoLido_) {
        logotipoLido_ = true;
        logotipo_ = LogotipoEmpresa();
    }
    documento = relatorio->gerar(tipo, logotipo_, QDateTime::currentDateTime());
    return true;
}

void TF_PesagemDesossaImpressao::B_VisualizaClick(QObject* sender)
{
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

void TF_PesagemDesossaImpressao::B_ExportarClick()
{
    const auto fecha = qScopeGuard([this] { relatorio->fechar(); });
    Relatorio::Documento documento;
    if (!prepara(documento))
        return;
    PintorRelatorio pintor(std::move(documento));
    exportar_relatorio(
        relatorio->consulta(itemIndex() == 0 ? RelatorioPesagem::Tipo::Analitico : RelatorioPesagem::Tipo::Sintetico),
        &pintor, 0);
}
