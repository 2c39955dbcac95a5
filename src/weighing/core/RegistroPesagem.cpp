/*
 * Registers a batch of weighed pieces against production orders inside a transaction the caller
 * has opened. registraPecas takes the pieces in turn: it resolves the piece's label, box and
 * order, runs the refusal checks, fills a Declaracao, locks the order, consumes the box and hands
 * the record to executaDeclaracao, which writes the rows. State carried from piece to piece lives
 * in locals of that loop: the station's box, the locked orders, the consumed boxes and the one
 * server time. The order lock has to come before the weighing number is read, and the box has to
 * be consumed before its weighing row is written.
 */
#include "weighing/core/RegistroPesagem.h"

#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Formato.h"
#include "platform/Query.h"
#include "suite/RotinasEstoque.h"

#include <QCoreApplication>
#include <QTime>
#include <algorithm>

namespace
{

// An SQL block comment put in front of some of the statements; the database ignores it, and the
// newline keeps the statement itself on its own line.
const QString kPrg = QStringLiteral("/*PRG #5107*/\n");

// Decides whether an optional id or number was really given. Zero counts as not given, as do null
// and text that does not convert to a number, so "0" and "" both give false while "12" gives true.
bool preenchido(const QVariant& v)
{
    return v.isValid() && !v.isNull() && v.toDouble() != 0.0;
}

// Turns a zero id into a null, so that the column stores "no reference" and not a reference to a
// row 0. A given value passes through with its type unchanged.
QVariant ouNulo(const QVariant& v)
{
    return preenchido(v) ? v : QVariant();
}

// Another station registering on the same order waits here until this transaction ends, so MAX(NUMERO) + 1 is
// read after the other's weighings are committed. SQLite holds the write lock from BEGIN IMMEDIATE on. The server's
// clock comes back with the lock, and the weighing's id when `pedeId` (one round trip for all); each is left empty
// when it was not read.
struct Trava {
    // Stays invalid when no row was locked; registraPecas tests isValid() and then asks for the
    // server clock separately.
    QDateTime agora;
    // Empty when the caller did not ask for an id or no row came back; the caller then draws one
    // from the sequence itself.
    std::optional<qlonglong> idPesagem;
};

// Locks the order's row with SELECT ... FOR UPDATE. The lock lasts until the transaction ends, so
// this has to run before proximoNumero for the same order. If the order does not exist, nothing is
// locked and the result is empty.
Trava travaOrdem(Database& db, const QVariant& idOrdemProducao, bool pedeId)
{
    // FOR UPDATE, nextval and regclass are PostgreSQL syntax. On another database the empty result
    // sends the caller down its fallbacks for the clock and the id.
    if (db.dialect().kind() != DialectKind::PostgreSQL)
        return {};
    // The third column exists when `pedeId` is true and not otherwise, which is why its value is
    // read below behind the same test.
    Query q(
        db,
        QStringLiteral("SELECT O.ID_ORDEM_PRODUCAO, (") + db.dialect().serverClockSql() + QStringLiteral(") AS AGORA") +
            (pedeId ? QStringLiteral(", nextval(CAST('VALTA_PEC.SQ_PESAGEM_DESOSSA' AS regclass)) AS ID") : QString()) +
            QStringLiteral(" FROM VALTA_PCP.ORDEM_PRODUCAO O WHERE O.ID_ORDEM_PRODUCAO = "
                           ":ID_ORDEM_PRODUCAO FOR UPDATE"));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao).exec();
    Trava t;
    if (q.next()) {
        t.agora = Dialect::toDateTime(q.value(1));
        if (pedeId && !q.value(2).isNull())
            t.idPesagem = q.value(2).toLongLong();
    }
    // Finishing the query does not give up the row lock, which belongs to the transaction and not
    // to the cursor.
    q.finish();
    return t;
}

// The values of one execution of the registration statement; every one starts cleared (null / zero).
struct Declaracao {
    // The weighing record.
    int numero = 0;
    // Weights are held as Peso and bound through texto(), so the value sent to the database does
    // not pass through a binary floating-point number here.
    Peso peso;
    // Has to be set before executaDeclaracao runs: the composite box's stock movement refers to it
    // even before the weighing row is inserted.
    qlonglong idPesagem = 0;
    QVariant idOrdemProducao, idQualidadeCarcaca, idTipificacaoGado, idEspecieGado;
    QString usuario;
    QVariant sequencialProduto, idParametroLote;
    // The production day the weighing counts for. It can lie one day before `agora` when the
    // weighing happens before the configured start of the day.
    QDateTime dataMovimento;
    QDateTime agora; // the server clock of this registration (SYSDATE)
    QVariant idLocalProducao;
    QString formaEntrada;
    QVariant idLoteEntrada, idEnderecoAlmoxarifado, idRegistroAbate, etiquetaRastreabilidade, banda;
    Peso taraGancheira, taraCarretilha, taraGancheiraProduto, taraCarretilhaProduto;
    QString nomeTerminal;
    QVariant idRecipienteIndustrial, pesoRecipiente, qtdeVara, taraTotalVara;
    Peso taraBalancim;
    // Composite product.
    const CaixaComposta* composto = nullptr;
    // Used by the stock movement of the composite box; the weighing row itself has no company
    // column.
    QVariant codigoEmpresa;
    // Automatic quarter.
    bool insereQuarteio = false;
    // This field and the ones down to `codigoSif` are used by the quarter and box inserts, which
    // run when `insereQuarteio` is set; otherwise they stay at their cleared values.
    qlonglong idQuarteio = 0;
    QVariant codigoAlmoxarifado, idEnderecoAlmoxarifadoAbate, idCarcacaPesagem;
    // Held as a positive weight here and negated when the quarter row is written.
    Peso tara;
    QVariant idLinhaProducao, tipoPeca, idTabelaPcpTendal;
    // The number of the box created for an automatic quarter. It stays empty for other pieces, and
    // the destination check receives it in that state.
    QString numeroCaixa;
    QVariant tipoMovimento, especieMovimento;
    QDate dataValidade;
    Peso taraTotal, taraEmbalagem, taraCaixa;
    QVariant codigoSif;
    // Hook-rack readings.
    bool atualizaTaraGancheira = false;
};

// Step 4: the box leaves stock as consumed by a weighing. Only a box still in stock is consumed, so two stations
// that read the same label cannot both register it: false when no row changed. The suite's box triggers read the
// replication mode and the flag, so both are back to normal whatever happens here.
bool consomeCaixa(Database& db, const QVariant& idLoteEntrada, const QDateTime& hoje, const QString& usuario)
{
    // Both switches are set before the UPDATE because the triggers fire while it runs; setting
    // them afterwards would have no effect on this change.
    Suite::habilitaModoReplicacao(db, true);
    Suite::setSetandoExpedidoCancelado(db, 1);
    int linhas = 0;
    try {
        Query q(db,
                QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET DATA_CANCELAMENTO = :HOJE, USUARIO_CANCELAMENTO = "
                               ":USUARIO, CANCELADO = 1 WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND "
                               "COALESCE(CANCELADO, 0) = 0"));
        // The cancellation date is the day at midnight, as the caller passes it, not the moment of
        // the weighing.
        q.bind(QStringLiteral("HOJE"), hoje)
            .bind(QStringLiteral("USUARIO"), usuario.trimmed())
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada)
            .exec();
        // The count decides the result. The WHERE clause treats a null CANCELADO as in stock, so a
        // box inserted without that column can still be consumed.
        linhas = q.numRowsAffected();
    } catch (...) {
        // The switches are reset before the exception goes on, so that later statements on this
        // connection do not run with the box triggers still in the special mode.
        Suite::habilitaModoReplicacao(db, false);
        Suite::setSetandoExpedidoCancelado(db, 0);
        throw;
    }
    Suite::habilitaModoReplicacao(db, false);
    Suite::setSetandoExpedidoCancelado(db, 0);
    // False covers both a box already cancelled and an id that matches no box; the caller cannot
    // tell them apart.
    return linhas > 0;
}

// Steps 1-4 of the registration statement, in order, inside the caller's transaction.
void executaDeclaracao(Database& db, const Declaracao& d)
{
    // One instant is used for the stock movement, the quarter and the label date, so the rows of a
    // piece agree on when it happened.
    const QDateTime agora = d.agora;
    // Midnight of the same server day, for the columns that hold a date without a time.
    const QDateTime hoje(agora.date(), QTime(0, 0));
    // Both stay null unless the box's tare is replaced below. A null in ALTEROU_TARA_LOTE
    // therefore marks a weighing that has no earlier tare to restore.
    QVariant alterouTaraLote, taraLoteAnterior;

    // A composite product takes its box out of stock and books an 'S' stock movement for it.
    // registraPecas passes the composite with one piece of the batch, so the movement is not
    // booked again for the others.
    if (d.composto) {
        const CaixaComposta& c = *d.composto;
        Query(db, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET CANCELADO = 1 WHERE ID_LOTE_ENTRADA = "
                                 ":ID_LOTE_ENTRADA_COMPOSTO"))
            .bind(QStringLiteral("ID_LOTE_ENTRADA_COMPOSTO"), c.idLoteEntrada)
            .exec();
        // The movement takes weight, quantity, lot, line and warehouse from the composite box, but
        // product and company from the weighing.
        Suite::MovimentoCaixa m;
        m.data = agora;
        m.especieMovimento = c.especieMovimento;
        m.idLoteEntrada = c.idLoteEntrada;
        m.peso = Peso::deColuna(c.peso);
        m.sequencialProduto = d.sequencialProduto;
        m.tipoMovimento = c.tipoMovimento;
        m.numeroCaixa = c.numeroCaixa;
        m.codigoEmpresa = d.codigoEmpresa;
        m.idParametroLote = c.idParametroLote;
        m.quantidade = c.quantidade;
        m.idLinhaProducao = c.idLinhaProducao;
        m.codigoAlmoxarifado = c.codigoAlmoxarifado;
        m.operacao = QStringLiteral("S");
        // Links the movement to a weighing whose row is inserted further down; this works because
        // the id was drawn from the sequence beforehand.
        m.idPesagemDesossa = d.idPesagem;
        m.usuario = d.usuario.trimmed();
        Suite::incluirContaCorrente(db, m);
    }

    // Worked out once because the quarter row and its box row both bind it and have to show the
    // same address.
    const QVariant enderecoQuarteio =
        d.idEnderecoAlmoxarifadoAbate.isNull() ? d.idEnderecoAlmoxarifado : d.idEnderecoAlmoxarifadoAbate;
    // An automatic quarter and a tare update exclude each other: a newly created box gets its tare
    // in its own insert, so there is no earlier tare to keep.
    if (d.insereQuarteio) {
        // The quarter is written first without its box. The box row follows, and the UPDATE after
        // it joins the two.
        Query(db, QStringLiteral(
                      "INSERT INTO VALTA_PCP.QUARTEIO (ID_QUARTEIO, CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO, "
                      "SEQUENCIAL_PRODUTO, ID_CARCACA_PESAGEM, DATA_MOVIMENTACAO, PESO, TARA, USUARIO_CRIACAO, "
                      "ID_LINHA_PRODUCAO, FORMA_PESAGEM, TIPO_PECA, ID_REGISTRO_ABATE, BANDA, ORIGEM, NOME_TERMINAL, "
                      "ID_TABELA_PCP) VALUES (:ID_QUARTEIO, :CODIGO_ALMOXARIFADO, :ID_ENDERECO_ALMOXARIFADO, "
                      ":SEQUENCIAL_PRODUTO, :ID_CARCACA_PESAGEM, :DATA_MOVIMENTACAO, :PESO, :TARA, :USUARIO, "
                      ":ID_LINHA_PRODUCAO, :FORMA_PESAGEM, :TIPO_PECA, :ID_REGISTRO_ABATE, :BANDA, 'D', "
                      ":NOME_TERMINAL, :ID_TABELA_PCP_TENDAL)"))
            .bind(QStringLiteral("ID_QUARTEIO"), d.idQuarteio)
            .bind(QStringLiteral("CODIGO_ALMOXARIFADO"), d.codigoAlmoxarifado)
            .bind(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), enderecoQuarteio)
            .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), d.sequencialProduto)
            .bind(QStringLiteral("ID_CARCACA_PESAGEM"), d.idCarcacaPesagem)
            .bind(QStringLiteral("DATA_MOVIMENTACAO"), agora)
            .bind(QStringLiteral("PESO"), d.peso.texto())
            .bind(QStringLiteral("TARA"), (-d.tara).texto()) // stored as the display shows it: negative
            .bind(QStringLiteral("USUARIO"), d.usuario.trimmed())
            .bind(QStringLiteral("ID_LINHA_PRODUCAO"), d.idLinhaProducao)
            .bind(QStringLiteral("FORMA_PESAGEM"), QStringLiteral("Q"))
            .bind(QStringLiteral("TIPO_PECA"), d.tipoPeca)
            .bind(QStringLiteral("ID_REGISTRO_ABATE"), d.idRegistroAbate)
            .bind(QStringLiteral("BANDA"), d.banda)
            .bind(QStringLiteral("NOME_TERMINAL"), d.nomeTerminal)
            .bind(QStringLiteral("ID_TABELA_PCP_TENDAL"), d.idTabelaPcpTendal)
            .exec();
        // The new box carries the same product and weight as the quarter. CANCELADO is not in the
        // column list, and the box is taken out of stock by consomeCaixa at the end, once the
        // weighing row exists.
        Query(db, QStringLiteral(
                      "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, "
                      "SEQUENCIAL_PRODUTO, PESO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, DATA_VALIDADE, QUANTIDADE, "
                      "TIPO_EMBALAGEM, TARA_TOTAL, REIMPRESSAO, PRODUCAO, REPROCESSAMENTO, TARA_EMBALAGEM, TARA_CAIXA, "
                      "DATA_IMPRESSA, CODIGO_SIF, CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO, QUARTEIO, DESOSSA, "
                      "ORIGEM, DATA_ETIQUETA, NOME_TERMINAL, ID_TABELA_PCP, LIBERADO) VALUES (:ID_LOTE_ENTRADA, "
                      ":NUMERO_CAIXA, :HOJE, :SEQUENCIAL_PRODUTO, :PESO, :TIPO_MOVIMENTO, :ESPECIE_MOVIMENTO, "
                      ":DATA_VALIDADE, 1, 1, :TARA_TOTAL, 0, 1, 0, :TARA_EMBALAGEM, :TARA_CAIXA, :HOJE, :CODIGO_SIF, "
                      ":CODIGO_ALMOXARIFADO, :ID_ENDERECO_ALMOXARIFADO, 1, 1, 'QA', :AGORA, :NOME_TERMINAL, "
                      ":ID_TABELA_PCP_TENDAL, 0)"))
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), d.idLoteEntrada)
            .bind(QStringLiteral("NUMERO_CAIXA"), d.numeroCaixa)
            .bind(QStringLiteral("HOJE"), hoje)
            .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), d.sequencialProduto)
            .bind(QStringLiteral("PESO"), d.peso.texto())
            .bind(QStringLiteral("TIPO_MOVIMENTO"), d.tipoMovimento)
            .bind(QStringLiteral("ESPECIE_MOVIMENTO"), d.especieMovimento)
            .bind(QStringLiteral("DATA_VALIDADE"), d.dataValidade)
            .bind(QStringLiteral("TARA_TOTAL"), d.taraTotal.texto())
            .bind(QStringLiteral("TARA_EMBALAGEM"), d.taraEmbalagem.texto())
            .bind(QStringLiteral("TARA_CAIXA"), d.taraCaixa.texto())
            .bind(QStringLiteral("CODIGO_SIF"), d.codigoSif)
            .bind(QStringLiteral("CODIGO_ALMOXARIFADO"), d.codigoAlmoxarifado)
            .bind(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), enderecoQuarteio)
            .bind(QStringLiteral("AGORA"), agora)
            .bind(QStringLiteral("NOME_TERMINAL"), d.nomeTerminal)
            .bind(QStringLiteral("ID_TABELA_PCP_TENDAL"), d.idTabelaPcpTendal)
            .exec();
        // Without this link the quarter could not be found again by box, since caixaQuarteioAberto
        // and etiquetaExpedida both join QUARTEIO to LOTE_ENTRADA through ID_LOTE_ENTRADA.
        Query(db, QStringLiteral("UPDATE VALTA_PCP.QUARTEIO SET ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA WHERE ID_QUARTEIO = "
                                 ":ID_QUARTEIO"))
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), d.idLoteEntrada)
            .bind(QStringLiteral("ID_QUARTEIO"), d.idQuarteio)
            .exec();
        // Called after the quarter, its box and the link between them are written, as it works
        // from the quarter's id within the same transaction.
        Suite::gerarQuarteioAutomatico(db, d.idRegistroAbate, d.banda, d.idQuarteio, d.sequencialProduto);
    } else if (d.atualizaTaraGancheira) {
        // The weighing keeps the box's tare as it was, so that its reversal puts the box back exactly.
        Query anterior(db, QStringLiteral("SELECT TARA_TOTAL FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = "
                                          ":ID_LOTE_ENTRADA"));
        // The old tare has to be read before the UPDATE below; read afterwards, it would just
        // return the new value.
        anterior.bind(QStringLiteral("ID_LOTE_ENTRADA"), d.idLoteEntrada).exec();
        // If the box is not found, or the piece has no box, the two values stay null and the
        // UPDATE below matches no row.
        if (anterior.next()) {
            alterouTaraLote = 1;
            taraLoteAnterior = anterior.value(0);
        }
        anterior.finish();
        // The box's tare becomes this piece's share of the hook-rack tare, the same figure the
        // weighing row stores in TARA_GANCHEIRA.
        Query(db, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET TARA_TOTAL = :TARA_GANCHEIRA WHERE "
                                 "ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"))
            .bind(QStringLiteral("TARA_GANCHEIRA"), d.taraGancheira.texto())
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), d.idLoteEntrada)
            .exec();
    }

    // The weighing row comes after the quarter and tare steps because it records their outcome:
    // the new box's id, and whether the tare was changed and from what.
    Query insere(
        db, QStringLiteral(
                "INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (NUMERO, PESO, ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, "
                "ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ID_ESPECIE_GADO, USUARIO, SEQUENCIAL_PRODUTO, "
                "ID_PARAMETRO_LOTE, DATA_MOVIMENTO, ID_LOCAL_PRODUCAO, FORMA_ENTRADA, ID_LOTE_ENTRADA, "
                "ID_ENDERECO_ALMOXARIFADO, ID_REGISTRO_ABATE, ETIQUETA_RASTREABILIDADE, BANDA, TARA_GANCHEIRA, "
                "TARA_CARRETILHA, TARA_GANCHEIRA_PRODUTO, TARA_CARRETILHA_PRODUTO, NOME_TERMINAL, "
                "ID_RECIPIENTE_INDUSTRIAL, PESO_RECIPIENTE, QTDE_VARA, TARA_TOTAL_VARA, TARA_BALANCIM, "
                "ALTEROU_TARA_LOTE, TARA_TOTAL_LOTE_ANTERIOR) VALUES "
                "(:NUMERO, :PESO, :ID_PESAGEM_DESOSSA, :ID_ORDEM_PRODUCAO, :ID_QUALIDADE_CARCACA, "
                ":ID_TIPIFICACAO_GADO, :ID_ESPECIE_GADO, :USUARIO, :SEQUENCIAL_PRODUTO, :ID_PARAMETRO_LOTE, "
                ":DATA_MOVIMENTO, :ID_LOCAL_PRODUCAO, :FORMA_ENTRADA, :ID_LOTE_ENTRADA, :ID_ENDERECO_ALMOXARIFADO, "
                ":ID_REGISTRO_ABATE, :ETIQUETA_RASTREABILIDADE, :BANDA, :TARA_GANCHEIRA, :TARA_CARRETILHA, "
                ":TARA_GANCHEIRA_PRODUTO, :TARA_CARRETILHA_PRODUTO, :NOME_TERMINAL, :ID_RECIPIENTE_INDUSTRIAL, "
                ":PESO_RECIPIENTE, :QTDE_VARA, :TARA_TOTAL_VARA, :TARA_BALANCIM, :ALTEROU_TARA_LOTE, "
                ":TARA_TOTAL_LOTE_ANTERIOR)"));
    insere.bind(QStringLiteral("NUMERO"), d.numero)
        .bind(QStringLiteral("PESO"), d.peso.texto())
        .bind(QStringLiteral("ID_PESAGEM_DESOSSA"), d.idPesagem)
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), d.idOrdemProducao)
        .bind(QStringLiteral("ID_QUALIDADE_CARCACA"), d.idQualidadeCarcaca)
        .bind(QStringLiteral("ID_TIPIFICACAO_GADO"), d.idTipificacaoGado)
        .bind(QStringLiteral("ID_ESPECIE_GADO"), d.idEspecieGado)
        .bind(QStringLiteral("USUARIO"), d.usuario)
        .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), d.sequencialProduto)
        .bind(QStringLiteral("ID_PARAMETRO_LOTE"), d.idParametroLote)
        .bind(QStringLiteral("DATA_MOVIMENTO"), d.dataMovimento)
        .bind(QStringLiteral("ID_LOCAL_PRODUCAO"), d.idLocalProducao)
        .bind(QStringLiteral("FORMA_ENTRADA"), d.formaEntrada)
        .bind(QStringLiteral("ID_LOTE_ENTRADA"), d.idLoteEntrada)
        .bind(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), d.idEnderecoAlmoxarifado)
        .bind(QStringLiteral("ID_REGISTRO_ABATE"), d.idRegistroAbate)
        .bind(QStringLiteral("ETIQUETA_RASTREABILIDADE"), d.etiquetaRastreabilidade)
        .bind(QStringLiteral("BANDA"), d.banda)
        .bind(QStringLiteral("TARA_GANCHEIRA"), d.taraGancheira.texto())
        .bind(QStringLiteral("TARA_CARRETILHA"), d.taraCarretilha.texto())
        .bind(QStringLiteral("TARA_GANCHEIRA_PRODUTO"), d.taraGancheiraProduto.texto())
        .bind(QStringLiteral("TARA_CARRETILHA_PRODUTO"), d.taraCarretilhaProduto.texto())
        .bind(QStringLiteral("NOME_TERMINAL"), d.nomeTerminal)
        .bind(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), d.idRecipienteIndustrial)
        .bind(QStringLiteral("PESO_RECIPIENTE"), d.pesoRecipiente)
        .bind(QStringLiteral("QTDE_VARA"), d.qtdeVara)
        .bind(QStringLiteral("TARA_TOTAL_VARA"), d.taraTotalVara)
        .bind(QStringLiteral("TARA_BALANCIM"), d.taraBalancim.texto())
        .bind(QStringLiteral("ALTEROU_TARA_LOTE"), alterouTaraLote)
        .bind(QStringLiteral("TARA_TOTAL_LOTE_ANTERIOR"), taraLoteAnterior)
        .exec();
    // The suite's follow-up of the weighing relies on its row being there in this transaction.
    if (insere.numRowsAffected() != 1)
        throw Erro(QStringLiteral("Pesagem %1 não encontrada").arg(d.idPesagem));

    // The new quarter's box leaves stock with this weighing; a read box was consumed before the statement.
    if (d.insereQuarteio)
        consomeCaixa(db, d.idLoteEntrada, hoje, d.usuario);
}
} // namespace

namespace
{

// Q_RegistroQuarteio: the open boxes of an un-reversed quarter of the carcass side and piece type, and of the
// given box number when its quarter has no piece type. Null when there is none.
QVariant caixaQuarteioAberto(Database& db, const QVariant& idRegistroAbate, const QVariant& tipoPeca,
                             const QVariant& banda, const QString& numeroCaixa)
{
    // The first half finds boxes through the quarter's carcass, side and piece type; a null in one
    // of those matches nothing there. The second half goes by box number. UNION drops duplicates,
    // and ORDER BY 2 puts the lowest box id first, which is the one returned.
    Query q(db,
            kPrg + QStringLiteral(
                       "SELECT LE.NUMERO_CAIXA AS CODBARRA, LE.ID_LOTE_ENTRADA FROM VALTA_PCP.LOTE_ENTRADA LE "
                       "WHERE LE.EXPEDIDO = 0 AND LE.CANCELADO = 0 AND LE.NUMERO_CAIXA IN (SELECT LQ.NUMERO_CAIXA "
                       "FROM VALTA_PCP.QUARTEIO Q JOIN VALTA_PCP.LOTE_ENTRADA LQ ON LQ.ID_LOTE_ENTRADA = "
                       "Q.ID_LOTE_ENTRADA WHERE Q.DATA_ESTORNO IS NULL AND Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE "
                       "AND Q.TIPO_PECA = :TIPO_PECA AND Q.BANDA = :BANDA) UNION SELECT LE.NUMERO_CAIXA AS "
                       "CODBARRA, LE.ID_LOTE_ENTRADA FROM VALTA_PCP.LOTE_ENTRADA LE WHERE LE.EXPEDIDO = 0 AND "
                       "LE.CANCELADO = 0 AND LE.NUMERO_CAIXA = :NUMERO_CAIXA AND EXISTS (SELECT 1 FROM "
                       "VALTA_PCP.QUARTEIO Q JOIN VALTA_PCP.LOTE_ENTRADA LQ ON LQ.ID_LOTE_ENTRADA = "
                       "Q.ID_LOTE_ENTRADA WHERE Q.DATA_ESTORNO IS NULL AND Q.TIPO_PECA IS NULL AND LQ.NUMERO_CAIXA "
                       "= :NUMERO_CAIXA) ORDER BY 2"));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate)
        .bind(QStringLiteral("TIPO_PECA"), tipoPeca)
        .bind(QStringLiteral("BANDA"), banda)
        .bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa)
        .exec();
    // Column 1 is the box id; column 0 is the printed number, which is not what callers compare or
    // store.
    return q.next() ? q.value(1) : QVariant();
}

// Tells whether a box of this carcass side and piece type has already been shipped from a
// warehouse of the company. Reversed quarters and cancelled boxes do not count. With a box id the
// question is narrowed to that box; without one, a shipped box of the piece is enough.
bool etiquetaExpedida(Database& db, const QVariant& idRegistroAbate, const QVariant& banda, const QVariant& tipoPeca,
                      const QVariant& codigoEmpresa, const QVariant& idLoteEntrada)
{
    Query q(db,
            kPrg + QStringLiteral(
                       "SELECT 1 FROM VALTA_PCP.QUARTEIO Q JOIN VALTA_PCP.LOTE_ENTRADA LE ON Q.ID_LOTE_ENTRADA = "
                       "LE.ID_LOTE_ENTRADA JOIN VALTA_MAT.ALMOXARIFADO A ON LE.CODIGO_ALMOXARIFADO = "
                       "A.CODIGO_ALMOXARIFADO WHERE Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND Q.BANDA = :BANDA "
                       "AND Q.TIPO_PECA = :TIPO_PECA AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND LE.EXPEDIDO = 1 AND "
                       "LE.CANCELADO = 0 AND Q.DATA_ESTORNO IS NULL AND Q.USUARIO_ESTORNO IS NULL AND "
                       "(:ID_LOTE_ENTRADA = 0 OR LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA)"));
    // A missing box id is sent as 0, because the statement reads 0 as "whichever box"; a null
    // would make both sides of the OR fail and the check would find nothing.
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate)
        .bind(QStringLiteral("BANDA"), banda)
        .bind(QStringLiteral("TIPO_PECA"), tipoPeca)
        .bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa)
        .bind(QStringLiteral("ID_LOTE_ENTRADA"), preenchido(idLoteEntrada) ? idLoteEntrada.toLongLong() : 0);
    return !q.scalar().isNull();
}

// What the automatic quarter takes from the company, the product and the numbering row; read once per call.
struct DadosQuarteio {
    // Tells data already read from a fresh structure, since the other fields may rightly be empty
    // after reading.
    bool lido = false;
    QVariant tipoMovimento, especieMovimento, codigoSif, formato, diasValidade;
    bool imprimeEmpresa = false;
    Peso embalagemIndividual, embalagemColetiva, pesoEmbalagem, taraTotal;
};

// Gathers the settings an automatic quarter needs from several small queries. A missing row raises
// no error: its fields keep their null, false or zero defaults.
DadosQuarteio leDadosQuarteio(Database& db, const PedidoRegistro& p, const QVariant& sequencialProduto)
{
    DadosQuarteio r;
    // Set whether or not the queries find rows, so a company without these settings is not queried
    // again for the next piece.
    r.lido = true;
    Query par(db, QStringLiteral("SELECT TIPO_MOV_QUARTEIO_ENTRADA, ESPECIE_RELACIONADA_QUARTEIO FROM "
                                 "VALTA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    par.bind(QStringLiteral("CODIGO_EMPRESA"), p.codigoEmpresa).exec();
    if (par.next()) {
        r.tipoMovimento = par.value(0);
        r.especieMovimento = par.value(1);
    }
    Query emp(db, QStringLiteral("SELECT SIF FROM VALTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    r.codigoSif = emp.bind(QStringLiteral("CODIGO_EMPRESA"), p.codigoEmpresa).scalar();
    Query num(db, QStringLiteral("SELECT FORMATO_NUMERO_CAIXA, IMPRIME_EMPRESA FROM "
                                 "VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    num.bind(QStringLiteral("CODIGO_EMPRESA"), p.codigoEmpresa).exec();
    if (num.next()) {
        r.formato = num.value(0);
        r.imprimeEmpresa = num.value(1).toInt() == 1;
    }
    // The LEFT JOIN keeps a product that has no packaging assigned; its packaging weight then
    // comes out as 0 and its shelf life is still read.
    Query emb(db, kPrg + QStringLiteral("SELECT COALESCE(P.EMBALAGEM_INDIVIDUAL, 0) AS EMBALAGEM_INDIVIDUAL, "
                                        "COALESCE(P.EMBALAGEM_COLETIVA, 0) AS EMBALAGEM_COLETIVA, COALESCE(E.PESO, 0) "
                                        "AS PESO_EMBALAGEM, P.DIAS_VALIDADE FROM VALTA_VEN.PRODUTO P LEFT JOIN "
                                        "VALTA_VEN.EMBALAGEM E ON P.ID_EMBALAGEM = E.ID_EMBALAGEM WHERE "
                                        "P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
    emb.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto).exec();
    if (emb.next()) {
        r.embalagemIndividual = Peso::deColuna(emb.value(0));
        r.embalagemColetiva = Peso::deColuna(emb.value(1));
        r.pesoEmbalagem = Peso::deColuna(emb.value(2));
        r.diasValidade = emb.value(3);
    }
    // Can come out negative from the product's packaging registration; registraPecas tests for
    // that before it writes a quarter.
    r.taraTotal = Suite::pesoBrutoProduto(db, sequencialProduto, 1, 1);
    return r;
}

// Builds a box number from the shared box sequence and the company's mask, then appends the
// production line under a three-digit mask if the company asks for it. The sequence value is used
// up even if the piece is later skipped.
QString novoNumeroCaixa(Database& db, const DadosQuarteio& dados, const QVariant& idLinhaProducao)
{
    const qlonglong n = Suite::proximoValor(db, QStringLiteral("VALTA_PCP.SQ_NUMERO_CAIXA"));
    const Separadores ponto{u'.', u','};
    // A missing or blank mask falls back to eight zeros, so a company without a numbering row
    // still gets a number.
    const QString formato = dados.formato.toString().trimmed();
    QString numero = FormataMascara(formato.isEmpty() ? QStringLiteral("00000000") : formato, double(n), ponto);
    // A null line converts to 0, so the suffix is still appended for a request without a line.
    if (dados.imprimeEmpresa)
        numero += FormataMascara(QStringLiteral("000"), idLinhaProducao.toDouble(), ponto);
    return numero;
}

// Lots the user may use for the species (yield control).
bool lotePermitido(Database& db, const QVariant& idParametroLote, const QString& usuario, const QVariant& especie)
{
    // Both permissions must be registered: one row for the user and one for the species. A lot
    // with no permission rows at all is therefore refused, not open to everyone.
    Query q(db,
            QStringLiteral("SELECT 1 FROM VALTA_PCP.PARAMETRO_LOTE L WHERE L.ID_PARAMETRO_LOTE = "
                           ":ID_PARAMETRO_LOTE AND EXISTS (SELECT 1 FROM VALTA_PCP.PARAMETRO_LOTE_USUARIO U WHERE "
                           "U.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE AND U.USUARIO = :USUARIO) AND EXISTS (SELECT 1 "
                           "FROM VALTA_PCP.PARAMETRO_LOTE_ESPECIE E WHERE E.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE "
                           "AND E.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)"));
    q.bind(QStringLiteral("ID_PARAMETRO_LOTE"), idParametroLote)
        .bind(QStringLiteral("USUARIO"), usuario.trimmed())
        .bind(QStringLiteral("ID_ESPECIE_GADO"), especie);
    return !q.scalar().isNull();
}

// The product's material belongs to the order's family.
bool produtoNaFamilia(Database& db, const QVariant& sequencialProduto, const QVariant& idFamilia)
{
    // The link goes through the product's material, so a product without a material, or with one
    // outside the family, finds no row and gives false.
    Query q(db, QStringLiteral("SELECT 1 FROM VALTA_VEN.PRODUTO P JOIN VALTA_PCP.FAMILIA_MATERIA_PRIMA F ON "
                               "F.CODIGO_MATERIAL = P.CODIGO_MATERIAL WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO "
                               "AND F.ID_FAMILIA = :ID_FAMILIA"));
    q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto).bind(QStringLiteral("ID_FAMILIA"), idFamilia);
    return !q.scalar().isNull();
}

// Returns the product's automatic quarter setting, or 0. The rule is a LEFT JOIN, so a product
// without one gives 0; the configuration is an inner join and works as a master switch: without a
// row where GERAR_ESTOQUE_ABATE is 'X' the query is empty and the result is again 0.
int regraQuarteioAutomatico(Database& db, const QString& codigoProduto)
{
    Query q(db, kPrg + QStringLiteral(
                           "SELECT COALESCE(R.QUARTEIO_AUTOMATICO, 0) AS QUARTEIO_AUTOMATICO, PR.SEQUENCIAL_PRODUTO, "
                           "PR.CODIGO_PRODUTO FROM VALTA_VEN.PRODUTO PR JOIN VALTA.CONFIG_VALTA C ON "
                           "C.GERAR_ESTOQUE_ABATE = 'X' LEFT JOIN VALTA_PCP.REGRA_QUARTEIO_AUTOMATICO R ON "
                           "R.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto).exec();
    return q.next() ? q.value(0).toInt() : 0;
}

// Packs a reason for stopping the loop. `foco` names the field to return to and stays empty when
// the message belongs to no field.
ParadaRegistro parada(ParadaRegistro::Tipo tipo, const QString& texto, int fonte, const QString& foco = {})
{
    ParadaRegistro p;
    p.tipo = tipo;
    p.texto = texto;
    p.fonte = fonte;
    p.foco = foco;
    return p;
}

// Looks a message up in the "RegistroPesagem" translation context; Qt returns the source text
// itself when there is no translation.
QString texto(const char* fonte)
{
    return QCoreApplication::translate("RegistroPesagem", fonte);
}

} // namespace

namespace RegistroPesagem
{

// Numbers run per order and start at 1: with no weighings MAX is null and the result is 1, with a
// highest number of 7 it is 8. The result is reliable for an insert only while the order is locked
// by travaOrdem.
int proximoNumero(Database& db, const QVariant& idOrdemProducao)
{
    Query q(db, kPrg + QStringLiteral("SELECT MAX(NUMERO) AS NUMERO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                      "ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    const QVariant v = q.scalar();
    return v.isNull() ? 1 : v.toInt() + 1;
}

// Returns the ids written, the next number for the request's order and, if it stopped early, the
// reason. A stop is a normal return and not an exception: with four pieces and a refusal on the
// third, two weighings remain in the caller's transaction. A failing statement throws instead, and
// the rollback is the caller's.
ResultadoRegistro registraPecas(Database& db, const PedidoRegistro& p, const std::vector<Peso>& pesos)
{
    // Outside a transaction the order lock would end with each statement and two stations could share a number.
    if (!db.inTransaction())
        throw Erro(QStringLiteral("registraPecas fora de uma transação"));
    ResultadoRegistro r;
    const int n = int(pesos.size());
    const bool leitor = p.modoLeitor();
    // Separate labels per piece need entry mode 'A', more than one piece and at least one label. A
    // single piece in mode 'A' is registered with the request's own values.
    const bool leituraGancheira = p.formaEntrada == u'A' && n > 1 && !p.gancheira.empty();
    // Holds one share of the hook-rack tare per piece, indexed like `pesos`. The minimum of 1
    // keeps an empty batch from asking for a division into zero parts.
    const std::vector<Peso> tarasGancheira = divideEmPecas(p.taraGancheira, std::max(n, 1));

    // The product rule: the station's, else read once for this confirmation.
    int quarteioAutomatico =
        p.quarteioAutomatico.isNull() ? regraQuarteioAutomatico(db, p.codigoProduto) : p.quarteioAutomatico.toInt();
    // Just the value 1 turns automatic quartering on, and a product whose movement form is "S" is
    // left out even then.
    const bool produtoQuarteia = quarteioAutomatico == 1 && p.formaMovimentacaoProduto != QLatin1String("S");
    // The server's clock of this registration, read when the first order is locked (after any wait for it).
    QDateTime agora;
    // Labels can send pieces to different orders, so locks are tracked per order. A repeated order
    // skips the second locking query.
    std::vector<QVariant> ordensTravadas;
    // Several pieces may come from one box. Without this list the second piece would find the box
    // already cancelled, by its own registration, and be refused.
    std::vector<QVariant> caixasConsumidas;
    // Zero means the last piece went to another order, or nothing was written, and the next number
    // has to be read from the database.
    int ultimoNumero = 0;
    DadosQuarteio dadosQuarteio;

    // The station's box id: the read box, or the one an open-quarter lookup found.
    QVariant caixaEstacao = p.idLoteEntrada;
    // Points into p.gancheira, so the request must stay alive and unchanged during the call. It
    // starts at the first label and moves on at the end of a written piece.
    const EtiquetaGancheira* etiquetaAtual = nullptr;
    if (leituraGancheira)
        etiquetaAtual = &p.gancheira.front();
    // Set after the statement has run, not when the composite is assigned, so that a skipped first
    // piece leaves the composite to the next one.
    bool compostoFeito = false;
    // The pieces registered so far stay; the station shows why the loop ended.
    const auto para = [&](ParadaRegistro motivo) {
        r.parada = std::move(motivo);
        // Read again from the database because pieces written before the stop have raised the
        // highest number.
        r.proximoNumero = proximoNumero(db, p.idOrdemProducao);
        return r;
    };

    // With no weights the loop does not run: nothing is checked or written, and the result holds
    // just the next number.
    for (int i = 0; i < n; ++i) {
        // Stays null when the piece has no label of its own; from here on that means the request's
        // shared values apply.
        const EtiquetaGancheira* etiqueta = nullptr;
        if (leituraGancheira) {
            // Labels are numbered from 1 and pieces from 0, so piece i = 0 looks for label 1. If
            // two labels carry the same number, the later one in the list wins.
            for (const EtiquetaGancheira& e : p.gancheira)
                if (e.idEtiqueta == i + 1)
                    etiqueta = &e;
        }

        // The tare checks come before anything is written for the piece, so a refusal here leaves
        // no partial record.
        if (p.taraGancheira < Peso())
            return para(parada(ParadaRegistro::Mensagem, texto("Valor da tara gancheira não pode ser menor que zero!"),
                               20, QStringLiteral("edtTaraGancheira")));
        if (p.taraCarretilha < Peso())
            return para(parada(ParadaRegistro::Mensagem, texto("Valor da tara carretilha não pode ser menor que zero!"),
                               20, QStringLiteral("NumEdit1")));

        // The piece's carcass, side and piece type: the label read, or the piece's own hook-rack row.
        const QVariant idRegistroAbate =
            etiqueta ? etiqueta->idRegistroAbate : (leitor ? p.idRegistroAbate : QVariant());
        const QVariant banda = etiqueta ? etiqueta->banda : p.banda;
        const QVariant tipoPeca = etiqueta ? etiqueta->tipoPeca : p.tipoPeca;
        // A label may name its own product; a label without one falls back to the product of the
        // request.
        const QVariant sequencialProduto =
            etiqueta && !etiqueta->sequencialProduto.isNull() ? etiqueta->sequencialProduto : p.sequencialProduto;

        // A hook-rack piece is checked against its own label's box: the station's box is still the previous
        // piece's here.
        const QVariant caixaGuarda = etiqueta ? etiqueta->idLoteEntrada : (leitor ? caixaEstacao : QVariant(0));
        // Runs when a carcass is known. Without a label and outside the reader modes the carcass
        // is null, so the shipped check is skipped.
        if (preenchido(idRegistroAbate) &&
            etiquetaExpedida(db, idRegistroAbate, banda, tipoPeca, p.codigoEmpresa, caixaGuarda))
            return para(parada(ParadaRegistro::Mensagem, texto("Esta etiqueta ja foi expedida no sistema!!"), 20));

        // Open-quarter lookup: for hook-rack readings with the row current when the piece starts.
        // The answer matters for the quarter decision, for a station without a box in the reader modes, and for
        // hook-rack readings; otherwise the lookup is left out.
        QVariant aberta;
        const bool consultaQuarteio = produtoQuarteia || leituraGancheira || (leitor && !preenchido(caixaEstacao));
        // etiquetaAtual is still the label of the last written piece here. With labels 1 and 2,
        // piece 2 first looks with label 1, and the lookup with its own label follows further
        // down.
        if (consultaQuarteio && etiquetaAtual)
            aberta = caixaQuarteioAberto(db, etiquetaAtual->idRegistroAbate, etiquetaAtual->tipoPeca,
                                         etiquetaAtual->banda, etiquetaAtual->codigoBarras);
        else if (consultaQuarteio)
            aberta = caixaQuarteioAberto(db, p.idRegistroAbate, p.tipoPeca, p.banda, p.numeroCaixaLido);
        // Fills an empty station box but does not replace one that is already set. The value
        // carries over to the following pieces.
        if (!aberta.isNull() && !preenchido(caixaEstacao))
            caixaEstacao = aberta;
        // An open quarter means the piece was quartered before and its box exists; creating
        // another would double the stock.
        const bool insereQuarteio = aberta.isNull() && produtoQuarteia;

        // With yield control on, a given lot has to be allowed for both the user and the species.
        // A piece without a species is not checked, and a refusal ends the loop with the kind
        // Abandona.
        if (p.utilizaRendimento && preenchido(p.idParametroLote)) {
            const QVariant especie = etiqueta ? etiqueta->idEspecieGado : p.idEspecieGado;
            if (!especie.isNull() && !lotePermitido(db, p.idParametroLote, p.usuario, especie))
                return para(parada(ParadaRegistro::Abandona,
                                   texto("Lote Informado não permitido para o usuário ou Espécie de Gado "
                                         "código %1. Checar Cadastro de permissões do Lote e Espécies de "
                                         "Gado!!!")
                                       .arg(especie.toString()),
                                   20));
        }
        // The family check applies when these conditions hold together: the order is not of
        // operation "R", the product is not of form "S", the read box has no planning item and the
        // order has a family. The stop is of kind LiberacaoF1, unlike the plain messages.
        if (p.operacaoOrdem != QLatin1String("R") && p.formaMovimentacaoProduto != QLatin1String("S") &&
            p.caixaLidaSemItemPlanejamento && preenchido(p.idFamiliaOrdem) &&
            !produtoNaFamilia(db, sequencialProduto, p.idFamiliaOrdem))
            return para(
                parada(ParadaRegistro::LiberacaoF1,
                       texto("Produto não permitido porque não pertence à Família %1").arg(p.descricaoFamiliaOrdem), 12,
                       QStringLiteral("Edit4")));

        // Created anew for each piece, so nothing set for one piece, such as a quarter or a side,
        // leaks into the next.
        Declaracao d;
        d.peso = pesos[std::size_t(i)];
        // An id reserved by the caller serves the first piece alone; used again it would give two
        // weighings the same id.
        const bool idDado = i == 0 && preenchido(p.idPesagemInicial);
        if (idDado)
            d.idPesagem = p.idPesagemInicial.toLongLong();
        // The label's own order takes precedence, so one batch can write to several orders.
        // Locking and numbering below therefore go by d.idOrdemProducao and not by the request's
        // order.
        d.idOrdemProducao =
            etiqueta && preenchido(etiqueta->idOrdemProducao) ? etiqueta->idOrdemProducao : p.idOrdemProducao;
        // Without the species panel these three stay null in the weighing row, even if the request
        // or the label carries values.
        if (p.painelEspecie) {
            d.idQualidadeCarcaca = etiqueta ? etiqueta->idQualidadeCarcaca : p.idQualidadeCarcaca;
            d.idTipificacaoGado = etiqueta ? etiqueta->idTipificacaoGado : p.idTipificacaoGado;
            d.idEspecieGado = etiqueta ? etiqueta->idEspecieGado : p.idEspecieGado;
        }
        d.usuario = p.usuario;
        d.sequencialProduto = sequencialProduto;
        if (p.utilizaRendimento)
            d.idParametroLote = p.idParametroLote;
        d.idLocalProducao = p.idLocalProducao;
        // A request without an entry mode is recorded as "B".
        d.formaEntrada = p.formaEntrada.isNull() ? QStringLiteral("B") : QString(p.formaEntrada);
        d.codigoEmpresa = p.codigoEmpresa;

        if (etiqueta) {
            // The second lookup, with the piece's own row: the box it finds is the one this piece consumes.
            const QVariant propria = caixaQuarteioAberto(db, etiqueta->idRegistroAbate, etiqueta->tipoPeca,
                                                         etiqueta->banda, etiqueta->codigoBarras);
            // The piece's own open quarter decides first, then the box on its label. If neither
            // gives one, the box left from earlier stays in place.
            if (!propria.isNull())
                caixaEstacao = propria;
            else if (preenchido(etiqueta->idLoteEntrada))
                caixaEstacao = etiqueta->idLoteEntrada;
            // Stricter than ouNulo: a negative id is dropped as well as zero, null and text that
            // is not a number.
            d.idRegistroAbate = etiqueta->idRegistroAbate.toLongLong() > 0 ? etiqueta->idRegistroAbate : QVariant();
            d.etiquetaRastreabilidade = etiqueta->codigoBarras;
            d.taraGancheira = tarasGancheira[std::size_t(i)];
            d.atualizaTaraGancheira = true;
            d.idCarcacaPesagem = ouNulo(etiqueta->idCarcacaPesagem);
        } else {
            // Without a label the whole hook-rack tare goes to the weighing and the box's tare is
            // left alone, since atualizaTaraGancheira stays false.
            d.taraGancheira = p.taraGancheira;
            if (leitor) {
                d.idRegistroAbate = ouNulo(p.idRegistroAbate);
                d.etiquetaRastreabilidade = p.etiquetaRastreabilidade;
            }
            d.idCarcacaPesagem = ouNulo(p.idCarcacaPesagem);
        }
        // Just sides 1 and 2 are recorded. A null or non-numeric side converts to 0 and leaves the
        // column null, while the checks above used the value as it came.
        const int lado = banda.toInt();
        if (lado == 1 || lado == 2)
            d.banda = lado;

        d.taraCarretilha = p.taraCarretilha;
        d.taraGancheiraProduto = p.taraGancheiraProduto;
        d.taraCarretilhaProduto = p.taraCarretilhaProduto;
        d.nomeTerminal = p.nomeTerminal;
        // The container's weight goes along with its id: without a container both columns stay
        // null, not a weight of zero.
        if (!p.idRecipienteIndustrial.isNull()) {
            d.idRecipienteIndustrial = p.idRecipienteIndustrial;
            d.pesoRecipiente = p.pesoRecipiente.texto();
        }
        d.qtdeVara = p.qtdeVara;
        d.taraTotalVara = p.taraTotalVara.texto();
        d.taraBalancim = p.taraBalancim;

        // The address read from the label is used in the reader modes when there is one; in other
        // cases the address selected at the station applies, with zero stored as null.
        if (!p.modoLeitor() || !preenchido(p.idEnderecoAlmoxarifadoEtiqueta))
            d.idEnderecoAlmoxarifado = ouNulo(p.idEnderecoSelecionado);
        else
            d.idEnderecoAlmoxarifado = p.idEnderecoAlmoxarifadoEtiqueta;

        if (insereQuarteio) {
            // Read at the first piece that needs it and kept for the rest of the call, so a batch
            // without quarters makes none of these queries.
            if (!dadosQuarteio.lido)
                dadosQuarteio = leDadosQuarteio(db, p, sequencialProduto);
            if (dadosQuarteio.taraTotal < Peso())
                return para(parada(ParadaRegistro::Mensagem,
                                   texto("Valor da tara do produto não pode ser menor que zero! Verifique no "
                                         "cadastro do produto as embalagens cadastradas, embalagem individual "
                                         "e coletiva!"),
                                   20));
            d.insereQuarteio = true;
            // Drawn here, before the insert, because the box link and the automatic follow-up both
            // refer to the quarter by this id.
            d.idQuarteio = Suite::proximoValor(db, QStringLiteral("VALTA_PCP.SQ_QUARTEIO"));
            d.numeroCaixa = novoNumeroCaixa(db, dadosQuarteio, p.idLinhaProducao);
            d.codigoAlmoxarifado = p.codigoAlmoxarifadoProducao;
            // Replaces the address chosen above: the new box is placed at the production line's
            // address, and the weighing row records the same one.
            d.idEnderecoAlmoxarifado = p.idEnderecoAlmoxarifadoLinha;
            d.tara = p.taraTotal;
            d.idLinhaProducao = p.idLinhaProducao;
            d.tipoPeca = tipoPeca;
            d.idTabelaPcpTendal = p.idTabelaPcpTendal;
            d.tipoMovimento = dadosQuarteio.tipoMovimento;
            d.especieMovimento = dadosQuarteio.especieMovimento;
            // The expiry date is the production date plus the product's shelf life; 30 days from
            // the 1st of a 31-day month gives the 31st. A missing shelf life adds 0 days, and
            // without a valid production date the expiry stays null.
            if (p.dataProducao.isValid())
                d.dataValidade = p.dataProducao.addDays(dadosQuarteio.diasValidade.toInt());
            // Individual packaging counts once per piece of the batch and collective packaging
            // once: with 20 g, four pieces and 100 g the result is 20 * 4 + 100 = 180 g.
            d.taraEmbalagem = Peso::gramas(dadosQuarteio.embalagemIndividual.g() * n) + dadosQuarteio.embalagemColetiva;
            d.taraTotal = dadosQuarteio.taraTotal;
            d.taraCaixa = dadosQuarteio.pesoEmbalagem;
            d.codigoSif = dadosQuarteio.codigoSif;
        }

        // The consumed box. A new quarter's box is created and consumed by this weighing, whatever box was read.
        if (d.insereQuarteio)
            d.idLoteEntrada = Suite::proximoValor(db, QStringLiteral("VALTA_PCP.SQ_LOTE_ENTRADA"));
        else if (leitor && preenchido(caixaEstacao))
            d.idLoteEntrada = caixaEstacao;
        else if (preenchido(p.idLoteEntradaLembrado))
            d.idLoteEntrada = p.idLoteEntradaLembrado;

        // Points into the request's composite without copying it, which holds because
        // executaDeclaracao runs within this same iteration.
        if (p.composto && !compostoFeito)
            d.composto = &*p.composto;

        // GravaPesagem: the destination check decides whether the statement runs, on the statement's own box
        // number and carcass weighing (set for an automatic quarter only), carcass and side.
        if (p.validarExigenciasDestinoCaixa &&
            !p.validarExigenciasDestinoCaixa(d.numeroCaixa, d.idRegistroAbate,
                                             d.banda.isNull() ? QString() : d.banda.toString(),
                                             d.insereQuarteio ? d.idCarcacaPesagem : QVariant()))
            continue;

        // A piece refused by the destination check has already moved on to the next iteration, so
        // it takes no lock, consumes no box and gets no weighing number. The sequence values drawn
        // for its quarter are not given back.
        if (std::find(ordensTravadas.begin(), ordensTravadas.end(), d.idOrdemProducao) == ordensTravadas.end()) {
            // The weighing id is requested along with the lock unless the caller supplied one, in
            // which case a sequence value would be wasted.
            const Trava t = travaOrdem(db, d.idOrdemProducao, !idDado);
            // The first time obtained is kept, so the pieces of one confirmation share a single
            // time even when they belong to different orders.
            if (!agora.isValid())
                agora = t.agora;
            if (!idDado && t.idPesagem)
                d.idPesagem = *t.idPesagem;
            ordensTravadas.push_back(d.idOrdemProducao);
        }
        // Covers the cases where the lock brought no id: a database without this locking, an order
        // already locked by an earlier piece, or an order row that was not found.
        if (!idDado && d.idPesagem == 0)
            d.idPesagem = Suite::proximoValor(db, QStringLiteral("VALTA_PEC.SQ_PESAGEM_DESOSSA"));
        // Falls back to a separate clock query when the lock did not return a time.
        if (!agora.isValid())
            agora = relogioServidor(db);
        d.agora = agora;
        d.dataMovimento = agora;
        // A shift can run past midnight. With a day starting at 05:00, a weighing at 02:30 counts
        // for the day before, and one at 05:00 exactly for the same day. d.agora is not shifted,
        // so stock and quarter rows keep the real time.
        if (p.utilizaRendimento) {
            // Start times that are empty or not in HH:mm form give an invalid QTime, and the
            // movement date is then left as it is.
            const QTime inicio = QTime::fromString(p.horaInicioDia.toString().trimmed(), QStringLiteral("HH:mm"));
            const QTime hora(d.dataMovimento.time().hour(), d.dataMovimento.time().minute());
            if (inicio.isValid() && hora < inicio)
                d.dataMovimento = d.dataMovimento.addDays(-1);
        }
        // A read or remembered box is consumed once per registration, before its weighing row: one that another
        // weighing consumed meanwhile refuses the piece.
        if (!d.insereQuarteio && preenchido(d.idLoteEntrada) &&
            std::find(caixasConsumidas.begin(), caixasConsumidas.end(), d.idLoteEntrada) == caixasConsumidas.end()) {
            // A refusal stops the batch before this piece gets a number or a row. An automatic
            // quarter does not come through here: its box does not exist yet and is consumed
            // inside executaDeclaracao.
            if (!consomeCaixa(db, d.idLoteEntrada, QDateTime(agora.date(), QTime(0, 0)), d.usuario))
                return para(parada(ParadaRegistro::Mensagem,
                                   texto("Esta caixa já foi consumida por outra pesagem! A peça não foi registrada."),
                                   20));
            caixasConsumidas.push_back(d.idLoteEntrada);
        }
        // Read after the lock and after the previous piece's insert, so consecutive pieces of one
        // order get consecutive numbers: a highest number of 7 gives 8, then 9.
        d.numero = proximoNumero(db, d.idOrdemProducao);
        executaDeclaracao(db, d);
        if (d.composto)
            compostoFeito = true;
        // Comes after executaDeclaracao because it takes the id of a weighing whose row must
        // already be there.
        Suite::inserirRegistroCapote(db, d.idPesagem);
        r.idsPesagem.push_back(d.idPesagem);
        // The number is useful to the caller when it belongs to the request's order. If the last
        // piece went to another order, 0 forces a fresh query after the loop.
        ultimoNumero = d.idOrdemProducao == p.idOrdemProducao ? d.numero : 0;
        // Moved on here, at the end, so that the first lookup of the next piece sees this label. A
        // piece skipped by the destination check leaves it unchanged.
        if (etiqueta)
            etiquetaAtual = etiqueta;
    }
    // AtualizaNumeroCarcaca: while this transaction holds the order, its last weighing here is the order's last.
    r.proximoNumero = ultimoNumero > 0 ? ultimoNumero + 1 : proximoNumero(db, p.idOrdemProducao);
    // r.parada has not been set on this path, which tells the station that the loop ran to its
    // end; idsPesagem can still be shorter than `pesos` if the destination check skipped pieces.
    return r;
}

} // namespace RegistroPesagem
