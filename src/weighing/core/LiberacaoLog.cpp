/*
 * Writes one release log row, taking its id from the sequence first so that the same number can be
 * inserted and handed back to the caller. It opens no transaction, so a rollback by the caller
 * takes the row away too.
 */
#include "weighing/core/LiberacaoLog.h"

#include "platform/Database.h"
#include "platform/Query.h"

double GravaLogLiberacao(Database& db, const LogLiberacao& log)
{
    Query seq(db);
    seq.sql(db.dialect().nextValueSql())
        .bind(QStringLiteral("SEQ"), QStringLiteral("VALTA_PEC.SQ_PESAGEM_DESOSSA_LOG"));
    // Each run of this query draws a new number, so it is read once and kept.
    const double id = seq.scalar().toDouble();
    Query q(db);
    // An empty usuarioLiberacao is stored as a typed NULL, so rows that nobody released can be
    // told from those naming a supervisor.
    q.sql(
         QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA_LOG ( ID_PESAGEM_DESOSSA_LOG , ID_PESAGEM_DESOSSA , "
                        "DATA , USERNAME , DESCRICAO , LIBERACAO , ID_ORDEM_PRODUCAO , USUARIO_LIBERACAO ) VALUES ( "
                        ":ID_PESAGEM_DESOSSA_LOG , :ID_PESAGEM_DESOSSA , :DATA , :USERNAME , :DESCRICAO , :LIBERACAO , "
                        ":ID_ORDEM_PRODUCAO , :USUARIO_LIBERACAO )"))
        .bind(QStringLiteral("ID_PESAGEM_DESOSSA_LOG"), id)
        .bind(QStringLiteral("ID_PESAGEM_DESOSSA"), log.idPesagemDesossa)
        .bind(QStringLiteral("DATA"), log.data)
        .bind(QStringLiteral("USERNAME"), log.usuario)
        .bind(QStringLiteral("DESCRICAO"), log.descricao)
        .bind(QStringLiteral("LIBERACAO"), log.liberacao)
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), log.idOrdemProducao)
        .bind(QStringLiteral("USUARIO_LIBERACAO"), log.usuarioLiberacao.isEmpty()
                                                       ? QVariant(QMetaType::fromType<QString>())
                                                       : QVariant(log.usuarioLiberacao))
        .exec();
    return id;
}
