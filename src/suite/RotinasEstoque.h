#pragma once
// Substitutes of the suite's stock and quarter routines that the weighing registration calls. Each runs inside
// the caller's transaction on the given component and does only what the station relies on.
#include "platform/Database.h"
#include "weighing/core/Peso.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Suite
{

// The next value of a sequence (schema-qualified name); throws when the sequence does not exist.
qlonglong proximoValor(Database& db, const QString& sequencia);

// One stock movement of a box (valta_pcp.pkg_lote_entrada.incluir_conta_corrente): OPERACAO "S" takes the box
// out of stock, "E" puts it back. The movement carries the weighing that caused it, so that a reversal deletes
// it by weighing and OPERACAO.
struct MovimentoCaixa {
    QDateTime data;
    QVariant especieMovimento, idLoteEntrada;
    Peso peso;
    QVariant sequencialProduto, tipoMovimento, numeroCaixa, codigoEmpresa, idParametroLote, quantidade, idLinhaProducao,
        codigoAlmoxarifado;
    QString operacao; // "S" or "E"
    QVariant idPesagemDesossa;
    QString usuario;
};
qlonglong incluirContaCorrente(Database& db, const MovimentoCaixa& m);

// valta_pcp.pkg_quarteio.gerar_quarteio_automatico: records that the quarter `idQuarteio` of product
// `sequencialProduto` was generated automatically from side `banda` of carcass `idRegistroAbate`, the record that
// estornarQuarteioAutomatico later closes.
void gerarQuarteioAutomatico(Database& db, const QVariant& idRegistroAbate, const QVariant& banda,
                             const QVariant& idQuarteio, const QVariant& sequencialProduto);
// valta_pcp.pkg_quarteio.estornar_quarteio_automatico: closes the open generation records of a carcass side.
void estornarQuarteioAutomatico(Database& db, const QVariant& idRegistroAbate, const QVariant& banda,
                                const QDateTime& data);

// valta_pcp.pkg_regra_quarteio_automatico.PRODUTO_QUARTEIO_AUTOMATICO: 1 when the product is quartered
// automatically, else 0. The rule is a row of VALTA_PCP.REGRA_QUARTEIO_AUTOMATICO; SELECTs over many products
// join that table and read COALESCE(QUARTEIO_AUTOMATICO, 0).
int produtoQuarteioAutomatico(Database& db, const QVariant& sequencialProduto);

// valta_ven.peso_bruto_produto(produto, 0, pieces, boxes): the packaging weight of `pecas` pieces in `caixas`
// boxes: individual packaging per piece, collective packaging and the box's own weight per box.
Peso pesoBrutoProduto(Database& db, const QVariant& sequencialProduto, int pecas, int caixas);

// valta_pec.pkg_pesagem_desossa.inserir_registro_capote: the suite's follow-up of a registered weighing. The
// station relies only on its success; the weighing must exist in this transaction (its caller checks its INSERT's
// rows, so the substitute sends nothing).
void inserirRegistroCapote(Database& db, const QVariant& idPesagemDesossa);

// VALTA.PKG_RPL replication mode and valta_pcp.pkg_lote_entrada.v_setando_expedido_cancelado: session state of
// the connection (shared by host and module), read by the suite's box triggers.
void habilitaModoReplicacao(Database& db, bool ligado);
bool modoReplicacao(Database& db);
void setSetandoExpedidoCancelado(Database& db, int valor);
int setandoExpedidoCancelado(Database& db);

} // namespace Suite
