/*
 * Small database routines for error texts, pending accounting failures and the last use of a
 * layout. gravaInconsistencia has to run before zeraInconsistencia, which deletes the very rows
 * that the first one copies.
 */
#include "suite/Rotinas.h"

#include "platform/Query.h"

namespace Suite {

QString mensagemErro(Database& db, const QString& mensagemTecnica)
{
    // PADRAO may occur anywhere in the message, in either case, and a % or _ inside it acts as a
    // wildcard. Of several matches the lowest PRIORIDADE wins, then the lowest id.
    Query q(db, QStringLiteral("SELECT MENSAGEM FROM VALTA.ERRO_MENSAGEM WHERE UPPER(CAST(:MSG AS VARCHAR(4000))) "
                               "LIKE '%' || UPPER(PADRAO) || '%' ORDER BY PRIORIDADE, ID_ERRO_MENSAGEM"));
    q.bind(QStringLiteral("MSG"), mensagemTecnica);
    const QVariant v = q.scalar();
    return v.isNull() ? mensagemTecnica : v.toString();
}

int gravaInconsistencia(Database& db)
{
    Query q(db, QStringLiteral("INSERT INTO VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO (ID_INCONSISTENCIA, "
                               "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) SELECT ID_PENDENTE, "
                               "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO FROM "
                               "VALTA_FIS.CONTABILIZACAO_PENDENTE"));
    q.exec();
    return q.numRowsAffected();
}

void zeraInconsistencia(Database& db)
{
    Query(db, QStringLiteral("DELETE FROM VALTA_FIS.CONTABILIZACAO_PENDENTE")).exec();
}

void setarDataUtilizacao(Database& db, double idLayoutExp)
{
    // The time comes from the database server, so differing workstation clocks don't matter.
    Query tempo(db, db.dialect().serverClockSql());
    const QVariant agora = tempo.scalar();
    Query(db, QStringLiteral("UPDATE VALTA_VEN.LAYOUT_EXP SET DATA_UTILIZACAO = :AGORA WHERE ID_LAYOUT_EXP = :ID"))
        .bind(QStringLiteral("AGORA"), Dialect::toDateTime(agora))
        .bind(QStringLiteral("ID"), idLayoutExp)
        .exec();
}

} // namespace Suite
