// The station's side of the order a read label belongs to: what the board holds for the lookup (lot-picked orders,
// the day, the terminal), the move to the order the reading found, and the entry mode the order's table asks for
// the raw material just read.
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/DespachoLeitura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void TF_PesagemDesossaDetalhe::completaContextoOrdem(ContextoLeitura& c) const
{
    if (!ordem(QStringLiteral("LOTE_ABATE_ETIQUETA")).isNull())
        c.loteAbateEtiqueta = ordem(QStringLiteral("LOTE_ABATE_ETIQUETA")).toInt();
    if (F_PesagemDesossa)
        c.dataProducao = QDateTime(F_PesagemDesossa->dataProducao(), QTime(0, 0));
    c.localizaMateriaPrimaDesossa = parametroBoard(QStringLiteral("LOCALIZA_MATERIA_PRIMA_DESOSSA")).toInt();
    c.controlaProducaoTerminal = parametroBoard(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).toInt();
    c.nomeTerminal = nomeTerminal;
    c.validandoPallet = ValidandoPallet;
}

void TF_PesagemDesossaDetalhe::aplicaOrdemLida(const ResultadoDespacho& r)
{
    if (!r.etiquetaLida.isEmpty())
        Edit6->setText(r.etiquetaLida.toUpper());
    if (!r.ordemLocalizada)
        return;
    // Only an order this station lists can become its order; the selection runs as the operator's would.
    const int i = linhaDaOrdem(Q_OrdemProducao, r.ordemLocalizada->idOrdemProducao);
    if (i < 0 || i == Q_OrdemProducao->recNo())
        return;
    Q_OrdemProducao->moveTo(i);
    cmbOrdemProducao->setCurrentIndex(i);
    cmbOrdemProducaoClick();
    lblTabelaPcp->setText(ordemEstacao(QStringLiteral("ID_TABELA_PCP")).toString());
}

void TF_PesagemDesossaDetalhe::aplicaFormaEntrada(const AceiteEtiqueta& a)
{
    if (!a.formaEntrada)
        return;
    const FormaEntradaDefinida& f = *a.formaEntrada;
    if (f.forma != formaEntrada()) {
        setFormaEntrada(f.forma);
        cxRadioGroup1Click();
    }
    lblAguardando->setText(f.aguardandoPesagem ? tr("Aguardando Pesagem ...") : QString());
    // The automatic-weighing box only where the station shows it; a request/answer scale keeps its own.
    if (CheckBox1->isHidden() || (f.automaticaMarcada && parametroPeriferico.protocoloBalancaPrix == 1))
        return;
    CheckBox1->setEnabled(f.automaticaHabilitada);
    if (f.automaticaMarcada)
        CheckBox1->setChecked(*f.automaticaMarcada);
}
