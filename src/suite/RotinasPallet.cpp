/*
 * Dismantles a pallet, or consumes its boxes and writes a PESAGEM_DESOSSA row for each. The second
 * job first reads the eligible boxes into memory, then picks an order, cancels the box and inserts
 * the weighing, box by box, reusing the same query objects. A failure on a late box throws after
 * earlier ones were written, so the caller has to roll back the whole transaction.
 */
#include "suite/RotinasPallet.h"

#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "suite/RotinasEstoque.h"

#include <QHash>
#include <vector>

namespace Suite
{

// The pallet row itself stays, marked with server time and user. Its boxes lose their ID_PALLET,
// so a later incluirRegistrosPallet for this pallet finds no boxes and throws.
void desmontarPallet(Database& db, const QVariant& idPallet, const QString& usuario)
{
    const QDateTime agora = relogioServidor(db);
    Query(db, QStringLiteral("UPDATE VALTA_PCP.PALLET SET DATA_DESMONTAGEM = :AGORA, USUARIO_DESMONTAGEM = :USUARIO "
                             "WHERE ID_PALLET = :ID_PALLET"))
        .bind(QStringLiteral("AGORA"), agora)
        .bind(QStringLiteral("USUARIO"), usuario.trimmed())
        .bind(QStringLiteral("ID_PALLET"), idPallet)
        .exec();
    Query(db, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET ID_PALLET = NULL WHERE ID_PALLET = :ID_PALLET"))
        .bind(QStringLiteral("ID_PALLET"), idPallet)
        .exec();
}

namespace
{

// What the loop needs from one box. The weight is already text for binding, and the product stays
// a QVariant so that it is bound just as it was read.
struct CaixaDoPallet {
    qlonglong id = 0;
    QVariant produto;
    QString peso;
};

} // namespace

int incluirRegistrosPallet(Database& db, const ParametrosPallet& p)
{
    // Outside a transaction, a failure halfway would leave some boxes consumed and others not.
    if (!db.inTransaction())
        throw Erro(QStringLiteral("incluir_registros_pallet fora de uma transação"));
    // All boxes are collected and the reading query is gone before the first write, since the loop
    // changes CANCELADO, a column that this query filters on.
    std::vector<CaixaDoPallet> caixas;
    {
        // Left out are boxes that are cancelled, shipped or already tied to a weighing; a null
        // flag counts as 0. Sorting by id fixes the order in which weighing numbers are given out.
        Query q(db, QStringLiteral("SELECT LE.ID_LOTE_ENTRADA, LE.SEQUENCIAL_PRODUTO, LE.PESO FROM "
                                   "VALTA_PCP.LOTE_ENTRADA LE WHERE LE.ID_PALLET = :ID_PALLET AND "
                                   "COALESCE(LE.CANCELADO, 0) = 0 AND COALESCE(LE.EXPEDIDO, 0) = 0 AND NOT EXISTS "
                                   "(SELECT 1 FROM VALTA_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_LOTE_ENTRADA = "
                                   "LE.ID_LOTE_ENTRADA) ORDER BY LE.ID_LOTE_ENTRADA"));
        q.bind(QStringLiteral("ID_PALLET"), p.idPallet).exec();
        while (q.next())
            caixas.push_back({q.value(0).toLongLong(), q.value(1), Peso::deColuna(q.value(2)).texto()});
    }
    if (caixas.empty())
        throw Erro(QStringLiteral("Pallet %1 sem caixas para a desossa").arg(p.idPallet.toString()));

    // Read once, so all weighings of the pallet carry the same time; the cancellation date of the
    // boxes is midnight of that same day.
    const QDateTime agora = relogioServidor(db);
    const QDateTime hoje(agora.date(), QTime(0, 0));
    // Saves the order lookup for further boxes of the same product.
    QHash<qlonglong, qlonglong> ordemDoProduto; // product → order of the table
    // Keyed by order and not by product, because different products can fall back to the same
    // order and must then share one run of numbers.
    QHash<qlonglong, int> numero;               // order → next weighing number
    // An order for the box's own product sorts first; failing that, the lowest order id of the
    // table is used. With order 7 for product 20 and order 9 for product 10, a box of product 10
    // goes to 9 and one of product 30 goes to 7.
    Query ordem(db, QStringLiteral("SELECT ID_ORDEM_PRODUCAO FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_TABELA_PCP = "
                                   ":ID_TABELA_PCP ORDER BY CASE WHEN SEQUENCIAL_PRODUTO = :PRODUTO THEN 0 ELSE 1 "
                                   "END, ID_ORDEM_PRODUCAO"));
    // A separate statement because PostgreSQL does not allow FOR UPDATE together with an aggregate
    // such as MAX.
    Query trava(db, QStringLiteral("SELECT ID_ORDEM_PRODUCAO FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = "
                                   ":ID_ORDEM_PRODUCAO FOR UPDATE"));
    Query maximo(db, QStringLiteral("SELECT MAX(NUMERO) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = "
                                    ":ID_ORDEM_PRODUCAO"));
    // The given tare goes into TARA_CARRETILHA; the other tare columns are written as 0.
    Query pesagem(db, QStringLiteral(
                          "INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (NUMERO, PESO, ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, "
                          "ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ID_ESPECIE_GADO, USUARIO, SEQUENCIAL_PRODUTO, "
                          "DATA_MOVIMENTO, FORMA_ENTRADA, ID_LOTE_ENTRADA, ID_ENDERECO_ALMOXARIFADO, TARA_GANCHEIRA, "
                          "TARA_CARRETILHA, TARA_GANCHEIRA_PRODUTO, TARA_CARRETILHA_PRODUTO, NOME_TERMINAL, "
                          "TARA_BALANCIM) VALUES (:NUMERO, :PESO, :ID, :ORDEM, :QUALIDADE, :TIPIFICACAO, :ESPECIE, "
                          ":USUARIO, :PRODUTO, :AGORA, 'L', :LOTE, :ENDERECO, 0, :TARA, 0, 0, :TERMINAL, 0)"));
    // The condition on CANCELADO makes this update a test as well: it changes no row if the box
    // was cancelled after the list was read.
    Query consome(db, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET DATA_CANCELAMENTO = :HOJE, "
                                     "USUARIO_CANCELAMENTO = :USUARIO, CANCELADO = 1 WHERE ID_LOTE_ENTRADA = :LOTE AND "
                                     "COALESCE(CANCELADO, 0) = 0"));
    const QString usuario = p.usuario.trimmed();
    int criadas = 0;
    for (const CaixaDoPallet& c : caixas) {
        const qlonglong produto = c.produto.toLongLong();
        auto o = ordemDoProduto.constFind(produto);
        if (o == ordemDoProduto.constEnd()) {
            ordem.bind(QStringLiteral("ID_TABELA_PCP"), p.idTabelaPcp).bind(QStringLiteral("PRODUTO"), c.produto);
            const QVariant id = ordem.scalar();
            if (id.isNull())
                throw Erro(QStringLiteral("Tabela PCP %1 sem ordem de produção").arg(p.idTabelaPcp.toString()));
            o = ordemDoProduto.insert(produto, id.toLongLong());
        }
        const qlonglong idOrdem = *o;
        // Runs once per order, at its first box. If the highest stored number is 41, the next
        // three boxes get 42, 43 and 44; an order without weighings has a null maximum and starts
        // at 1.
        if (!numero.contains(idOrdem)) {
            // Another station numbering this order waits until this transaction ends (SQLite: the write lock).
            if (db.dialect().kind() == DialectKind::PostgreSQL)
                trava.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem).exec();
            // Must come after the lock, otherwise two stations could read the same maximum and
            // give out the same number.
            maximo.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem);
            numero.insert(idOrdem, maximo.scalar().toInt() + 1);
        }
        // The box first: a box another station consumed meanwhile stops the whole pallet.
        consome.bind(QStringLiteral("HOJE"), hoje)
            .bind(QStringLiteral("USUARIO"), usuario)
            .bind(QStringLiteral("LOTE"), c.id)
            .exec();
        if (consome.numRowsAffected() != 1)
            throw Erro(QStringLiteral("A caixa %1 do pallet %2 já foi consumida").arg(c.id).arg(p.idPallet.toString()));
        // The postfix increment uses the current number and leaves the next one ready for the
        // following box of this order.
        pesagem.bind(QStringLiteral("NUMERO"), numero[idOrdem]++)
            .bind(QStringLiteral("PESO"), c.peso)
            .bind(QStringLiteral("ID"), proximoValor(db, QStringLiteral("VALTA_PEC.SQ_PESAGEM_DESOSSA")))
            .bind(QStringLiteral("ORDEM"), idOrdem)
            .bind(QStringLiteral("QUALIDADE"), p.idQualidadeCarcaca)
            .bind(QStringLiteral("TIPIFICACAO"), p.idTipificacaoGado)
            .bind(QStringLiteral("ESPECIE"), p.idEspecieGado)
            .bind(QStringLiteral("USUARIO"), usuario)
            .bind(QStringLiteral("PRODUTO"), c.produto)
            .bind(QStringLiteral("AGORA"), agora)
            .bind(QStringLiteral("LOTE"), c.id)
            .bind(QStringLiteral("ENDERECO"), p.idEndereco)
            .bind(QStringLiteral("TARA"), p.tara.texto())
            .bind(QStringLiteral("TERMINAL"), p.nomeTerminal)
            .exec();
        ++criadas;
    }
    // Equals the number of boxes read, since a box that cannot be processed throws instead of
    // being skipped.
    return criadas;
}

} // namespace Suite
