/*
 * Supports label generation: deletes a box whose label was not printed, records lot-account
 * movements and reads the situation of a table. The delete hands its context over through
 * properties on the connection's driver, so code that runs on that connection during the DELETE
 * can query it with cancelandoImpressao and motivoNaoImpressao.
 */
#include "suite/RotinasEtiqueta.h"

#include "platform/Query.h"
#include "suite/RotinasEstoque.h"

#include <QSqlDriver>

namespace Suite
{

namespace
{

// Setter and getter are tied together only by the property name, so a name changed in one place
// must change in the others. Without a driver the call does nothing.
void definePropriedade(Database& db, const char* nome, const QVariant& valor)
{
    const QSqlDatabase c = db.qdb();
    if (c.driver())
        c.driver()->setProperty(nome, valor);
}

QVariant propriedade(Database& db, const char* nome)
{
    const QSqlDatabase c = db.qdb();
    return c.driver() ? c.driver()->property(nome) : QVariant();
}

} // namespace

void excluirLoteNaoImpresso(Database& db, const QVariant& idLoteEntrada, const QString& motivo)
{
    // Flag and reason must both be in place before the DELETE, because they are meant to be read
    // while it runs.
    definePropriedade(db, "valta_cancelando_impressao", 1);
    definePropriedade(db, "valta_motivo_nao_impressao", motivo);
    try {
        Query(db, QStringLiteral("DELETE FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"))
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada)
            .exec();
    } catch (...) {
        // If the flag stayed at 1 after a failure, a later ordinary delete on this connection
        // would pass for a cancelled print.
        definePropriedade(db, "valta_cancelando_impressao", 0);
        throw;
    }
    definePropriedade(db, "valta_cancelando_impressao", 0);
}

int cancelandoImpressao(Database& db)
{
    return propriedade(db, "valta_cancelando_impressao").toInt();
}

QString motivoNaoImpressao(Database& db)
{
    return propriedade(db, "valta_motivo_nao_impressao").toString();
}

// Takes the new id from its own sequence and returns it. DATA_PRODUCAO is the caller's date, while
// DATA_CRIACAO is the moment of the insert by the server's clock.
qlonglong incluirContaCorrenteLote(Database& db, const MovimentoLote& m)
{
    const qlonglong id = proximoValor(db, QStringLiteral("VALTA_PCP.SQ_CONTA_CORRENTE_LOTE"));
    // The raw clock value is kept as a QVariant and turned into a date and time by the dialect's
    // converter when it is bound.
    const QVariant agora = Query(db, db.dialect().serverClockSql()).scalar();
    Query(db, QStringLiteral("INSERT INTO VALTA_PCP.CONTA_CORRENTE_LOTE (ID_CONTA_CORRENTE_LOTE, ID_LOTE_ENTRADA, "
                             "ID_LOTE_ORIGEM, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, NUMERO_CAIXA, DATA_PRODUCAO, "
                             "PESO, ID_LOTE_REFERENCIA, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, OPERACAO, QUANTIDADE, "
                             "DATA_CRIACAO) VALUES (:ID, :LOTE, :ORIGEM, :PRODUTO, :ALMOXARIFADO, :CAIXA, :DATA, "
                             ":PESO, :REFERENCIA, :TIPO, :ESPECIE, :OPERACAO, :QUANTIDADE, :CRIACAO)"))
        .bind(QStringLiteral("ID"), id)
        .bind(QStringLiteral("LOTE"), m.idLoteEntrada)
        .bind(QStringLiteral("ORIGEM"), m.idLoteOrigem)
        .bind(QStringLiteral("PRODUTO"), m.sequencialProduto)
        .bind(QStringLiteral("ALMOXARIFADO"), m.codigoAlmoxarifado)
        .bind(QStringLiteral("CAIXA"), m.numeroCaixa)
        .bind(QStringLiteral("DATA"), m.dataProducao)
        .bind(QStringLiteral("PESO"), m.peso)
        .bind(QStringLiteral("REFERENCIA"), m.idLoteReferencia)
        .bind(QStringLiteral("TIPO"), m.tipoMovimento)
        .bind(QStringLiteral("ESPECIE"), m.especieMovimento)
        .bind(QStringLiteral("OPERACAO"), m.operacao)
        .bind(QStringLiteral("QUANTIDADE"), m.quantidade)
        .bind(QStringLiteral("CRIACAO"), Dialect::toDateTime(agora))
        .exec();
    return id;
}

QString situacaoTabelaPcp(Database& db, const QVariant& idTabelaPcp)
{
    Query q(db, QStringLiteral("SELECT V.SITUACAO_TABELA_PCP FROM VALTA_PCP.V_SITUACAO_TABELA_PCP V WHERE "
                               "V.ID_TABELA_PCP = :ID_TABELA_PCP"));
    q.bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    // With no row the null scalar becomes an empty string; texts shorter than 30 characters stay
    // as they are.
    return q.scalar().toString().left(30);
}

} // namespace Suite
