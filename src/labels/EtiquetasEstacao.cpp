// The weighing station's label routines: they gather what the station and the board hold and hand it to the label
// core; a refusal is shown as the station's message and marks the weighing in error.
#include "entry/core/FuncoesBanco.h"
#include "framework/U_Mensagem.h"
#include "labels/U_PesagemQuarteioImpressora.h"
#include "labels/core/EtiquetaEstacao.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"

#include <QCheckBox>

namespace
{

// Takes the values as they stand at the moment of the call, so each print routine builds its own
// request. Either form may be absent: without the printer form the port is "PRN", and without the
// weighing form the production date is the server's date. "destino" is not set here.
PedidoEtiquetaEstacao pedidoDaEstacao(const TF_PesagemDesossaDetalhe& e)
{
    PedidoEtiquetaEstacao p;
    p.porta = F_PesagemQuarteioImpressora ? F_PesagemQuarteioImpressora->porta() : QStringLiteral("PRN");
    p.idOrdemProducao = e.ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
    p.idLayoutLinha = e.linha(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"));
    p.etiquetaAtiva = e.linha(QStringLiteral("ETIQUETA_ATIVA"));
    p.descricaoEtiqueta = e.linha(QStringLiteral("DESCRICAO_ETIQUETA"));
    p.localizaOpSaidProdCodbarra = e.linha(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA"));
    p.lote = e.leitura().registroAbate.value(QStringLiteral("LOTE_ETIQUETA"));
    p.dia = e.leitura().registroAbate.value(QStringLiteral("DIA"));
    p.dataProducao =
        QDateTime(F_PesagemDesossa ? F_PesagemDesossa->dataProducao() : DataHoraServidor().date(), QTime(0, 0));
    p.dataAbate = e.ordem(QStringLiteral("DATA_ABATE"));
    return p;
}

} // namespace

// Besides the message and v_erro, erroUSB is raised only when the box is checked, the entry uses
// the reader, alone or with the scale, and the reader type is "L" after trimming and upper-casing,
// so " l " counts too.
void TF_PesagemDesossaDetalhe::recusaEtiqueta(const QString& mensagem)
{
    ExibeMensagem(mensagem, 15);
    v_erro = true;
    if (CheckBox2->isChecked() && (formaEntrada() == Leitor || formaEntrada() == LeitorEBalanca) &&
        parametroPeriferico.TipoLeitor.trimmed().toUpper() == QLatin1String("L"))
        erroUSB = true;
}

void TF_PesagemDesossaDetalhe::imprimirEtiquetas()
{
    imprimirEtiquetasPesagem(Database::dataBase(), pedidoDaEstacao(*this),
                             [this](const QString& m) { recusaEtiqueta(m); });
}

// The destination is looked up by the production order, so the request has to be built first. The
// "::" picks the free function; without it the name would find this method, which takes no
// arguments.
void TF_PesagemDesossaDetalhe::imprimirEtiquetaDestino()
{
    PedidoEtiquetaEstacao p = pedidoDaEstacao(*this);
    p.destino = verificaDestino(Database::dataBase(), p.idOrdemProducao);
    ::imprimirEtiquetaDestino(Database::dataBase(), p, [this](const QString& m) { recusaEtiqueta(m); });
}

void TF_PesagemDesossaDetalhe::imprimirEtiquetaLinha()
{
    ::imprimirEtiquetaLinha(Database::dataBase(), pedidoDaEstacao(*this),
                            [this](const QString& m) { recusaEtiqueta(m); });
}
