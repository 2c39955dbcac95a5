/*
 * Reads a production table's situation from a view and closes one side of a started table by
 * replacing its open history period. The two readers share one query helper and differ only in the
 * column they take and the length they cut it to. The change reads the latest history row, works
 * out the next state, then ends that row and inserts its successor, so the three steps belong in
 * one transaction of the caller.
 */
#include "weighing/core/HistoricoTabelaPcp.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Query.h"

namespace HistoricoTabelaPcp
{

namespace
{

// A column name cannot be a bound value, so `coluna` goes into the SQL text and must be a literal
// from this unit.
QVariant situacao(double idTabelaPcp, const char* coluna)
{
    Query q;
    q.sql(QStringLiteral("SELECT V.%1 FROM VALTA_PCP.V_SITUACAO_TABELA_PCP V WHERE V.ID_TABELA_PCP = :ID_TABELA_PCP")
              .arg(QLatin1String(coluna)))
        .bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    return q.scalar();
}

} // namespace

QString situacaoTabelaPcp(double idTabelaPcp)
{
    return situacao(idTabelaPcp, "SITUACAO_TABELA_PCP").toString().left(30);
}

QString situacaoHistorico(double idTabelaPcp)
{
    return situacao(idTabelaPcp, "SITUACAO_HISTORICO").toString().left(1);
}

bool ativaDesativa(double idTabelaPcp, const QString& motivoParada, QChar programa, const QString& usuario,
                   const QDateTime& agora)
{
    Query atual;
    atual
        .sql(QStringLiteral("SELECT H.ID_HISTORICO_HORAS_TABELA_PCP, H.SITUACAO FROM "
                            "VALTA_PCP.HISTORICO_HORAS_TABELA_PCP H WHERE H.ID_HISTORICO_HORAS_TABELA_PCP = (SELECT "
                            "MAX(H2.ID_HISTORICO_HORAS_TABELA_PCP) FROM VALTA_PCP.HISTORICO_HORAS_TABELA_PCP H2 "
                            "WHERE H2.ID_TABELA_PCP = :ID_TABELA_PCP)"))
        .bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp)
        .exec();
    // A table without history has no period to end, so nothing is written.
    if (!atual.next())
        return false;
    const double idAtual = atual.number(QStringLiteral("ID_HISTORICO_HORAS_TABELA_PCP"));
    const QString de = atual.text(QStringLiteral("SITUACAO")).left(1);
    atual.finish();

    // Closing one side leaves the other: from 'A', programa 'E' gives 'S'. Closing the last side
    // gives 'D': from 'E', programa 'E' again. From 'S' or 'D', programa 'E' finds its side
    // already closed and returns false before any write.
    const bool entrada = programa.toUpper() == u'E';
    QString para;
    if (de == QLatin1String("A"))
        para = entrada ? QStringLiteral("S") : QStringLiteral("E");
    else if (de == (entrada ? QLatin1String("E") : QLatin1String("S")))
        para = QStringLiteral("D");
    else
        return false;

    // The same `agora` ends this period and starts the next, so the two meet without gap or
    // overlap.
    Query()
        .sql(QStringLiteral("UPDATE VALTA_PCP.HISTORICO_HORAS_TABELA_PCP SET DATA_FIM = :AGORA WHERE "
                            "ID_HISTORICO_HORAS_TABELA_PCP = :ID"))
        .bind(QStringLiteral("AGORA"), agora)
        .bind(QStringLiteral("ID"), idAtual)
        .exec();
    Query()
        .sql(
            QStringLiteral("INSERT INTO VALTA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, "
                           "ID_TABELA_PCP, SITUACAO, DATA_INICIO, MOTIVO_PARADA, USUARIO) VALUES (:ID, :ID_TABELA_PCP, "
                           ":SITUACAO, :AGORA, :MOTIVO, :USUARIO)"))
        .bind(QStringLiteral("ID"), ProximoSequencial(QStringLiteral("VALTA_PCP.SQ_HISTORICO_HORAS_TABELA_PCP")))
        .bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp)
        .bind(QStringLiteral("SITUACAO"), para)
        .bind(QStringLiteral("AGORA"), agora)
        .bind(QStringLiteral("MOTIVO"), motivoParada.left(200))
        .bind(QStringLiteral("USUARIO"), usuario.left(30))
        .exec();
    return true;
}

} // namespace HistoricoTabelaPcp
