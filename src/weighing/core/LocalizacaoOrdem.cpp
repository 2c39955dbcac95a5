/*
 * Searches the database for the order a label belongs to, by slaughter lot or by the product of
 * the open box, and hands back an order, a refusal or neither. Neither means the search did not
 * apply or found nothing worth stopping for, so callers must test `recusada` and `ordem`
 * separately. Refusals also change the shared reading state, and an `erroUSB` already set there
 * silences the not-found and ambiguous-order messages. Once an order is chosen, trocaOrdem loads
 * its data into the caller's context.
 */
#include "weighing/core/LocalizacaoOrdem.h"

#include "platform/Query.h"
#include "weighing/core/LeituraEtiqueta.h"
#include "weighing/core/VerificacaoDestino.h"
#include "weighing/core/VerificacaoEtiqueta.h"

#include <QCoreApplication>
#include <QStringList>

namespace
{

// The free functions and the class here have no QObject tr(), so the translation context is named
// by hand; without a translation the source text comes back.
QString tr(const char* texto)
{
    return QCoreApplication::translate("LocalizacaoOrdem", texto);
}

// A number as the suite's to_char writes it; empty for null.
QString texto(const QVariant& v)
{
    // A null gives an empty string rather than "0", so a record without a lot number shows empty
    // brackets in the message.
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// The query must stand on a row, after next() and before finish(), and must select these four
// column names. The initialiser is positional, so its order has to follow the fields of
// OrdemLocalizada.
OrdemLocalizada ordemDaLinha(const Query& q)
{
    return OrdemLocalizada{q.value(QStringLiteral("ID_ORDEM_PRODUCAO")), q.value(QStringLiteral("ID_TABELA_PCP")),
                           q.text(QStringLiteral("CODIGO_PRODUTO")), q.text(QStringLiteral("FORMA_MOVIMENTACAO"))};
}

} // namespace

LocalizacaoOrdem::LocalizacaoOrdem(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado,
                                   InterfaceLeitura& ui)
    : db_(db), ctx_(contexto), estado_(estado), ui_(ui)
{
}

// Drops the barcode gathered so far and marks the reading as failed before the message goes out.
// It has no access to the caller's Resultado, so each caller sets `recusada` itself.
void LocalizacaoOrdem::recusaLeitor(const QString& texto)
{
    estado_.codBarra.clear();
    estado_.vErro = true;
    ui_.recusa(Recusa{texto, 20, EstiloRecusa::TextoGrande, false, false, true});
}

LocalizacaoOrdem::Resultado LocalizacaoOrdem::localizarOrdemPorLoteAbate(qlonglong sequencialProduto,
                                                                         qlonglong idRegistroAbate)
{
    Resultado r;
    // Where the lot search does not apply, the result is empty and not refused, so the reading can
    // go on with the current order.
    if (ctx_.loteAbateEtiqueta == 0 || !VerificacaoDestino(db_, ctx_, estado_, ui_).exigeDataAbateIgual())
        return r;
    Query reg(db_, QStringLiteral("SELECT R.DATA_ABATE, R.ID_LOTE_ABATE, LA.NUMERO_LOTE, LA.SEQUENCIA FROM "
                                  "VALTA_PEC.REGISTRO_ABATE R LEFT JOIN VALTA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = "
                                  "R.ID_LOTE_ABATE WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"));
    reg.bind(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate);
    reg.exec();
    QVariantMap registro;
    if (reg.next())
        registro = linhaAtual(reg);
    // The row was copied into `registro`, so its values stay usable for the second query and for
    // the message after this statement is closed.
    reg.finish();

    const QDateTime abate = Dialect::toDateTime(registro.value(QStringLiteral("DATA_ABATE")));
    // Two missing dates count as equal, and one missing date against a present one as different.
    // When both exist only the calendar day counts: 06:10 and 00:00 of the same day match.
    const bool iguais = abate.isValid() == ctx_.dataAbateOrdem.isValid() &&
                        (!abate.isValid() || abate.date() == ctx_.dataAbateOrdem.date());
    if (!iguais) {
        // A check refusal that marks a hook error.
        if (ctx_.rearmaLeitorDigitado())
            estado_.erroUSB = true;
        // Unlike recusaLeitor, this refusal depends on the mode: the hook-rack error is raised
        // only while a rack is being read, and the barcode is cleared only with manual entry
        // ticked. `vErro` is set in each case.
        if (estado_.lendoGancheira)
            estado_.erroEtqGancheira = true;
        if (ctx_.manualMarcado)
            estado_.codBarra.clear();
        estado_.vErro = true;
        ui_.recusa(
            Recusa{tr("Data de Abate lido(") + dataCurta(abate) + tr(") diferente da Matéria-Prima Informada na OP!"),
                   15, EstiloRecusa::Painel, true, ctx_.manualMarcado, false});
        r.recusada = true;
        return r;
    }

    // The orders of the line are the ones the station can move to.
    Query q(db_, QStringLiteral(
                     "SELECT ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_TABELA_PCP, PR.CODIGO_PRODUTO, PR.FORMA_MOVIMENTACAO FROM "
                     "VALTA_PCP.ORDEM_PRODUCAO_LOTE OPL JOIN VALTA_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_ORDEM_PRODUCAO = "
                     "OPL.ID_ORDEM_PRODUCAO JOIN VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP LEFT "
                     "JOIN VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO WHERE "
                     "OPL.ID_LOTE_ABATE = :ID_LOTE_ABATE AND ORDP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND "
                     "T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND ORDP.DATA >= :DIA AND ORDP.DATA < :DIA_SEGUINTE "
                     "AND (:CONTROLA_PRODUCAO_TERMINAL <> 1 OR EXISTS (SELECT 1 FROM "
                     "VALTA_PCP.ORDEM_PRODUCAO_TERMINAL OPT JOIN VALTA_PCP.PARAMETRO_BALANCA PB ON "
                     "PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA WHERE OPT.ID_ORDEM_PRODUCAO = "
                     "ORDP.ID_ORDEM_PRODUCAO AND PB.ESTACAO = :TERMINAL)) ORDER BY ORDP.ID_ORDEM_PRODUCAO"));
    q.bind(QStringLiteral("ID_LOTE_ABATE"), idOuNulo(registro.value(QStringLiteral("ID_LOTE_ABATE"))));
    q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto);
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idOuNulo(ctx_.idLinhaProducao));
    // The day is a half-open range, from its start up to but not including the start of the next,
    // so orders stored with a time of day are found too.
    q.bind(QStringLiteral("DIA"), Dialect::dayStart(ctx_.dataProducao));
    q.bind(QStringLiteral("DIA_SEGUINTE"), Dialect::nextDayStart(ctx_.dataProducao));
    // With a value other than 1 the first half of the OR is true and the terminal link does not
    // matter; with 1 the order must be tied to a terminal whose ESTACAO equals the name bound
    // below.
    q.bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), ctx_.controlaProducaoTerminal);
    q.bind(QStringLiteral("TERMINAL"), ctx_.nomeTerminal);
    q.exec();
    // Rows come ordered by order id, so when several orders fit, the lowest id is taken without a
    // message. The raw-material search below refuses that case instead.
    if (q.next())
        r.ordem = ordemDaLinha(q);
    q.finish();
    // Finding no order is a refusal only under stock control version 2 and with no USB error
    // pending; otherwise the caller gets an empty result.
    if (!r.ordem && ctx_.versaoControleEstoque == 2 && !estado_.erroUSB) {
        recusaLeitor(tr("O Lote (") + texto(registro.value(QStringLiteral("NUMERO_LOTE"))) + tr(") Sequência ( ") +
                     texto(registro.value(QStringLiteral("SEQUENCIA"))) +
                     tr(" ) deste Produto não está cadastrado na Matéria-Prima da OP ") + ctx_.idTabelaPcp.toString() +
                     tr("! Verifique!"));
        r.recusada = true;
    }
    return r;
}

LocalizacaoOrdem::Resultado LocalizacaoOrdem::localizarOrdemMateriaPrima()
{
    Resultado r;
    const QVariant produto = estado_.caixa.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
    // A box without a product cannot be matched, so it ends here like a board that does not ask
    // for this search.
    if (ctx_.localizaMateriaPrimaDesossa != 1 || produto.isNull())
        return r;
    // The started orders the station lists: tendal lines only for reprocessing, history active or entry-only.
    Query q(db_,
            QStringLiteral(
                "SELECT 'O.P: ' || CAST(T.ID_TABELA_PCP AS VARCHAR(20)) || ' - ' || COALESCE(T.DESCRICAO, '') || "
                "', Matéria-Prima: ' || COALESCE(PR.DESCRICAO, '') DESCRICAO, T.ID_TABELA_PCP, PR.SEQUENCIAL_PRODUTO, "
                "ORDP.ID_ORDEM_PRODUCAO, VS.SITUACAO_TABELA_PCP, VS.SITUACAO_HISTORICO, PR.CODIGO_PRODUTO, "
                "PR.FORMA_MOVIMENTACAO FROM VALTA_PCP.ORDEM_PRODUCAO ORDP JOIN VALTA_PCP.TABELA_PCP T ON "
                "T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP JOIN VALTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = "
                "T.ID_LINHA_PRODUCAO JOIN VALTA_PCP.V_SITUACAO_TABELA_PCP VS ON VS.ID_TABELA_PCP = T.ID_TABELA_PCP "
                "JOIN VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO WHERE "
                "T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND T.DATA_PROGRAMACAO >= :DIA AND T.DATA_PROGRAMACAO < "
                ":DIA_SEGUINTE AND ORDP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND ((L.TIPO_PROCESSO = 'T' AND "
                "T.OPERACAO = 'R') OR L.TIPO_PROCESSO <> 'T') AND VS.SITUACAO_TABELA_PCP = 'Iniciada' AND "
                "VS.SITUACAO_HISTORICO IN ('A', 'E') ORDER BY ORDP.ID_ORDEM_PRODUCAO"));
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idOuNulo(ctx_.idLinhaProducao));
    // This range filters the production table's DATA_PROGRAMACAO, while the lot search filters the
    // order's own DATA.
    q.bind(QStringLiteral("DIA"), Dialect::dayStart(ctx_.dataProducao));
    q.bind(QStringLiteral("DIA_SEGUINTE"), Dialect::nextDayStart(ctx_.dataProducao));
    q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), produto.toLongLong());
    q.exec();
    QStringList descricoes;
    while (q.next()) {
        // The first row is kept as the candidate, but the loop reads on to collect descriptions.
        // Their number then decides: none leaves `ordem` empty, one returns it, two or more make
        // the choice ambiguous.
        if (descricoes.isEmpty())
            r.ordem = ordemDaLinha(q);
        descricoes << q.text(QStringLiteral("DESCRICAO"));
    }
    q.finish();
    if (descricoes.size() < 2)
        return r;
    // The candidate is dropped before the error flag is tested, so an ambiguous match never
    // returns an order, even when `erroUSB` keeps the message from being shown.
    r.ordem.reset();
    if (!estado_.erroUSB) {
        recusaLeitor(tr("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima ") +
                     descricoes.join(QStringLiteral(",\n")));
        r.recusada = true;
    }
    return r;
}

void LocalizacaoOrdem::trocaOrdem(Database& db, ContextoLeitura& c, const OrdemLocalizada& ordem)
{
    const ContextoLeitura o = contextoDaOrdem(db, ordem.idOrdemProducao, c.formaEntrada);
    // A null company code is taken as no usable order data: the context stays as it was, and the
    // caller gets no signal of that.
    if (o.codigoEmpresa.isNull())
        return;
    // Only the fields that depend on the order are copied. Assigning `o` as a whole would also
    // replace the station's own settings held in the same context.
    c.idOrdemProducao = o.idOrdemProducao;
    c.idOrdemProducaoBoard = o.idOrdemProducaoBoard;
    c.idTabelaPcp = o.idTabelaPcp;
    c.operacaoOrdem = o.operacaoOrdem;
    c.dataAbateOrdem = o.dataAbateOrdem;
    c.idRecepcaoProdutoOrdem = o.idRecepcaoProdutoOrdem;
    c.idRecepcaoItemRastreadoOrdem = o.idRecepcaoItemRastreadoOrdem;
    c.loteAbateEtiqueta = o.loteAbateEtiqueta;
}
