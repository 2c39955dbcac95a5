/*
 * Serves the production-order board from six queries whose text is fixed at construction. Each
 * opening method closes its query, binds new parameters and opens it again, and the open query
 * then holds the rows its readers use. The static methods instead ask the database directly
 * through short-lived Query objects, so they do not depend on what the board has loaded. Closing
 * an order and finishing a table's entry write inside a transaction and reopen none of the lists,
 * so rows already loaded keep their old situation until abrirOrdens runs again.
 */
#include "weighing/core/QuadroProducao.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"
#include "weighing/core/HistoricoTabelaPcp.h"
#include "weighing/core/LiberacaoLog.h"

namespace
{

// Builds a query without opening it; the parameters are bound later by the method that opens it.
// The text is cut at its line breaks because SQL holds a list of lines, and dono becomes the
// owner.
ConsultaSql* consulta(QObject* dono, const char* nome, const QString& sql)
{
    auto* c = new ConsultaSql(dono);
    c->setObjectName(QLatin1String(nome));
    c->SQL = sql.split(u'\n');
    c->CachedUpdates = false;
    return c;
}

// The suite's company permission is granted for every company here, and its shift filter lets every order through.
const QString kLinha = QStringLiteral(
    "SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.CODIGO_ALMOXARIFADO_PRODUCAO,\n"
    "       L.ID_ENDERECO_ALMOXARIFADO, L.FORMA_ENTRADA_PADRAO, L.CODIGO_FABRICA, L.UTILIZA_RETORNO_MATERIA_PRIMA,\n"
    "       L.TP_MOV_ENTRADA_RETORNO_DES, TM.ESPECIE_RELACIONADA, L.POSSUI_ETAPAS_PRODUCAO,\n"
    "       L.LOCALIZA_OP_SAID_PROD_CODBARRA, L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA, LE.DESCRICAO AS DESCRICAO_ETIQUETA,\n"
    "       LE.ATIVO AS ETIQUETA_ATIVA, L.GERA_MATERIA_PRIMA_PRODUTO, L.EXIBIR_QNTD_PROG_ENT_PROD,\n"
    "       L.PERMITIR_SUBST_MP_ENT_PROD, L.TIPO_PROCESSO, L.BLOQUEIA_MATERIA_PRIMA_VENCIDA\n"
    "  FROM VALTA_PCP.LINHA_PRODUCAO L\n"
    "  JOIN VALTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
    "  JOIN VALTA_PCP.USUARIO_LINHA_PRODUCAO U ON U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO\n"
    "  LEFT JOIN VALTA_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = L.TP_MOV_ENTRADA_RETORNO_DES\n"
    "  LEFT JOIN VALTA_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA\n"
    " WHERE L.TIPO_PROCESSO IN ('D', 'T', 'I', 'M')\n"
    "   AND L.ATIVA = 1\n"
    "   AND U.USUARIO = :USUARIO\n"
    "   AND (:VERSAO_CONTROLE_ESTOQUE = 1 OR (:VERSAO_CONTROLE_ESTOQUE = 2 AND COALESCE(L.FORMA_ENTRADA_PADRAO, 'X') "
    "<> 'M'))\n"
    " ORDER BY L.DESCRICAO");

const QString kLinhaPadrao = QStringLiteral(
    "select l.id_linha_producao from valta_pcp.linha_producao l where l.codigo_empresa = :codigo_empresa AND "
    "l.tipo_processo = 'D'\n"
    "order by l.id_linha_producao");

const QString kParametros =
    QStringLiteral("select controla_producao_terminal, RECLAS_PRODUTOS_ENTR_DESOSSA, LOCALIZA_MATERIA_PRIMA_DESOSSA, "
                   "utiliza_controle_paradas\n"
                   "  from valta_pcp.parametros where codigo_empresa = :codigo_empresa");

// A weighing mode other than 'A', null included, is described as Manual. The steps come in the
// line's own sequence.
const QString kProcesso = QStringLiteral(
    "SELECT LP.ID_LINHA_PRODUCAO_PROCESSO, LP.ID_LINHA_PRODUCAO, P.ID_PROCESSO, P.DESCRICAO AS DESCRICAO_PROCESSO,\n"
    "       LP.SEQUENCIA, LP.PESAGEM_ENTRADA,\n"
    "       CASE WHEN LP.PESAGEM_ENTRADA = 'A' THEN 'Automática' ELSE 'Manual' END AS DESCRICAO_ENTRADA,\n"
    "       LP.PESAGEM_SAIDA,\n"
    "       CASE WHEN LP.PESAGEM_SAIDA = 'A' THEN 'Automática' ELSE 'Manual' END AS DESCRICAO_SAIDA,\n"
    "       LP.AGRUPAR, LP.IMPRIMIR_ETIQUETA\n"
    "  FROM VALTA_PCP.PROCESSO P\n"
    "  JOIN VALTA_PCP.LINHA_PRODUCAO_PROCESSO LP ON P.ID_PROCESSO = LP.ID_PROCESSO\n"
    " WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    " ORDER BY LP.SEQUENCIA");

// The left joins keep a terminal that has no scale item: its row then has ROTINA 'F' and
// ID_PARAMETRO_BALANCA_ITEM 0. COALESCE(PBI.PADRAO, 1) is what lets that row through the
// default-item filter; a plain PADRAO = 1 would drop it, and abrirParametroBalanca would report
// the terminal as having no parameters.
const QString kParametroBalanca = QStringLiteral(
    "SELECT P.*, B.NOME_MODELO_BALANCA, COALESCE(B.ROTINA, 'F') AS ROTINA,\n"
    "       COALESCE(PBI.ID_PARAMETRO_BALANCA_ITEM, 0) AS ID_PARAMETRO_BALANCA_ITEM\n"
    "  FROM VALTA_PCP.PARAMETRO_BALANCA P\n"
    "  LEFT JOIN VALTA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA\n"
    "  LEFT JOIN VALTA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA\n"
    " WHERE COALESCE(PBI.PADRAO, 1) = 1\n"
    "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND P.ESTACAO = :ESTACAO");

// Three levels: the orders of the line and day with their weighings summed, the derived situations, the
// status filter. The product order is taken at the outer level.
const QString kPesagemDesossa = QStringLiteral(
    "SELECT C.* FROM (\n"
    "SELECT B.*,\n"
    "       CASE WHEN B.D_SITUACAO_TABELA_PCP = 'Iniciada' AND B.SITUACAO_HISTORICO NOT IN ('A', 'E')\n"
    "            THEN 'Programada' ELSE B.D_SITUACAO_TABELA_PCP END AS SITUACAO_TABELA_PCP,\n"
    "       CASE WHEN B.D_SITUACAO_TABELA_PCP = 'Programada' AND B.SITUACAO_HISTORICO NOT IN ('A', 'E', 'S')\n"
    "            THEN 'Programada'\n"
    "            WHEN B.SITUACAO_HISTORICO IN ('A', 'E') THEN 'Ativa'\n"
    "            WHEN B.SITUACAO_HISTORICO IS NOT NULL THEN 'Desativada'\n"
    "            ELSE B.D_SITUACAO_TABELA_PCP END AS SITUACAO_OP\n"
    "  FROM (\n"
    "SELECT SUM(CASE WHEN COALESCE(ORDP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG' THEN COALESCE(PESD.PESO, 0)\n"
    "                WHEN PESD.ID_PESAGEM_DESOSSA IS NULL THEN 0 ELSE 1 END) AS PESADAS,\n"
    "       CAST(:ID_LOCAL_PRODUCAO AS INTEGER) AS ID_LOCAL_PRODUCAO,\n"
    "       CASE WHEN P.PRODUCAO_POR_LOCAL = 1\n"
    "            THEN CAST(LP.ID_LOCAL_PRODUCAO AS VARCHAR(20)) || ' - ' || LP.DESCRICAO\n"
    "            ELSE PROC.DESCRICAO END AS DESCRICAO_LOCAL,\n"
    "       ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.DATA, ORDP.DATA_ABATE,\n"
    "       ORDP.QUANTIDADE, ORDP.SITUACAO, ORDP.PLACA, ORDP.CODIGO_UNIDADE_MEDIDA,\n"
    "       ORDP.OBSERVACAO AS OBSERVACAO_ORDEM_PRODUCAO, PROC.DESCRICAO AS DESCRICAO_PROCEDENCIA,\n"
    "       ORDP.ID_TABELA_PCP,\n"
    "       SUBSTR(VS.SITUACAO_TABELA_PCP, 1, 30) AS D_SITUACAO_TABELA_PCP,\n"
    "       SUBSTR(VS.SITUACAO_HISTORICO, 1, 1) AS SITUACAO_HISTORICO,\n"
    "       T.ID_FAMILIA, F.DESCRICAO AS DESC_FAMILIA, T.DESCRICAO AS DESCRICAO_TABELA_PCP, TP.OPERACAO,\n"
    "       (SELECT COUNT(*) FROM VALTA_PCP.ITEM_TABELA_PCP ITP\n"
    "         WHERE ITP.ID_TABELA_PCP = ORDP.ID_TABELA_PCP AND ITP.ID_ORDEM_VENDA IS NOT NULL) AS OP_EXPORTACAO,\n"
    "       PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO, PL.NUMERO_LOTE, PL.DESCRICAO AS DESCRICAO_LOTE,\n"
    "       PL.ID_PARAMETRO_LOTE, T.ORIGEM, CAST(NULL AS INTEGER) AS LOTE_ABATE, PR.FORMA_MOVIMENTACAO,\n"
    "       TP.LOTE_ABATE_ETIQUETA,\n"
    "       CAST(ORDP.ID_TABELA_PCP AS VARCHAR(20)) || ' - ' || COALESCE(T.DESCRICAO, '') AS DESC_QUEBRA,\n"
    "       T.PRIORIDADE, CAST(PR.CODIGO_PRODUTO AS INTEGER) AS ORDEM_PRODUTO\n"
    "  FROM VALTA_PCP.ORDEM_PRODUCAO ORDP\n"
    "  JOIN VALTA_PCP.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA\n"
    "  JOIN VALTA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "  JOIN VALTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO\n"
    "  LEFT JOIN VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "  LEFT JOIN VALTA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA\n"
    "  LEFT JOIN VALTA_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = ORDP.CODIGO_EMPRESA\n"
    "  LEFT JOIN VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN VALTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = ORDP.ID_PARAMETRO_LOTE\n"
    "  LEFT JOIN VALTA_PEC.LOTE_ABATE LO ON LO.ID_LOTE_ABATE = ORDP.ID_LOTE_ABATE\n"
    "  LEFT JOIN VALTA_PEC.PESAGEM_DESOSSA PESD ON PESD.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO\n"
    "  LEFT JOIN VALTA_PCP.LOCAL_PRODUCAO LP ON LP.ID_LOCAL_PRODUCAO = :ID_LOCAL_PRODUCAO\n"
    "  LEFT JOIN VALTA_PCP.V_SITUACAO_TABELA_PCP VS ON VS.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    " WHERE ((L.TIPO_PROCESSO = 'T' AND TP.OPERACAO = 'R') OR (L.TIPO_PROCESSO = 'M' AND TP.OPERACAO IN ('R', 'C'))\n"
    "        OR L.TIPO_PROCESSO <> 'T')\n"
    "   AND COALESCE(PESD.ID_LOCAL_PRODUCAO, :ID_LOCAL_PRODUCAO) = :ID_LOCAL_PRODUCAO\n"
    "   AND TP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "   AND T.DATA_PROGRAMACAO = :DATA_DESOSSA\n"
    "   AND (:ID_PROCESSO = 0 OR COALESCE(ORDP.ID_PROCESSO, 0) = :ID_PROCESSO)\n"
    "   AND (:CONTROLA_PRODUCAO_TERMINAL = 0\n"
    "        OR EXISTS (SELECT 1 FROM VALTA_PCP.ORDEM_PRODUCAO_TERMINAL OPT\n"
    "                     JOIN VALTA_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA\n"
    "                    WHERE OPT.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO AND PB.ESTACAO = :TERMINAL))\n"
    " GROUP BY LP.ID_LOCAL_PRODUCAO, LP.DESCRICAO, P.PRODUCAO_POR_LOCAL, PROC.DESCRICAO, ORDP.ID_ORDEM_PRODUCAO,\n"
    "          ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.DATA, ORDP.DATA_ABATE, ORDP.QUANTIDADE, ORDP.SITUACAO,\n"
    "          ORDP.PLACA, ORDP.CODIGO_UNIDADE_MEDIDA, ORDP.OBSERVACAO, ORDP.ID_TABELA_PCP,\n"
    "          VS.SITUACAO_TABELA_PCP, VS.SITUACAO_HISTORICO, T.ID_FAMILIA, F.DESCRICAO, T.DESCRICAO, TP.OPERACAO,\n"
    "          PR.CODIGO_PRODUTO, PR.DESCRICAO, PL.NUMERO_LOTE, PL.DESCRICAO, PL.ID_PARAMETRO_LOTE, T.ORIGEM,\n"
    "          PR.FORMA_MOVIMENTACAO, TP.LOTE_ABATE_ETIQUETA, T.PRIORIDADE\n"
    "       ) B\n"
    "       ) C\n"
    " WHERE (:FILTRA_SITUACAO = 0 OR (:FILTRA_SITUACAO = 1 AND C.SITUACAO_OP IN (:PROGRAMADA, :ATIVA, :DESATIVADA)))\n"
    " ORDER BY C.PRIORIDADE, C.ID_TABELA_PCP, C.ORDEM_PRODUTO");

} // namespace

// The order of the tests decides: 'A' is grey whatever the other arguments say, and a situation
// other than 'P' leaves before the yield setting is looked at. A null utilizaRendimento converts
// to 0 and so counts as no yield regime. Under the regime, a 'P' order whose table is neither
// "Programada" nor "Iniciada" keeps the default colour.
CorOrdem corOrdem(const QString& situacao, const QString& situacaoTabelaPcp, const QVariant& utilizaRendimento)
{
    if (situacao == QLatin1String("A"))
        return CorOrdem::Cinza;
    if (situacao != QLatin1String("P"))
        return CorOrdem::Padrao;
    if (utilizaRendimento.toDouble() == 0)
        return CorOrdem::Preto;
    if (situacaoTabelaPcp == QLatin1String("Programada"))
        return CorOrdem::Preto;
    if (situacaoTabelaPcp == QLatin1String("Iniciada"))
        return CorOrdem::Verde;
    return CorOrdem::Padrao;
}

// Creates the queries as children of the board, so they are destroyed with it. None is opened
// here; each has no rows until its opening method is called.
QuadroProducao::QuadroProducao(QObject* parent) : QObject(parent)
{
    Q_Linha = consulta(this, "Q_Linha", kLinha);
    Q_LinhaPadrao = consulta(this, "Q_LinhaPadrao", kLinhaPadrao);
    Q_Parametros = consulta(this, "Q_Parametros", kParametros);
    Q_Processo = consulta(this, "Q_Processo", kProcesso);
    Q_Parametro_Balanca = consulta(this, "Q_Parametro_Balanca", kParametroBalanca);
    Q_PesagemDesossa = consulta(this, "Q_PesagemDesossa", kPesagemDesossa);
}

// Version 1 lists every entry form, and version 2 leaves out lines whose FORMA_ENTRADA_PADRAO is
// 'M', while a line with none stays in through the COALESCE to 'X'. Another version, or a null one
// that converts to 0, lists nothing. The user name is trimmed but compared with its case as given,
// unlike in LerLocalProducaoUsuario.
void QuadroProducao::abrirLinhas(const QVariant& versaoControleEstoque, const QString& usuario)
{
    Q_Linha->close();
    Q_Linha->setParam(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"), versaoControleEstoque.toInt());
    Q_Linha->setParam(QStringLiteral("USUARIO"), usuario.trimmed());
    Q_Linha->abrir();
}

// Leaves Q_LinhaPadrao open on the row it answered from.
QVariant QuadroProducao::linhaPadrao(const QVariant& codigoEmpresa)
{
    Q_LinhaPadrao->close();
    Q_LinhaPadrao->setParam(QStringLiteral("codigo_empresa"), codigoEmpresa.toInt());
    Q_LinhaPadrao->abrir();
    return Q_LinhaPadrao->isEmpty() ? QVariant() : Q_LinhaPadrao->value(QStringLiteral("ID_LINHA_PRODUCAO"));
}

void QuadroProducao::abrirParametros(const QVariant& codigoEmpresa)
{
    Q_Parametros->close();
    Q_Parametros->setParam(QStringLiteral("codigo_empresa"), codigoEmpresa.toInt());
    Q_Parametros->abrir();
}

void QuadroProducao::abrirProcessos(const QVariant& idLinhaProducao)
{
    Q_Processo->close();
    Q_Processo->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao.toDouble());
    Q_Processo->abrir();
}

// Lists the orders of one line and day with what has been weighed at one place. PESADAS depends on
// the order's unit: three weighings of 10 kg give 30 for 'KG' and 3 for another unit, a null unit
// counting as 'UN'. An order without weighings stays in the list with 0, because both the join and
// the place test allow for a missing weighing row.
void QuadroProducao::abrirOrdens(const FiltroOrdens& f)
{
    // The IN list has three fixed slots, so an unchecked situation still needs a value: 'X' fills
    // its slot. With only ativa checked the list becomes ('X', 'Ativa', 'X').
    const auto situacao = [&](bool marcado, const char* texto) {
        return marcado ? QString::fromUtf8(texto) : QStringLiteral("X");
    };
    ConsultaSql* q = Q_PesagemDesossa;
    q->close();
    q->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), f.idLinhaProducao);
    // The day is bound as midnight and compared by equality with DATA_PROGRAMACAO, so the
    // programmed date has to be stored without a time of day.
    q->setParam(QStringLiteral("DATA_DESOSSA"), QDateTime(f.data, QTime(0, 0)));
    // Used twice over: it picks the place shown in the row and limits the weighings that are
    // summed. A weighing recorded without a place counts for whichever place is asked for.
    q->setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), f.idLocalProducao);
    q->setParam(QStringLiteral("TERMINAL"), f.terminal);
    // With 0 the terminal is ignored. Otherwise an order is listed only when
    // ORDEM_PRODUCAO_TERMINAL ties it to a scale parameter row whose ESTACAO equals TERMINAL.
    q->setParam(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), f.controlaProducaoTerminal);
    // Zero stands for every process; another value keeps only the orders of that process, and
    // orders with none drop out.
    q->setParam(QStringLiteral("ID_PROCESSO"), f.idProcesso);
    // The filter works on the derived SITUACAO_OP, not on the order's own SITUACAO. History 'A' or
    // 'E' gives 'Ativa', even when the view says 'Programada'. With history 'S' the result is
    // 'Desativada', whether the view says 'Programada' or 'Iniciada'. Without history the view's
    // text stands, since comparisons with null are not true in a CASE and the ELSE is reached.
    q->setParam(QStringLiteral("FILTRA_SITUACAO"), f.filtraSituacao ? 1 : 0);
    q->setParam(QStringLiteral("PROGRAMADA"), situacao(f.filtraSituacao && f.programada, "Programada"));
    q->setParam(QStringLiteral("ATIVA"), situacao(f.filtraSituacao && f.ativa, "Ativa"));
    q->setParam(QStringLiteral("DESATIVADA"), situacao(f.filtraSituacao && f.desativada, "Desativada"));
    q->abrir();
}

// True says only that a parameter row exists, not that a scale is linked to it: the scale columns
// may hold the query's fallbacks.
bool QuadroProducao::abrirParametroBalanca(const QVariant& codigoEmpresa, const QString& estacao)
{
    Q_Parametro_Balanca->close();
    Q_Parametro_Balanca->setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa.toInt());
    Q_Parametro_Balanca->setParam(QStringLiteral("ESTACAO"), estacao);
    Q_Parametro_Balanca->abrir();
    return !Q_Parametro_Balanca->isEmpty();
}

// A failed read is swallowed and answers false, the same as a setting other than 1, so the caller
// cannot tell them apart.
bool QuadroProducao::LerProducaoPorLocal(const QVariant& codigoEmpresa)
{
    try {
        Query q;
        q.sql(QStringLiteral("SELECT COALESCE(p.producao_por_local, 0) producao_por_local FROM valta_pcp.parametros p "
                             "WHERE p.codigo_empresa = :codigo_empresa"))
            .bind(QStringLiteral("codigo_empresa"), codigoEmpresa.toInt());
        return q.scalar().toInt() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

// The place hangs on the company's parameter row, so the same user may have different places in
// different companies. Names are compared without regard to case.
int QuadroProducao::LerLocalProducaoUsuario(const QVariant& codigoEmpresa, const QString& usuario)
{
    try {
        Query q;
        q.sql(QStringLiteral("SELECT t.id_local_producao FROM valta_pcp.parametros p JOIN "
                             "valta_pcp.local_producao_usuario t ON p.Id_Parametros = t.id_parametros WHERE "
                             "p.codigo_empresa = :codigo_empresa AND UPPER(t.usuario) = UPPER(:USUARIO)"))
            .bind(QStringLiteral("codigo_empresa"), codigoEmpresa.toInt())
            .bind(QStringLiteral("USUARIO"), usuario);
        const QVariant v = q.scalar();
        return v.isNull() ? -1 : v.toInt();
    } catch (const std::exception&) {
        return -1;
    }
}

QuadroProducao::Encerramento QuadroProducao::encerrarOrdem(double idOrdemProducao, const QString& usuario,
                                                           const QDateTime& agora, const QString& usuarioLiberacao)
{
    // Opened before the situation is read, so that the check, the log row and the update belong to
    // one unit.
    TransactionGuard tx;
    Query atual;
    atual
        .sql(QStringLiteral("SELECT SITUACAO FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = "
                            ":ID_ORDEM_PRODUCAO"))
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    const QString situacao = atual.scalar().toString();
    // Leaves before the log is written, so a repeated close adds no second log row and never
    // reaches the commit.
    if (situacao == QLatin1String("A"))
        return Encerramento::JaEncerrada;

    LogLiberacao log;
    log.idPesagemDesossa = 0;
    log.data = agora;
    log.usuario = usuario;
    // Keeps the situation read above, which the update below overwrites: an order in 'P' logs
    // "ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ".
    log.descricao = QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: ") + situacao + QStringLiteral(" ");
    log.liberacao = 0;
    log.idOrdemProducao = idOrdemProducao;
    log.usuarioLiberacao = usuarioLiberacao;
    GravaLogLiberacao(Database::dataBase(), log);
    Query encerra;
    encerra
        .sql(QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET SITUACAO = :SITUACAO WHERE ID_ORDEM_PRODUCAO = "
                            ":ID_ORDEM_PRODUCAO"))
        .bind(QStringLiteral("SITUACAO"), QStringLiteral("A"))
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao)
        .exec();
    // Reached only when both writes went through; an exception from either one skips it.
    tx.commit();
    return Encerramento::Encerrada;
}

// Matches the list's SITUACAO_TABELA_PCP column, not SITUACAO_OP, and the two CASE expressions
// must change together. A table the view calls 'Iniciada' with history 'S' is answered as
// 'Programada', with 'A' or 'E' it stays 'Iniciada', and with no history it also stays 'Iniciada'
// because the NOT IN test on null is not true.
QString QuadroProducao::ConferirSituacaoOP(double idTabelaPcp)
{
    Query q;
    q.sql(QStringLiteral("SELECT CASE WHEN (TMP.D_SITUACAO_TABELA_PCP = 'Iniciada') AND (NOT "
                         "TMP.SITUACAO_HISTORICO IN ('A', 'E'))     "))
        .add(QStringLiteral("             THEN 'Programada' ELSE TMP.D_SITUACAO_TABELA_PCP END SITUACAO_TABELA_PCP "))
        .add(QStringLiteral("  FROM (                                                                      "))
        .add(QStringLiteral("        SELECT SUBSTR(V.SITUACAO_TABELA_PCP, 1, 30) D_SITUACAO_TABELA_PCP ,           "))
        .add(QStringLiteral("               SUBSTR(V.SITUACAO_HISTORICO, 1, 1) SITUACAO_HISTORICO                  "))
        .add(QStringLiteral("          FROM VALTA_PCP.V_SITUACAO_TABELA_PCP V                              "))
        .add(QStringLiteral("         WHERE V.ID_TABELA_PCP = :ID_TABELA_PCP ) TMP                         "))
        .bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    return q.scalar().toString();
}

void QuadroProducao::FinalizarEntradaOP(double idTabelaPcp, const QString& motivoParada, const QString& usuario,
                                        const QDateTime& agora)
{
    TransactionGuard tx;
    // The time comes from the caller, as in encerrarOrdem, and an exception here leaves the commit
    // below unreached.
    HistoricoTabelaPcp::ativaDesativa(idTabelaPcp, motivoParada, u'E', usuario, agora);
    tx.commit();
}
