/*
 * Reads and writes the stop records of a terminal. PesquisaOPAtiva finds the production table a
 * new stop belongs to, and its result feeds InserirParada. ParadaAberta instead picks up a stop
 * that is already open. Either way the caller holds a RegistroParada, whose id is the key that
 * AtualizaOperador and EncerraParada update by. The three writers each open and commit a
 * transaction of their own, and the two updates touch the caller's record only after the commit.
 * An open stop is simply a row without an end time, so closing one means filling that column.
 */
#include "weighing/core/ControleParada.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Dialect.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"

#include <QCoreApplication>

// The event is queued, so this returns before the target has seen it. Qt's queue takes ownership
// of the event, which is why it is created with new and not deleted here. A null target is
// ignored.
void SinalizaAtividadeOperador(QObject* alvo)
{
    if (alvo)
        QCoreApplication::postEvent(alvo, new QEvent(EventoAtividadeOperador));
}

// Works in double so that a fraction of a minute still counts: 5 gives 300,000 ms and 0.5 gives
// 30,000 ms. Text that is not a number converts to 0 and so falls back to 30,000. The result has
// to fit an int, which holds up to 35,791 minutes.
int IntervaloOcioso(const QVariant& tempoMinutos)
{
    const double minutos = tempoMinutos.isNull() ? 0 : tempoMinutos.toDouble();
    return minutos > 0 ? int(minutos * 60000) : 30000;
}

namespace ControleParada
{

namespace
{

// Turns an id of 0, or one that is not a number, into a null for the insert, so a stop without a
// line or table stores no id instead of 0. The null carries the double type, the same type the
// filled value is bound with.
QVariant nuloSeZero(const QVariant& v)
{
    return v.isNull() || v.toDouble() == 0 ? QVariant(QMetaType::fromType<double>()) : QVariant(v.toDouble());
}

// Gives the display name of a station within one company. A null name becomes an empty string, so
// the record can still be built.
QString aliasEstacao(const QString& estacao, const QVariant& codigoEmpresa)
{
    Query q;
    q.sql(QStringLiteral("SELECT NOME_ALIAS FROM VALTA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = :ESTACAO_TRABALHO AND "
                         "CODIGO_EMPRESA = :CODIGO_EMPRESA"))
        .bind(QStringLiteral("ESTACAO_TRABALHO"), estacao)
        .bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa.toInt());
    return q.scalar().toString();
}

} // namespace

// The value is returned unconverted, null included; IntervaloOcioso turns a null into its
// 30-second default.
QVariant TempoOcioso(const QVariant& codigoEmpresa)
{
    Query q;
    q.sql(QStringLiteral("SELECT P.TEMPO_OCIOSO_CTRL_PARADAS FROM VALTA_PCP.PARAMETROS P WHERE P.CODIGO_EMPRESA = "
                         ":CODIGO_EMPRESA"))
        .bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa.toInt());
    return q.scalar();
}

// Only the first row is read, and the order by id makes that the oldest open stop if a terminal
// has several. The line is left-joined so a stop saved without one is still found; its line
// description is then empty, and so is the station name, because the subquery looks up the alias
// by the line's company. MAX keeps that subquery to a single value.
std::optional<RegistroParada> ParadaAberta(const QString& estacaoTrabalho)
{
    Query q;
    q.sql(QStringLiteral(
              "SELECT CPP.ID_CONTROLE_PARADA_PRODUCAO, CPP.ID_LINHA_PRODUCAO, CPP.ID_TABELA_PCP, CPP.ESTACAO_TRABALHO, "
              "CPP.DATA_HORA_INICIO, CPP.OPERADOR, CPP.ORIGEM_PARADA, CPP.DATA_HORA_FINAL, "
              "CPP.ID_CATEGORIA_PARADA_MOTIVO, LP.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO, (SELECT MAX(NOME_ALIAS) FROM "
              "VALTA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = :ESTACAO_TRABALHO AND CODIGO_EMPRESA = LP.CODIGO_EMPRESA) "
              "AS DESCRICAO_ESTACAO_TRABALHO FROM VALTA_PCP.CONTROLE_PARADA_PRODUCAO CPP LEFT JOIN "
              "VALTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = CPP.ID_LINHA_PRODUCAO WHERE CPP.ESTACAO_TRABALHO "
              "= :ESTACAO_TRABALHO AND CPP.DATA_HORA_FINAL IS NULL ORDER BY CPP.ID_CONTROLE_PARADA_PRODUCAO"))
        .bind(QStringLiteral("ESTACAO_TRABALHO"), estacaoTrabalho)
        .exec();
    if (!q.next())
        return std::nullopt;
    RegistroParada r;
    r.id = q.number(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"));
    r.idLinhaProducao = q.value(QStringLiteral("ID_LINHA_PRODUCAO"));
    r.idTabelaPcp = q.value(QStringLiteral("ID_TABELA_PCP"));
    r.estacaoTrabalho = q.text(QStringLiteral("ESTACAO_TRABALHO"));
    r.dataHoraInicio = q.dateTime(QStringLiteral("DATA_HORA_INICIO"));
    r.operador = q.text(QStringLiteral("OPERADOR"));
    r.origemParada = q.value(QStringLiteral("ORIGEM_PARADA")).toInt();
    r.idCategoriaParadaMotivo = q.value(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"));
    r.descricaoLinhaProducao = q.text(QStringLiteral("DESCRICAO_LINHA_PRODUCAO"));
    r.descricaoEstacaoTrabalho = q.text(QStringLiteral("DESCRICAO_ESTACAO_TRABALHO"));
    // The loop-free read stops after one row, so the statement is ended here explicitly.
    q.finish();
    return r;
}

// Both queries keep to tables without a closing date and take the newest movement first. An id of
// 0 searches the day from DIA inclusive to DIA_SEGUINTE exclusive, so a movement exactly at
// midnight belongs to one day only. A negative id satisfies neither condition and finds nothing.
std::optional<OPAtiva> PesquisaOPAtiva(TPrograma programa, const QString& nomeTerminal, double idLinhaProducao,
                                       double idTabelaPcp, const QDateTime& agora)
{
    Query q;
    // Entry looks at deboning weighings and reaches the line through the production table; exit
    // looks at entry lots, which carry their own line.
    if (programa == TPrograma::EntradaProducao) {
        q.sql(QStringLiteral(
            "SELECT LP.CODIGO_EMPRESA, LP.ID_LINHA_PRODUCAO, T.ID_TABELA_PCP, LP.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO "
            "FROM VALTA_PEC.PESAGEM_DESOSSA PD JOIN VALTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = "
            "PD.ID_ORDEM_PRODUCAO JOIN VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP JOIN "
            "VALTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO WHERE PD.NOME_TERMINAL = "
            ":NOME_TERMINAL AND ((:ID_TABELA_PCP = 0 AND PD.DATA_MOVIMENTO >= :DIA AND PD.DATA_MOVIMENTO < "
            ":DIA_SEGUINTE) OR (:ID_TABELA_PCP > 0 AND T.ID_TABELA_PCP = :ID_TABELA_PCP)) AND T.DATA_ENCERRAMENTO IS "
            "NULL AND LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO ORDER BY PD.DATA_MOVIMENTO DESC"));
    } else {
        q.sql(QStringLiteral(
            "SELECT LP.CODIGO_EMPRESA, LP.ID_LINHA_PRODUCAO, T.ID_TABELA_PCP, LP.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO "
            "FROM VALTA_PCP.LOTE_ENTRADA LE JOIN VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = LE.ID_TABELA_PCP JOIN "
            "VALTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = LE.ID_LINHA_PRODUCAO WHERE LE.NOME_TERMINAL = "
            ":NOME_TERMINAL AND ((:ID_TABELA_PCP = 0 AND LE.DATA_PRODUCAO >= :DIA AND LE.DATA_PRODUCAO < "
            ":DIA_SEGUINTE) OR (:ID_TABELA_PCP > 0 AND T.ID_TABELA_PCP = :ID_TABELA_PCP)) AND T.DATA_ENCERRAMENTO IS "
            "NULL AND LE.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO ORDER BY LE.DATA_PRODUCAO DESC"));
    }
    // Both statements use the same parameter names, so one chain of binds serves either; a
    // parameter renamed in one must be renamed in the other.
    q.bind(QStringLiteral("NOME_TERMINAL"), nomeTerminal)
        .bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp)
        .bind(QStringLiteral("DIA"), Dialect::dayStart(agora))
        .bind(QStringLiteral("DIA_SEGUINTE"), Dialect::nextDayStart(agora))
        .bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao)
        .exec();
    if (!q.next())
        return std::nullopt;
    OPAtiva op{q.value(QStringLiteral("CODIGO_EMPRESA")), q.value(QStringLiteral("ID_LINHA_PRODUCAO")),
               q.value(QStringLiteral("ID_TABELA_PCP")), q.text(QStringLiteral("DESCRICAO_LINHA_PRODUCAO"))};
    q.finish();
    return op;
}

// The record is filled first and the row is written from it, so what is returned matches what was
// bound, except that ids of 0 are stored as null. The insert gives no end time, which is what lets
// ParadaAberta find the stop again. codigoEmpresa serves only to look up the station's name.
RegistroParada InserirParada(TPrograma programa, const OPAtiva& op, const QString& estacaoTrabalho,
                             const QDateTime& inicio, const QString& operador, const QVariant& codigoEmpresa)
{
    RegistroParada r;
    r.idLinhaProducao = op.idLinhaProducao;
    r.idTabelaPcp = op.idTabelaPcp;
    r.descricaoLinhaProducao = op.descricaoLinhaProducao;
    r.estacaoTrabalho = estacaoTrabalho;
    r.dataHoraInicio = inicio;
    r.operador = operador;
    r.origemParada = programa == TPrograma::EntradaProducao ? 0 : 1;
    r.descricaoEstacaoTrabalho = aliasEstacao(estacaoTrabalho, codigoEmpresa);

    TransactionGuard tx;
    // The id is drawn before the insert because the row needs it, and the later updates need it in
    // the returned record.
    r.id = ProximoSequencial(QStringLiteral("VALTA_PCP.SQ_CONTROLE_PARADA_PRODUCAO"));
    Query q;
    q.sql(QStringLiteral("insert into valta_pcp.controle_parada_producao (ID_CONTROLE_PARADA_PRODUCAO, "
                         "ID_LINHA_PRODUCAO, ID_TABELA_PCP, ESTACAO_TRABALHO, DATA_HORA_INICIO, OPERADOR, "
                         "ORIGEM_PARADA) values (:ID_CONTROLE_PARADA_PRODUCAO, :ID_LINHA_PRODUCAO, :ID_TABELA_PCP, "
                         ":ESTACAO_TRABALHO, :DATA_HORA_INICIO, :OPERADOR, :ORIGEM_PARADA)"))
        .bind(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"), r.id)
        .bind(QStringLiteral("ID_LINHA_PRODUCAO"), nuloSeZero(r.idLinhaProducao))
        .bind(QStringLiteral("ID_TABELA_PCP"), nuloSeZero(r.idTabelaPcp))
        .bind(QStringLiteral("ESTACAO_TRABALHO"), r.estacaoTrabalho)
        .bind(QStringLiteral("DATA_HORA_INICIO"), r.dataHoraInicio)
        .bind(QStringLiteral("OPERADOR"), r.operador)
        .bind(QStringLiteral("ORIGEM_PARADA"), r.origemParada)
        .exec();
    tx.commit();
    return r;
}

void AtualizaOperador(RegistroParada& parada, const QString& operador)
{
    TransactionGuard tx;
    Query q;
    q.sql(QStringLiteral("update valta_pcp.controle_parada_producao set OPERADOR = :OPERADOR where "
                         "ID_CONTROLE_PARADA_PRODUCAO = :OLD_ID_CONTROLE_PARADA_PRODUCAO"))
        .bind(QStringLiteral("OPERADOR"), operador)
        .bind(QStringLiteral("OLD_ID_CONTROLE_PARADA_PRODUCAO"), parada.id)
        .exec();
    tx.commit();
    // Changed after the commit, so an exception during the write leaves the caller's record as it
    // was.
    parada.operador = operador;
}

// Operator, end time and reason go in one statement, so a stop closed here has all three. The row
// is chosen by id alone: calling this on a stop that has already ended replaces its end time and
// reason.
void EncerraParada(RegistroParada& parada, const QString& operador, const QDateTime& fim, double idMotivo)
{
    TransactionGuard tx;
    Query q;
    q.sql(QStringLiteral("update valta_pcp.controle_parada_producao set OPERADOR = :OPERADOR, DATA_HORA_FINAL = "
                         ":DATA_HORA_FINAL, ID_CATEGORIA_PARADA_MOTIVO = :ID_CATEGORIA_PARADA_MOTIVO where "
                         "ID_CONTROLE_PARADA_PRODUCAO = :OLD_ID_CONTROLE_PARADA_PRODUCAO"))
        .bind(QStringLiteral("OPERADOR"), operador)
        .bind(QStringLiteral("DATA_HORA_FINAL"), fim)
        .bind(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"), idMotivo)
        .bind(QStringLiteral("OLD_ID_CONTROLE_PARADA_PRODUCAO"), parada.id)
        .exec();
    tx.commit();
    parada.operador = operador;
    parada.dataHoraFinal = fim;
    parada.idCategoriaParadaMotivo = idMotivo;
}

std::vector<ItemParada> Categorias()
{
    std::vector<ItemParada> r;
    Query q;
    q.sql(QStringLiteral("SELECT cp.id_categoria_parada, cp.descricao FROM valta_pcp.categoria_parada cp ORDER BY "
                         "cp.descricao asc"))
        .exec();
    while (q.next())
        r.push_back({q.number(QStringLiteral("id_categoria_parada")), q.text(QStringLiteral("descricao"))});
    return r;
}

// The ids returned are those EncerraParada expects as idMotivo. A category without reasons gives
// an empty list.
std::vector<ItemParada> Motivos(double idCategoriaParada)
{
    std::vector<ItemParada> r;
    Query q;
    q.sql(QStringLiteral("SELECT 0 selecionado, cpm.id_categoria_parada_motivo, cpm.descricao FROM "
                         "valta_pcp.categoria_parada_motivo cpm WHERE cpm.id_categoria_parada = :id_categoria_parada "
                         "ORDER BY cpm.descricao ASC"))
        .bind(QStringLiteral("id_categoria_parada"), idCategoriaParada)
        .exec();
    while (q.next())
        r.push_back({q.number(QStringLiteral("id_categoria_parada_motivo")), q.text(QStringLiteral("descricao"))});
    return r;
}

} // namespace ControleParada
