/*
 * Stock and quartering routines that run on the caller's connection: they insert movements and
 * generation records under ids drawn with proximoValor, close those records on a reversal and
 * compute packaging weight. The last functions keep two session values as properties of the
 * connection's Qt driver object instead of in a table, so code using the same connection reads
 * what other code there has set.
 */
#include "suite/RotinasEstoque.h"

#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Query.h"

#include <QSqlDriver>

namespace Suite
{

namespace
{

// Copies of a QSqlDatabase share one driver object, so a value set through one handle is visible
// through another. Without a driver, or before the name was first set, the result is an invalid
// QVariant, which the getters below turn into false or 0.
QVariant propriedade(Database& db, const char* nome)
{
    const QSqlDatabase c = db.qdb();
    return c.driver() ? c.driver()->property(nome) : QVariant();
}

// Adds or replaces a dynamic property on the driver. It lies outside the database transaction: a
// rollback does not restore the former value, so whoever sets one must also reset it.
void definePropriedade(Database& db, const char* nome, const QVariant& valor)
{
    const QSqlDatabase c = db.qdb();
    if (c.driver())
        c.driver()->setProperty(nome, valor);
}

} // namespace

qlonglong proximoValor(Database& db, const QString& sequencia)
{
    Query q(db, db.dialect().nextValueSql());
    q.bind(QStringLiteral("SEQ"), sequencia);
    const QVariant v = q.scalar();
    // A null result is taken to mean that the sequence is unknown. Without this check toLongLong()
    // would turn it into 0, and that would be used as an id.
    if (v.isNull())
        throw Erro(QStringLiteral("Sequência %1 inexistente").arg(sequencia));
    return v.toLongLong();
}

// The column names mislead: QUANTIDADE receives the weight, QUANTIDADE2 the quantity and HISTORICO
// the box number. The new id is returned so that the caller can refer to the movement.
qlonglong incluirContaCorrente(Database& db, const MovimentoCaixa& m)
{
    const qlonglong id = proximoValor(db, QStringLiteral("VALTA_VEN.SQ_CONTA_CORRENTE_PRODUTO"));
    Query(db, QStringLiteral(
                  "INSERT INTO VALTA_VEN.CONTA_CORRENTE_PRODUTO (ID_CONTA_CORRENTE_PRODUTO, DATA_MOVIMENTO, "
                  "ESPECIE_MOVIMENTO, ID_LOTE_ENTRADA, QUANTIDADE, QUANTIDADE2, SEQUENCIAL_PRODUTO, TIPO_MOVIMENTO, "
                  "HISTORICO, CODIGO_EMPRESA, ID_PARAMETRO_LOTE, ID_LINHA_PRODUCAO, CODIGO_ALMOXARIFADO, OPERACAO, "
                  "ID_PESAGEM_DESOSSA, USUARIO) VALUES (:ID, :DATA, :ESPECIE, :LOTE, :PESO, :QUANTIDADE, :PRODUTO, "
                  ":TIPO, :HISTORICO, :EMPRESA, :PARAMETRO_LOTE, :LINHA, :ALMOXARIFADO, :OPERACAO, :PESAGEM, "
                  ":USUARIO)"))
        .bind(QStringLiteral("ID"), id)
        .bind(QStringLiteral("DATA"), m.data)
        .bind(QStringLiteral("ESPECIE"), m.especieMovimento)
        .bind(QStringLiteral("LOTE"), m.idLoteEntrada)
        .bind(QStringLiteral("PESO"), m.peso.texto())
        .bind(QStringLiteral("QUANTIDADE"), m.quantidade)
        .bind(QStringLiteral("PRODUTO"), m.sequencialProduto)
        .bind(QStringLiteral("TIPO"), m.tipoMovimento)
        .bind(QStringLiteral("HISTORICO"), m.numeroCaixa)
        .bind(QStringLiteral("EMPRESA"), m.codigoEmpresa)
        .bind(QStringLiteral("PARAMETRO_LOTE"), m.idParametroLote)
        .bind(QStringLiteral("LINHA"), m.idLinhaProducao)
        .bind(QStringLiteral("ALMOXARIFADO"), m.codigoAlmoxarifado)
        .bind(QStringLiteral("OPERACAO"), m.operacao)
        .bind(QStringLiteral("PESAGEM"), m.idPesagemDesossa)
        .bind(QStringLiteral("USUARIO"), m.usuario)
        .exec();
    return id;
}

// The insert does not set DATA_ESTORNO, the column by which estornarQuarteioAutomatico tells open
// records from closed ones. The generation time is read from the server, not passed in, whereas
// the reversal takes its date from the caller.
void gerarQuarteioAutomatico(Database& db, const QVariant& idRegistroAbate, const QVariant& banda,
                             const QVariant& idQuarteio, const QVariant& sequencialProduto)
{
    const qlonglong id = proximoValor(db, QStringLiteral("VALTA_PCP.SQ_QUARTEIO_AUTOMATICO_GERADO"));
    const QDateTime data = relogioServidor(db);
    Query(db, QStringLiteral("INSERT INTO VALTA_PCP.QUARTEIO_AUTOMATICO_GERADO (ID_QUARTEIO_AUTOMATICO_GERADO, "
                             "ID_REGISTRO_ABATE, BANDA, ID_QUARTEIO, SEQUENCIAL_PRODUTO, DATA_GERACAO) VALUES (:ID, "
                             ":REGISTRO, :BANDA, :QUARTEIO, :PRODUTO, :DATA)"))
        .bind(QStringLiteral("ID"), id)
        .bind(QStringLiteral("REGISTRO"), idRegistroAbate)
        .bind(QStringLiteral("BANDA"), banda)
        .bind(QStringLiteral("QUARTEIO"), idQuarteio)
        .bind(QStringLiteral("PRODUTO"), sequencialProduto)
        .bind(QStringLiteral("DATA"), data)
        .exec();
}

void estornarQuarteioAutomatico(Database& db, const QVariant& idRegistroAbate, const QVariant& banda,
                                const QDateTime& data)
{
    // Records closed earlier keep their date because only those with a null DATA_ESTORNO are
    // touched. A repeated call for the same side therefore changes nothing, and finding no open
    // record is not treated as an error.
    Query(db, QStringLiteral("UPDATE VALTA_PCP.QUARTEIO_AUTOMATICO_GERADO SET DATA_ESTORNO = :DATA WHERE "
                             "ID_REGISTRO_ABATE = :REGISTRO AND BANDA = :BANDA AND DATA_ESTORNO IS NULL"))
        .bind(QStringLiteral("DATA"), data)
        .bind(QStringLiteral("REGISTRO"), idRegistroAbate)
        .bind(QStringLiteral("BANDA"), banda)
        .exec();
}

int produtoQuarteioAutomatico(Database& db, const QVariant& sequencialProduto)
{
    Query q(db, QStringLiteral("SELECT QUARTEIO_AUTOMATICO FROM VALTA_PCP.REGRA_QUARTEIO_AUTOMATICO WHERE "
                               "SEQUENCIAL_PRODUTO = :PRODUTO"));
    q.bind(QStringLiteral("PRODUTO"), sequencialProduto);
    // A product without a rule row gives a null scalar and so 0; a stored value other than 1
    // counts as 0 too.
    return q.scalar().toInt() == 1 ? 1 : 0;
}

// Calculates in grams. With 50 g per piece, 20 g of collective packaging and a 400 g box, 10
// pieces in 2 boxes give 50 * 10 + (20 + 400) * 2 = 1340 g.
Peso pesoBrutoProduto(Database& db, const QVariant& sequencialProduto, int pecas, int caixas)
{
    // The LEFT JOIN keeps a product that has no packaging record; E.PESO is null in that case.
    Query q(db, QStringLiteral("SELECT P.EMBALAGEM_INDIVIDUAL, P.EMBALAGEM_COLETIVA, E.PESO FROM VALTA_VEN.PRODUTO P "
                               "LEFT JOIN VALTA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM WHERE "
                               "P.SEQUENCIAL_PRODUTO = :PRODUTO"));
    q.bind(QStringLiteral("PRODUTO"), sequencialProduto).exec();
    // An unknown product yields a default Peso instead of an error.
    if (!q.next())
        return Peso();
    const Peso individual = Peso::deColuna(q.value(0));
    const Peso coletiva = Peso::deColuna(q.value(1));
    const Peso caixa = Peso::deColuna(q.value(2));
    return Peso::gramas(individual.g() * pecas + (coletiva.g() + caixa.g()) * caixas);
}

void inserirRegistroCapote(Database&, const QVariant&)
{
    // Nothing of its own here: the registration checks that its INSERT wrote the weighing's row.
}

// The mode holds for this connection until it is set again; nothing here switches it off by
// itself.
void habilitaModoReplicacao(Database& db, bool ligado)
{
    definePropriedade(db, "valta_modo_replicacao", ligado);
}

bool modoReplicacao(Database& db)
{
    return propriedade(db, "valta_modo_replicacao").toBool();
}

void setSetandoExpedidoCancelado(Database& db, int valor)
{
    definePropriedade(db, "valta_setando_expedido_cancelado", valor);
}

// Gives 0 as long as the setter has not run on this connection.
int setandoExpedidoCancelado(Database& db)
{
    return propriedade(db, "valta_setando_expedido_cancelado").toInt();
}

} // namespace Suite
