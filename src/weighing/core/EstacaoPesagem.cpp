/*
 * Holds the read side of the weighing station: every statement built here is a SELECT. The
 * constructor creates the long-lived ConsultaSql members with their names and, where the text is
 * fixed, their SQL; each abrir... method then closes its query, binds the current filter and opens
 * it again. The remaining methods run a one-shot Query and hand back a plain value or struct, or
 * only build a statement and its parameters for the caller to run. Nearly all keys pass through
 * numero(), so an empty key reaches the engine as NULL and an equality on it matches no row.
 * Statements that need rounding or the server clock are put together from the current dialect just
 * before opening.
 */
#include "weighing/core/EstacaoPesagem.h"

#include "platform/Database.h"
#include "platform/Query.h"

#include <QDateTime>

namespace
{

// Creates a named query that belongs to `dono`. Without `sql` it starts with no statement, as
// Q_Parametros and Q_Total do, and the SQL must be assigned before the first abrir().
ConsultaSql* consulta(QObject* dono, const char* nome, const QString& sql = {})
{
    auto* c = new ConsultaSql(dono);
    c->setObjectName(QLatin1String(nome));
    c->SQL = sql.split(u'\n');
    c->CachedUpdates = false;
    return c;
}

// Asked for at each use instead of being kept, because the SQL built from it has to suit the
// engine of the current connection.
const Dialect& dialeto()
{
    return Database::dataBase().dialect();
}

// Null, empty text and text of blanks alone all count as empty. Zero does not: its text is "0", so
// a key of 0 is bound as 0 and not as NULL.
bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// Keys and numbers travel as whole numbers (a null stays a typed null, so the engine sees NULL, not text).
QVariant numero(const QVariant& v)
{
    // An empty value must not become 0, because several statements give 0 the meaning "no filter".
    if (vazio(v))
        return QVariant(QMetaType::fromType<qlonglong>());
    // Parsed as a floating value so that text such as "15.0" is still accepted as a key. Text that
    // is no number, such as "abc", becomes a null in the same way as an empty value.
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        return QVariant(QMetaType::fromType<qlonglong>());
    // The cast drops the fraction without rounding: "12.7" gives 12 and "-3.9" gives -3.
    return QVariant(qlonglong(d));
}

// The date at midnight. The statements compare DATA_PROGRAMACAO with it by plain equality, so they
// find tables whose programmed date is stored with a midnight time.
QVariant dia(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// The orders of the line and day that the station may weigh, with the board's derived situation: only tables
// started by production control whose history is active (A) or entry-only (E).
const QString kOrdemProducao = QStringLiteral(
    "SELECT ORDP.*,\n"
    "       SUBSTR('OP: ' || CAST(ORDP.ID_TABELA_PCP AS VARCHAR(20)) || ' - ' ||\n"
    "              CASE WHEN PR.SEQUENCIAL_PRODUTO IS NULL THEN COALESCE(T.DESCRICAO, '')\n"
    "                   ELSE PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO END, 1, 200) AS DESCRICAO_OP,\n"
    "       PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO, PR.FORMA_MOVIMENTACAO, T.OPERACAO, T.ORIGEM,\n"
    "       T.ID_FAMILIA, F.DESCRICAO AS DESC_FAMILIA, PL.NUMERO_LOTE, PL.DESCRICAO AS DESCRICAO_LOTE\n"
    "  FROM VALTA_PCP.ORDEM_PRODUCAO ORDP\n"
    "  JOIN VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "  JOIN VALTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    "  JOIN VALTA_PCP.V_SITUACAO_TABELA_PCP VS ON VS.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "  LEFT JOIN VALTA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA\n"
    "  LEFT JOIN VALTA_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = ORDP.CODIGO_EMPRESA\n"
    "  LEFT JOIN VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN VALTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = ORDP.ID_PARAMETRO_LOTE\n"
    " WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "   AND T.DATA_PROGRAMACAO = :DATA_DESOSSA\n"
    "   AND ((L.TIPO_PROCESSO = 'T' AND T.OPERACAO = 'R') OR L.TIPO_PROCESSO <> 'T')\n"
    "   AND VS.SITUACAO_TABELA_PCP = 'Iniciada' AND VS.SITUACAO_HISTORICO IN ('A', 'E')\n"
    "   AND (:ID_PROCESSO = 0 OR COALESCE(ORDP.ID_PROCESSO, 0) = :ID_PROCESSO)\n"
    "   AND (:CONTROLA_PRODUCAO_TERMINAL = 0\n"
    "        OR EXISTS (SELECT 1 FROM VALTA_PCP.ORDEM_PRODUCAO_TERMINAL OPT\n"
    "                     JOIN VALTA_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA\n"
    "                    WHERE OPT.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO AND PB.ESTACAO = :TERMINAL))\n"
    " ORDER BY ORDP.ID_ORDEM_PRODUCAO");

// The station's scale items with their connection key (the port, or IP ":" IP port without one). The selector's
// INDICE and the connection list are both ordered by (no port, key), so they address the same objects.
const QString kItensBalanca = QStringLiteral(
    "SELECT PBI.DESCRICAO, PBI.ID_BALANCA, PBI.ID_PARAMETRO_BALANCA_ITEM, PBI.PORTA, PBI.ID_PARAMETRO_BALANCA,\n"
    "       PBI.PADRAO,\n"
    "       CASE WHEN COALESCE(TRIM(PBI.PORTA), '') = '' THEN 1 ELSE 0 END AS SEM_PORTA,\n"
    "       CASE WHEN COALESCE(TRIM(PBI.PORTA), '') = ''\n"
    "            THEN COALESCE(PBI.IP, '') || ':' || COALESCE(CAST(PBI.IP_PORTA AS VARCHAR(10)), '')\n"
    "            ELSE PBI.PORTA END AS CHAVE\n"
    "  FROM VALTA_PCP.PARAMETRO_BALANCA P\n"
    "  JOIN VALTA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND P.ESTACAO = :ESTACAO");

// INDICE is counted from 0 over the distinct keys, so items that share a connection share the
// number. With items on COM1, COM1, COM2 and one without a port, the indexes are 0, 0, 1 and 2.
// The rows themselves come with the default item first, so a row's position is not its INDICE. The
// text is joined during static initialisation, which runs in order of definition: kItensBalanca
// has to stay above it.
const QString kBalanca =
    QStringLiteral("SELECT K.DESCRICAO, K.ID_BALANCA, K.ID_PARAMETRO_BALANCA_ITEM, K.PORTA, "
                   "K.ID_PARAMETRO_BALANCA,\n"
                   "       DENSE_RANK() OVER (ORDER BY K.SEM_PORTA, K.CHAVE) - 1 AS INDICE, K.PADRAO\n"
                   "  FROM (\n") +
    kItensBalanca +
    QStringLiteral("\n       ) K\n"
                   " ORDER BY COALESCE(K.PADRAO, 0) DESC, K.ID_PARAMETRO_BALANCA_ITEM");

// One row per distinct key, where the lowest item id stands for the items that share it. GROUP BY
// and ORDER BY use the same pair as the DENSE_RANK in kBalanca; changing one without the other
// would make INDICE point to a different connection.
const QString kChavesBalanca = QStringLiteral("SELECT K.CHAVE, MIN(K.ID_PARAMETRO_BALANCA_ITEM) AS ID_ITEM\n"
                                              "  FROM (\n") +
                               kItensBalanca +
                               QStringLiteral("\n       ) K\n"
                                              " GROUP BY K.SEM_PORTA, K.CHAVE\n"
                                              " ORDER BY K.SEM_PORTA, K.CHAVE");

// The left join keeps the company's row when no return warehouse is configured; the warehouse
// columns are then null.
const QString kParametrosVendas =
    QStringLiteral("SELECT PV.CODIGO_ALMOXARIFADO_DEVOLUCAO AS ALMOXARIFADO_DEVOLUCAO, A.DESCRICAO, A.DEVOLUCAO\n"
                   "  FROM VALTA_VEN.PARAMETROS PV\n"
                   "  LEFT JOIN VALTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = PV.CODIGO_ALMOXARIFADO_DEVOLUCAO\n"
                   " WHERE PV.CODIGO_EMPRESA = :CODIGO_EMPRESA");

// The inner join gives a row only when the company has both its label number parameters and its
// own record; otherwise the query opens empty.
const QString kParametroNumeroEtiqueta =
    QStringLiteral("SELECT PNE.CODIGO_EMPRESA, PNE.FORMATO_NUMERO_CAIXA, PNE.IMPRIME_EMPRESA, E.SIF\n"
                   "  FROM VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA PNE\n"
                   "  JOIN VALTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PNE.CODIGO_EMPRESA\n"
                   " WHERE PNE.CODIGO_EMPRESA = :CODIGO_EMPRESA");

// The line leads to its production warehouse and that to the addresses. A line without a
// production warehouse yields no address. The id at the end keeps the order stable among addresses
// with equal BUSCA.
const QString kEnderecamento =
    QStringLiteral("SELECT E.ID_ENDERECO_ALMOXARIFADO, E.DESCRICAO\n"
                   "  FROM VALTA_MAT.ENDERECO_ALMOXARIFADO E\n"
                   "  JOIN VALTA_PCP.LINHA_PRODUCAO L ON L.CODIGO_ALMOXARIFADO_PRODUCAO = E.CODIGO_ALMOXARIFADO\n"
                   " WHERE L.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
                   " ORDER BY E.BUSCA, E.ID_ENDERECO_ALMOXARIFADO");

// The user name is compared whole: a LIKE would let "_" and "%" in a login match another employee's rights.
const QString kFuncionario = QStringLiteral(
    "/*PRG #5107*/\n"
    "SELECT F.PERMITE_PESAGEM_DESOSSA_MANUAL, F.PERMITIR_PESAGEM_DESOSSA_AUT, F.PESAGEM_DESOSSA_MANUAL,\n"
    "       F.PESAGEM_DESOSSA_LEITOR\n"
    "  FROM VALTA_RH.FUNCIONARIO F\n"
    " WHERE F.USERNAME = :USUARIO");

// Lots of the company that the user may use; RESTRINGE_FAMILIA = 1 keeps only the family's lots.
const QString kLotesPermitidos =
    QStringLiteral("  FROM VALTA_PCP.PARAMETRO_LOTE PL\n"
                   " WHERE PL.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                   "   AND EXISTS (SELECT 1 FROM VALTA_PCP.PARAMETRO_LOTE_USUARIO PLU\n"
                   "                WHERE PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE AND PLU.USUARIO = :USUARIO)\n"
                   "   AND (:RESTRINGE_FAMILIA = 0\n"
                   "        OR EXISTS (SELECT 1 FROM VALTA_PCP.FAMILIA_LOTE FL\n"
                   "                    WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE AND FL.ID_FAMILIA = "
                   ":ID_FAMILIA))\n");

// kLotesPermitidos starts at its FROM, so it completes the inner SELECT 1 opened here. A species
// is listed once, however many lots accept it, as soon as one permitted lot is linked to it in
// PARAMETRO_LOTE_ESPECIE; lots without such a link add no species.
const QString kEspecie = QStringLiteral("SELECT E.ID_ESPECIE_GADO, E.DESCRICAO\n"
                                        "  FROM VALTA_PEC.ESPECIE_GADO E\n"
                                        " WHERE EXISTS (SELECT 1\n") +
                         kLotesPermitidos +
                         QStringLiteral("   AND EXISTS (SELECT 1 FROM VALTA_PCP.PARAMETRO_LOTE_ESPECIE PLE\n"
                                        "                WHERE PLE.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
                                        "                  AND PLE.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO))\n"
                                        " ORDER BY E.DESCRICAO, E.ID_ESPECIE_GADO");

// Starts with AND and relies on the alias PL, so it can only follow kLotesPermitidos, whose WHERE
// is already open.
const QString kEspeciesDoLote = QStringLiteral("   AND EXISTS (SELECT 1 FROM VALTA_PCP.PARAMETRO_LOTE_ESPECIE PLE\n"
                                               "                WHERE PLE.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
                                               "                  AND PLE.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)\n");

// With FILTRA_LOTE = 0 the lot number is ignored, though its parameter still exists in the text
// and must be bound. The same permission fragment serves this list, the species list and the lot
// search, so a change to it reaches all three.
const QString kLote = QStringLiteral("SELECT PL.ID_PARAMETRO_LOTE, PL.NUMERO_LOTE, PL.DESCRICAO\n") + kLotesPermitidos +
                      kEspeciesDoLote +
                      QStringLiteral("   AND (:FILTRA_LOTE = 0 OR PL.NUMERO_LOTE = :NUMERO_LOTE)\n"
                                     " ORDER BY PL.NUMERO_LOTE, PL.ID_PARAMETRO_LOTE");

// The left joins keep a weighing in the grid even when its species, lot, product or container is
// not filled in. A null FORMA_ENTRADA is shown as 'B'; a letter outside B, M, L and A gets no
// description. The casts give the bound descriptions a definite text type inside the CASE.
const QString kPrincipal = QStringLiteral(
    "SELECT PD.ID_PESAGEM_DESOSSA, PD.NUMERO, PD.PESO, E.DESCRICAO AS DESCRICAO_ESPECIE, PL.NUMERO_LOTE,\n"
    "       PL.DESCRICAO AS DESCRICAO_LOTE, PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO,\n"
    "       TG.SIGLA AS SIGLA_TIPIFICACAO, QC.DESCRICAO AS DESCRICAO_QUALIDADE, PD.USUARIO, PD.DATA_MOVIMENTO,\n"
    "       COALESCE(PD.FORMA_ENTRADA, 'B') AS FORMA_ENTRADA,\n"
    "       CASE COALESCE(PD.FORMA_ENTRADA, 'B') WHEN 'B' THEN CAST(:DESC_B AS VARCHAR(30))\n"
    "            WHEN 'M' THEN CAST(:DESC_M AS VARCHAR(30)) WHEN 'L' THEN CAST(:DESC_L AS VARCHAR(30))\n"
    "            WHEN 'A' THEN CAST(:DESC_A AS VARCHAR(30)) END AS DESCRICAO_FORMA_ENTRADA,\n"
    "       PD.ETIQUETA_RASTREABILIDADE, RI.DESCRICAO AS DESCRICAO_RECIPIENTE, PD.PESO_RECIPIENTE, PD.QTDE_VARA,\n"
    "       PD.TARA_TOTAL_VARA, PD.TARA_BALANCIM\n"
    "  FROM VALTA_PEC.PESAGEM_DESOSSA PD\n"
    "  LEFT JOIN VALTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = PD.ID_ESPECIE_GADO\n"
    "  LEFT JOIN VALTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = PD.ID_PARAMETRO_LOTE\n"
    "  LEFT JOIN VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN VALTA_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = PD.ID_TIPIFICACAO_GADO\n"
    "  LEFT JOIN VALTA_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = PD.ID_QUALIDADE_CARCACA\n"
    "  LEFT JOIN VALTA_PCP.RECIPIENTE_INDUSTRIAL RI ON RI.ID_RECIPIENTE_INDUSTRIAL = PD.ID_RECIPIENTE_INDUSTRIAL\n"
    " WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO\n"
    "   AND (:ID_LOCAL_PRODUCAO = 0 OR PD.ID_LOCAL_PRODUCAO = :ID_LOCAL_PRODUCAO)\n"
    " ORDER BY PD.NUMERO DESC, PD.ID_PESAGEM_DESOSSA DESC");

// One section of the totals: registered boxes and kilograms, units and kilograms to produce (units for KG orders
// are the quantity over the product's gross weight, kilograms for other units the quantity times it) and the
// remainder. %1 is the section's suffix, %2 its condition on the orders O, their tables T and lines L.
QString secaoTotal(const Dialect& d, const QString& sufixo, const QString& condicao)
{
    // Shared by both halves of the section, so that the registered and the planned figures cover
    // the same orders. They are summed apart because joining weighings to orders repeats the
    // order: 100 units with 3 boxes registered would otherwise count as 300 to produce.
    const QString base =
        QStringLiteral("  FROM VALTA_PCP.ORDEM_PRODUCAO O\n"
                       "  JOIN VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP\n"
                       "  JOIN VALTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
                       "  LEFT JOIN VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO\n");
    // An order without a unit of measure is taken as units, not kilograms.
    const QString kg = QStringLiteral("COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG'");
    // A KG order of 500 for a product of 20 kg gross counts as 25 units. The factor 1.0 avoids
    // integer division, and NULLIF turns a gross weight of zero into null, so SUM leaves that
    // order out instead of failing on a division by zero.
    const QString unidades = QStringLiteral("SUM(CASE WHEN %1 THEN O.QUANTIDADE * 1.0 / NULLIF(PR.PESO_BRUTO, 0) "
                                            "ELSE O.QUANTIDADE * 1.0 END)")
                                 .arg(kg);
    // The reverse conversion: 25 units of a 20 kg product count as 500 kg, while a KG order enters
    // with its quantity as it stands. Without a gross weight, an order in units adds nothing to
    // the kilograms.
    const QString quilos =
        QStringLiteral("SUM(CASE WHEN %1 THEN O.QUANTIDADE * 1.0 ELSE O.QUANTIDADE * PR.PESO_BRUTO END)").arg(kg);
    const QString s = sufixo;
    // Both subselects are aggregates without GROUP BY, so each returns exactly one row even when
    // no order matches, and their cross join is one row too. COALESCE turns the empty sums into 0,
    // which lets the balances be calculated without nulls. The suffix goes into the aliases R and
    // P as well as the column names, which keeps the sections apart in the joined statement.
    return QStringLiteral("(SELECT COUNT(PD.ID_PESAGEM_DESOSSA) AS QTDE_%1, COALESCE(SUM(PD.PESO), 0) AS PESO_%1\n")
               .arg(s) +
           base +
           QStringLiteral("  JOIN VALTA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO\n"
                          " WHERE ") +
           condicao + QStringLiteral(") R%1\n").arg(s) + QStringLiteral(" CROSS JOIN (SELECT ") +
           d.round(QStringLiteral("COALESCE(%1, 0)").arg(unidades), 3) +
           QStringLiteral(" AS PRODUZIR_QTDE_%1, ").arg(s) + d.round(QStringLiteral("COALESCE(%1, 0)").arg(quilos), 3) +
           QStringLiteral(" AS PRODUZIR_PESO_%1\n").arg(s) + base + QStringLiteral(" WHERE ") + condicao +
           QStringLiteral(") P%1\n").arg(s);
}

// Builds one statement whose single row carries the figures of three sections, told apart by the
// suffix of their columns, such as QTDE_OP, PESO_PRODUTO and SALDO_PESO_DIA.
QString sqlTotal(const Dialect& d)
{
    // Each entry is a column suffix and the condition on its orders. OP keeps tables without an
    // origin, since null is read as a blank, while DIA demands origin 'P' and so drops them.
    // PRODUTO also counts the main product, but only when the line permits raw material
    // substitution. A TIPO_LINHA of 'I' empties DIA, whose figures then come out as 0. A new entry
    // needs a suffix of its own that is valid within an SQL name.
    const QString secoes[][2] = {
        {QStringLiteral("OP"), QStringLiteral("O.ID_TABELA_PCP = :ID_TABELA_PCP AND COALESCE(T.ORIGEM, ' ') <> 'I'")},
        {QStringLiteral("PRODUTO"),
         QStringLiteral("O.ID_TABELA_PCP = :ID_TABELA_PCP AND (PR.CODIGO_PRODUTO = :CODIGO_PRODUTO OR "
                        "(L.PERMITIR_SUBST_MP_ENT_PROD = 1 AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO_PRINCIPAL))")},
        {QStringLiteral("DIA"),
         QStringLiteral("T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND T.DATA_PROGRAMACAO = :DATA_PRODUCAO AND "
                        "T.ORIGEM = 'P' AND COALESCE(:TIPO_LINHA, ' ') <> 'I'")},
    };
    QStringList colunas;
    QString de;
    for (const auto& s : secoes) {
        const QString x = s[0];
        // One arg() call replaces each %1, so for "OP" this yields ROP.QTDE_OP and
        // POP.PRODUZIR_QTDE_OP, matching the aliases set in secaoTotal(). The balance is planned
        // minus registered: 100 to produce with 40 registered leaves 60, and 105 registered gives
        // -5, as nothing clips it at zero.
        colunas << QStringLiteral("R%1.QTDE_%1, R%1.PESO_%1, P%1.PRODUZIR_QTDE_%1, P%1.PRODUZIR_PESO_%1").arg(x)
                << QStringLiteral("%1 AS SALDO_QTDE_%2")
                       .arg(d.round(QStringLiteral("P%1.PRODUZIR_QTDE_%1 - R%1.QTDE_%1").arg(x), 3), x)
                << QStringLiteral("%1 AS SALDO_PESO_%2")
                       .arg(d.round(QStringLiteral("P%1.PRODUZIR_PESO_%1 - R%1.PESO_%1").arg(x), 3), x);
        // The first section opens the FROM and the others are cross joined to it. This stays at
        // one row only because each section returns exactly one.
        de += (de.isEmpty() ? QStringLiteral("  FROM ") : QStringLiteral(" CROSS JOIN ")) + secaoTotal(d, x, s[1]);
    }
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(",\n       ")) + u'\n' + de;
}

// The clock is read by the same SELECT as the parameters, so DATA_ATUAL is the database's time and
// not the station's. It comes with the company's row: a company without parameters gets no date
// either. The left join keeps the row when no quartering movement type is set.
QString sqlParametros(const Dialect& d)
{
    return QStringLiteral(
               "SELECT P.HORA_INICIO_DIA, P.LIMITE_PESO_MINIMO, P.LIMITE_PESO_MAXIMO, P.PECAS_MAXIMA_GANCHEIRA,\n"
               "       P.TIPO_MOV_QUARTEIO_ENTRADA, P.ESPECIE_RELACIONADA_QUARTEIO, P.UTILIZA_QUEBRA_FRIO_DESOSSA,\n"
               "       P.DATA_ABATE_MERCADO_DESTINO, P.EXIGE_PRODUTO_MATERIA_PRIMA_OP, "
               "P.RECLAS_PRODUTOS_ENTR_DESOSSA,\n"
               "       TM.ESPECIE_RELACIONADA, (") +
           d.serverClockSql() +
           QStringLiteral(") AS DATA_ATUAL\n"
                          "  FROM VALTA_PCP.PARAMETROS P\n"
                          "  LEFT JOIN VALTA_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = "
                          "P.TIPO_MOV_QUARTEIO_ENTRADA\n"
                          " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// Branches of the product search statement: each lists the eight columns of a product P.
const QString kColunasProduto =
    QStringLiteral("P.FORMA_MOVIMENTACAO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO, P.TARA_CARRETILHA, "
                   "P.TARA_GANCHEIRA, P.APURACAO_QUANTIDADE_EXPEDIDA, P.TARA_BALANCIM");
// Has no WHERE: each branch adds its own. The conditions below refer to the alias P, and UNION ALL
// needs the same columns in the same order from each branch, so columns are changed in
// kColunasProduto and then in sqlBuscaProduto() and produtoDe() as well.
const QString kDeProduto = QStringLiteral("SELECT ") + kColunasProduto + QStringLiteral(" FROM VALTA_VEN.PRODUTO P");
// Tested with EXISTS and not with a join, so a product with several orders on the same table still
// comes once.
const QString kProdutoDeOrdem =
    QStringLiteral("EXISTS (SELECT 1 FROM VALTA_PCP.ORDEM_PRODUCAO OP WHERE OP.SEQUENCIAL_PRODUTO = "
                   "P.SEQUENCIAL_PRODUTO AND OP.ID_TABELA_PCP = :ID_TABELA_PCP)");
// Membership of a family goes through the product's material code, so products made of the same
// material belong to it together.
const QString kMaterialDaFamilia =
    QStringLiteral("EXISTS (SELECT 1 FROM VALTA_PCP.FAMILIA_MATERIA_PRIMA F WHERE F.ID_FAMILIA = :ID_FAMILIA AND "
                   "F.CODIGO_MATERIAL = P.CODIGO_MATERIAL)");

// Accepts the products of all the table's orders, whichever order is selected at the station.
QString ramoOrdens()
{
    return kDeProduto + QStringLiteral(" WHERE ") + kProdutoDeOrdem;
}

// Accepts a product made of exactly one component when that component has an order on the table.
// If B is ordered and A consists only of B, A is accepted; if A consists of B and C, the count is
// 2 and A is left out. Products flagged with ROMANEIO_COMPOSICAO are left out too.
QString ramoComposicao()
{
    return kDeProduto +
           QStringLiteral(" WHERE P.ROMANEIO_COMPOSICAO = 0"
                          " AND (SELECT COUNT(*) FROM VALTA_VEN.COMPOSICAO CP WHERE CP.SEQUENCIAL_PRODUTO = "
                          "P.SEQUENCIAL_PRODUTO) = 1"
                          " AND EXISTS (SELECT 1 FROM VALTA_VEN.COMPOSICAO CP JOIN VALTA_VEN.PRODUTO PR ON "
                          "PR.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO_FILHO WHERE CP.SEQUENCIAL_PRODUTO = "
                          "P.SEQUENCIAL_PRODUTO AND EXISTS (SELECT 1 FROM VALTA_PCP.ORDEM_PRODUCAO OP WHERE "
                          "OP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND OP.ID_TABELA_PCP = :ID_TABELA_PCP))");
}

// Without the flag, each product whose material belongs to the family passes. With it, only the
// product given in SEQUENCIAL_PRODUTO remains, and it must also have an order on the table.
QString ramoFamilia(bool soProdutoDaOrdem)
{
    QString s = kDeProduto + QStringLiteral(" WHERE ") + kMaterialDaFamilia;
    if (soProdutoDaOrdem)
        s += QStringLiteral(" AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND ") + kProdutoDeOrdem;
    return s;
}

// The given product alone, provided it has an order on the table; the family plays no part here.
QString ramoProdutoDaOrdem()
{
    return kDeProduto + QStringLiteral(" WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND ") + kProdutoDeOrdem;
}

// Finds replacements for the order's product MP. The table's items lead to their products PP,
// those to their technical sheets, and there to the sheet item that uses MP's material; its listed
// substitutes give the materials of the products P returned. Only sheet items with
// ALTERACAO_PRODUCAO = 1 allow this, and MP must have an order on the table. Several items can
// lead to the same P; the DISTINCT around the branches removes the repeats.
QString ramoSubstitutos(bool daFamilia)
{
    QString s = QStringLiteral("SELECT ") + kColunasProduto +
                QStringLiteral(
                    " FROM VALTA_VEN.PRODUTO P"
                    " JOIN VALTA_PCP.FICHA_TECNICA_ITEM_SUB FTIS ON P.CODIGO_MATERIAL = FTIS.CODIGO_MATERIAL"
                    " JOIN VALTA_PCP.FICHA_TECNICA_ITEM FTI ON FTI.ID_FICHA_TECNICA_ITEM = FTIS.ID_FICHA_TECNICA_ITEM"
                    " JOIN VALTA_VEN.PRODUTO PP ON FTI.ID_FICHA_TECNICA = PP.ID_FICHA_TECNICA"
                    " JOIN VALTA_PCP.ITEM_TABELA_PCP ITP ON PP.SEQUENCIAL_PRODUTO = ITP.SEQUENCIAL_PRODUTO"
                    " JOIN VALTA_VEN.PRODUTO MP ON FTI.CODIGO_MATERIAL = MP.CODIGO_MATERIAL"
                    " WHERE FTI.ALTERACAO_PRODUCAO = 1 AND ITP.ID_TABELA_PCP = :ID_TABELA_PCP"
                    " AND MP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"
                    " AND EXISTS (SELECT 1 FROM VALTA_PCP.ORDEM_PRODUCAO OP WHERE OP.SEQUENCIAL_PRODUTO = "
                    "MP.SEQUENCIAL_PRODUTO AND OP.ID_TABELA_PCP = :ID_TABELA_PCP)");
    if (daFamilia)
        s += QStringLiteral(" AND ") + kMaterialDaFamilia;
    return s;
}

// Reads the row the query stands on, so next() must have returned true first. The statement must
// carry the eight columns of kColunasProduto under their own names.
ProdutoEncontrado produtoDe(const Query& q)
{
    ProdutoEncontrado p;
    p.formaMovimentacao = q.text(QStringLiteral("FORMA_MOVIMENTACAO"));
    p.sequencialProduto = q.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
    p.descricao = q.text(QStringLiteral("DESCRICAO"));
    p.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
    p.taraCarretilha = q.number(QStringLiteral("TARA_CARRETILHA"));
    p.taraGancheira = q.number(QStringLiteral("TARA_GANCHEIRA"));
    p.apuracaoQuantidadeExpedida = q.value(QStringLiteral("APURACAO_QUANTIDADE_EXPEDIDA"));
    p.taraBalancim = q.number(QStringLiteral("TARA_BALANCIM"));
    return p;
}

} // namespace

// Only prepares the queries; none is opened here. Each one has no rows to offer until its abrir...
// method has run with the station's current values.
EstacaoPesagem::EstacaoPesagem(QObject* parent) : QObject(parent)
{
    Q_OrdemProducao = consulta(this, "Q_OrdemProducao", kOrdemProducao);
    qryBalanca = consulta(this, "qryBalanca", kBalanca);
    // Built when opened: they carry engine-specific pieces (server clock, rounding).
    Q_Parametros = consulta(this, "Q_Parametros");
    Q_ParametrosVendas = consulta(this, "Q_ParametrosVendas", kParametrosVendas);
    Q_ParametroNumeroEtiqueta = consulta(this, "Q_ParametroNumeroEtiqueta", kParametroNumeroEtiqueta);
    Q_Enderecamento = consulta(this, "Q_Enderecamento", kEnderecamento);
    Q_Funcionario = consulta(this, "Q_Funcionario", kFuncionario);
    Q_Especie = consulta(this, "Q_Especie", kEspecie);
    // This list, the carcass qualities and the containers take no parameters, so their methods
    // merely close and reopen them.
    Q_SiglaTipificacao =
        consulta(this, "Q_SiglaTipificacao",
                 QStringLiteral("SELECT ID_TIPIFICACAO_GADO, SIGLA, DESCRICAO FROM VALTA_PEC.TIPIFICACAO_GADO ORDER "
                                "BY ID_TIPIFICACAO_GADO"));
    Q_QualidadeCarcaca = consulta(this, "Q_QualidadeCarcaca",
                                  QStringLiteral("SELECT ID_QUALIDADE_CARCACA, DESCRICAO FROM "
                                                 "VALTA_PEC.QUALIDADE_CARCACA ORDER BY ID_QUALIDADE_CARCACA"));
    Q_RecipienteIndustrial = consulta(this, "Q_RecipienteIndustrial",
                                      QStringLiteral("SELECT ID_RECIPIENTE_INDUSTRIAL, CODIGO, DESCRICAO, PESO FROM "
                                                     "VALTA_PCP.RECIPIENTE_INDUSTRIAL ORDER BY CODIGO"));
    Q_Lote = consulta(this, "Q_Lote", kLote);
    Q_Total = consulta(this, "Q_Total");
    Q_Principal = consulta(this, "Q_Principal", kPrincipal);
}

void EstacaoPesagem::abrirOrdens(const FiltroOrdensEstacao& f)
{
    ConsultaSql* q = Q_OrdemProducao;
    q->close();
    q->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), numero(f.idLinhaProducao));
    q->setParam(QStringLiteral("DATA_DESOSSA"), dia(f.dataDesossa));
    q->setParam(QStringLiteral("TERMINAL"), f.terminal);
    // With 0, orders come regardless of the terminal. Otherwise an order is listed only when it is
    // linked to a scale parameter whose ESTACAO equals TERMINAL.
    q->setParam(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), f.controlaProducaoTerminal);
    // Zero means any process. A null bound here would make both sides of the condition unknown and
    // hide all orders, so an empty process is turned into 0 explicitly.
    q->setParam(QStringLiteral("ID_PROCESSO"), vazio(f.idProcesso) ? QVariant(0LL) : numero(f.idProcesso));
    q->abrir();
}

// Call it with the same company and station as chavesBalanca(): the INDICE of these rows is a
// position in the list that method returns.
void EstacaoPesagem::abrirBalancas(const QVariant& codigoEmpresa, const QString& estacao)
{
    qryBalanca->close();
    qryBalanca->setParam(QStringLiteral("CODIGO_EMPRESA"), numero(codigoEmpresa));
    qryBalanca->setParam(QStringLiteral("ESTACAO"), estacao);
    qryBalanca->abrir();
}

// The position in the vector is what INDICE refers to, so the result must not be sorted or
// filtered afterwards. A station without scale items gives an empty vector.
std::vector<ChaveBalanca> EstacaoPesagem::chavesBalanca(const QVariant& codigoEmpresa, const QString& estacao)
{
    Query q;
    q.sql(kChavesBalanca)
        .bind(QStringLiteral("CODIGO_EMPRESA"), numero(codigoEmpresa))
        .bind(QStringLiteral("ESTACAO"), estacao)
        .exec();
    std::vector<ChaveBalanca> r;
    while (q.next())
        r.push_back({q.text(QStringLiteral("CHAVE")), q.value(QStringLiteral("ID_ITEM")).toInt()});
    return r;
}

// Opens the three parameter queries for one company together, so they do not show different
// companies after a change.
void EstacaoPesagem::abrirParametros(const QVariant& codigoEmpresa)
{
    const QVariant empresa = numero(codigoEmpresa);
    Q_Parametros->close();
    // The text depends on the engine's clock expression, so it is set here, after the close and
    // before the parameter is bound and the query opened.
    Q_Parametros->SQL = sqlParametros(dialeto()).split(u'\n');
    for (ConsultaSql* q : {Q_Parametros, Q_ParametrosVendas, Q_ParametroNumeroEtiqueta}) {
        q->close();
        q->setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
        q->abrir();
    }
}

// A null line matches nothing, so the address list simply opens empty.
void EstacaoPesagem::abrirEnderecamento(const QVariant& idLinhaProducao)
{
    Q_Enderecamento->close();
    Q_Enderecamento->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), numero(idLinhaProducao));
    Q_Enderecamento->abrir();
}

// Keeps the employee's row open in Q_Funcionario. The name is trimmed because the comparison is
// exact and blanks around a login would find nobody.
void EstacaoPesagem::abrirFuncionario(const QString& usuario)
{
    Q_Funcionario->close();
    Q_Funcionario->setParam(QStringLiteral("USUARIO"), usuario.trimmed());
    Q_Funcionario->abrir();
}

// Runs the same statement as Q_Funcionario but leaves that query untouched, so another user's
// rights can be read while the operator's row stays open. With no matching employee the struct
// comes back as it was constructed; a null right in a row that was found reads as 0.
DireitosOperador EstacaoPesagem::direitos(const QString& usuario)
{
    Query q;
    q.sql(kFuncionario).bind(QStringLiteral("USUARIO"), usuario.trimmed()).exec();
    DireitosOperador d;
    if (q.next()) {
        d.permiteManual = q.value(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")).toInt();
        d.permiteAutomatica = q.value(QStringLiteral("PERMITIR_PESAGEM_DESOSSA_AUT")).toInt();
        d.pesagemManual = q.value(QStringLiteral("PESAGEM_DESOSSA_MANUAL")).toInt();
        d.pesagemLeitor = q.value(QStringLiteral("PESAGEM_DESOSSA_LEITOR")).toInt();
    }
    return d;
}

void EstacaoPesagem::abrirEspecies(const QVariant& codigoEmpresa, const QString& usuario, const QVariant& idFamilia,
                                   const QString& origem, int utilizaRendimento)
{
    // The family limits the species only when utilizaRendimento is 1 and the origin is not "T":
    // with 1 and "P" the flag is 1, with 1 and "T" it is 0. When it is 1 and the family is null,
    // no lot qualifies and the list is empty.
    const bool restringe = utilizaRendimento == 1 && origem != QLatin1String("T");
    Q_Especie->close();
    Q_Especie->setParam(QStringLiteral("CODIGO_EMPRESA"), numero(codigoEmpresa));
    Q_Especie->setParam(QStringLiteral("USUARIO"), usuario.trimmed());
    Q_Especie->setParam(QStringLiteral("RESTRINGE_FAMILIA"), restringe ? 1 : 0);
    Q_Especie->setParam(QStringLiteral("ID_FAMILIA"), numero(idFamilia));
    Q_Especie->abrir();
}

// Run again to pick up types or qualities registered since the last opening.
void EstacaoPesagem::abrirLookups()
{
    for (ConsultaSql* q : {Q_SiglaTipificacao, Q_QualidadeCarcaca}) {
        q->close();
        q->abrir();
    }
}

// Kept out of abrirLookups(), so the containers and their weights can be reloaded by themselves.
void EstacaoPesagem::abrirRecipientes()
{
    Q_RecipienteIndustrial->close();
    Q_RecipienteIndustrial->abrir();
}

void EstacaoPesagem::abrirLotes(const QVariant& codigoEmpresa, const QString& usuario, const QVariant& idEspecie,
                                const QVariant& numeroLote, const QVariant& idFamilia, int utilizaRendimento)
{
    // The flag follows the value as given, not the converted number. A blank lot switches the
    // filter off and lists all permitted lots; text that is no number leaves it on with a null
    // number, so no lot is found.
    const bool filtraLote = !vazio(numeroLote);
    Q_Lote->close();
    Q_Lote->setParam(QStringLiteral("CODIGO_EMPRESA"), numero(codigoEmpresa));
    Q_Lote->setParam(QStringLiteral("USUARIO"), usuario.trimmed());
    Q_Lote->setParam(QStringLiteral("ID_ESPECIE_GADO"), numero(idEspecie));
    Q_Lote->setParam(QStringLiteral("FILTRA_LOTE"), filtraLote ? 1 : 0);
    Q_Lote->setParam(QStringLiteral("NUMERO_LOTE"), numero(numeroLote));
    Q_Lote->setParam(QStringLiteral("RESTRINGE_FAMILIA"), utilizaRendimento == 1 ? 1 : 0);
    Q_Lote->setParam(QStringLiteral("ID_FAMILIA"), numero(idFamilia));
    Q_Lote->abrir();
}

void EstacaoPesagem::abrirTotal(const QVariant& idTabelaPcp, const QString& codigoProduto,
                                const QString& codigoProdutoPrincipal, const QString& tipoLinha,
                                const QDate& dataProducao, const QVariant& idLinhaProducao)
{
    // Without a product in hand, the product section shows the main product; both product
    // parameters then hold the same code, and the substitution condition changes nothing.
    const QString produto = codigoProduto.trimmed().isEmpty() ? codigoProdutoPrincipal : codigoProduto;
    ConsultaSql* q = Q_Total;
    q->close();
    // Rebuilt at each opening because the rounding expression comes from the dialect. The section
    // conditions together use the six parameters bound below, so a new one in sqlTotal() needs its
    // binding here.
    q->SQL = sqlTotal(dialeto()).split(u'\n');
    q->setParam(QStringLiteral("ID_TABELA_PCP"), numero(idTabelaPcp));
    q->setParam(QStringLiteral("CODIGO_PRODUTO"), produto.trimmed());
    q->setParam(QStringLiteral("CODIGO_PRODUTO_PRINCIPAL"), codigoProdutoPrincipal.trimmed());
    q->setParam(QStringLiteral("TIPO_LINHA"), tipoLinha.trimmed());
    q->setParam(QStringLiteral("DATA_PRODUCAO"), dia(dataProducao));
    q->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), numero(idLinhaProducao));
    q->abrir();
}

void EstacaoPesagem::abrirPrincipal(const QVariant& idOrdemProducao, const QVariant& idLocalProducao)
{
    ConsultaSql* q = Q_Principal;
    q->close();
    q->setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), numero(idOrdemProducao));
    // Zero lists the weighings of all production locations; an empty location is turned into 0
    // because a null would leave the grid empty.
    q->setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), vazio(idLocalProducao) ? QVariant(0LL) : numero(idLocalProducao));
    // The descriptions are bound and not written into the SQL, so they follow the translation of
    // the interface. The last letter of each parameter name is the FORMA_ENTRADA code it describes
    // in kPrincipal.
    q->setParam(QStringLiteral("DESC_B"), tr("Balança"));
    q->setParam(QStringLiteral("DESC_M"), tr("Manual"));
    q->setParam(QStringLiteral("DESC_L"), tr("Leitor"));
    q->setParam(QStringLiteral("DESC_A"), tr("Leitor/Bal"));
    q->abrir();
}

// Chooses which products the station may accept and joins the matching branches into one
// statement. The flags decide only which branches go in; the values travel separately in `params`.
// `FiltroPesquisa` selects the two titled columns of a search list in place of the eight that
// produtoDe() reads.
BuscaProduto EstacaoPesagem::sqlBuscaProduto(const FiltroProduto& f, bool FiltroPesquisa)
{
    const bool v1 = f.versaoControleEstoque == 1;
    const bool exige = f.exigeMateriaPrimaOP == 1;
    const bool reclas = f.reclasProdutosEntrDesossa == 1;
    const bool substitui = f.permitirSubstMpEntProd == 1;
    QStringList ramos;
    // The cases are tested in order and the first that fits decides. Version 2 goes by the table's
    // orders and ignores family and raw material requirement, even when those are set.
    if (f.versaoControleEstoque == 2) {
        ramos << ramoOrdens();
        if (reclas)
            ramos << ramoComposicao();
    } else if (f.utilizaRendimento == 1 && !vazio(f.idFamilia)) {
        // In yield mode the family governs. Only version 1 with the raw material requirement
        // narrows it to the order's product, and only then can substitutes join; the composition
        // branch depends on `reclas` alone. For example, version 1 with `exige` and `substitui`
        // but no `reclas` gives the family and substitute branches.
        ramos << ramoFamilia(v1 && exige);
        if (reclas)
            ramos << ramoComposicao();
        if (v1 && exige && substitui)
            ramos << ramoSubstitutos(false);
    } else if (v1 && exige) {
        // Reached by version 1 with the requirement when yield is not used or no family is known,
        // so the order's own product is the base.
        ramos << ramoProdutoDaOrdem();
        if (reclas)
            ramos << ramoComposicao();
        if (substitui)
            ramos << ramoSubstitutos(true);
    }
    BuscaProduto b;
    // No rule applies to this combination, for example version 1 without yield and without the raw
    // material requirement. The empty `sql` tells the caller that there is nothing to run.
    if (ramos.isEmpty())
        return b;
    const QString colunas = FiltroPesquisa
                                ? QStringLiteral("CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\"")
                                : QStringLiteral("FORMA_MOVIMENTACAO, SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_PRODUTO, "
                                                 "TARA_CARRETILHA, TARA_GANCHEIRA, APURACAO_QUANTIDADE_EXPEDIDA, "
                                                 "TARA_BALANCIM");
    // The branches overlap, as when the order's product also meets the composition rule, so UNION
    // ALL collects the repeats and the outer DISTINCT leaves one row for each product.
    b.sql = QStringLiteral("SELECT DISTINCT ") + colunas + QStringLiteral(" FROM( ") +
            ramos.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ) TMP");
    const std::pair<const char*, QVariant> valores[] = {{"ID_TABELA_PCP", numero(f.idTabelaPcp)},
                                                        {"SEQUENCIAL_PRODUTO", numero(f.sequencialProduto)},
                                                        {"ID_FAMILIA", numero(f.idFamilia)}};
    // Only parameters named in the finished text are handed over, so the set follows the chosen
    // branches. Version 2 carries just ID_TABELA_PCP, while the plain family branch carries just
    // ID_FAMILIA. A new placeholder in a branch needs an entry in `valores`.
    for (const auto& [nome, valor] : valores)
        if (b.sql.contains(QStringLiteral(":") + QLatin1String(nome)))
            b.params.insert(QLatin1String(nome), valor);
    return b;
}

std::vector<ProdutoEncontrado> EstacaoPesagem::buscaProdutos(const FiltroProduto& f)
{
    const BuscaProduto b = sqlBuscaProduto(f, false);
    std::vector<ProdutoEncontrado> r;
    // An empty result covers both cases: no rule applied, or a rule applied and no product met it.
    // A caller that must tell them apart has to look at sqlBuscaProduto() itself.
    if (b.sql.isEmpty())
        return r;
    Query q;
    // Sorting by CODIGO_PRODUTO works because the eight-column form keeps that name; the search
    // form renames it to a title.
    q.sql(b.sql + QStringLiteral(" ORDER BY CODIGO_PRODUTO"));
    for (auto it = b.params.cbegin(); it != b.params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    while (q.next())
        r.push_back(produtoDe(q));
    return r;
}

// A null weight comes out as 0, so a result of 0 does not prove that the product has a registered
// weight. Check it before dividing by it.
double EstacaoPesagem::pesoBrutoProduto(const QString& codigoProduto)
{
    Query q;
    q.sql(QStringLiteral("SELECT PESO_BRUTO FROM VALTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"))
        .bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto.trimmed());
    return q.scalar().toDouble();
}

// Looks a product up by its code alone, or by code and family when utilizaRendimento is 1; the
// orders of the table are not consulted. If several products share the code, the one with the
// lowest SEQUENCIAL_PRODUTO is returned.
std::optional<ProdutoEncontrado> EstacaoPesagem::produtoPesquisado(const QString& codigoProduto,
                                                                   const QVariant& idFamilia, int utilizaRendimento)
{
    Query q;
    q.sql(kDeProduto + QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"))
        .bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto.trimmed());
    if (utilizaRendimento == 1)
        q.add(QStringLiteral("AND ") + kMaterialDaFamilia).bind(QStringLiteral("ID_FAMILIA"), numero(idFamilia));
    q.add(QStringLiteral("ORDER BY P.SEQUENCIAL_PRODUTO")).exec();
    if (!q.next())
        return std::nullopt;
    return produtoDe(q);
}

// An unknown product gives the struct as constructed, so the caller is not told whether the code
// exists.
TaraProduto EstacaoPesagem::taraProduto(const QString& codigoProduto)
{
    Query q;
    q.sql(QStringLiteral("Select p.utiliza_recipiente_industrial, p.tara_vara from valta_ven.produto p where "
                         "p.codigo_produto = :codigo_produto"))
        .bind(QStringLiteral("codigo_produto"), codigoProduto.trimmed())
        .exec();
    TaraProduto t;
    if (q.next()) {
        t.utilizaRecipienteIndustrial = q.value(QStringLiteral("UTILIZA_RECIPIENTE_INDUSTRIAL")).toInt();
        t.taraVara = q.number(QStringLiteral("TARA_VARA"));
    }
    return t;
}

// Proposes the container and number of rods from the latest weighing of this product on this line
// on the given day, across all orders of the line. The product compared is the one on the
// weighing, not the order's. Without such a weighing nothing is proposed.
RecipientePadrao EstacaoPesagem::recipientePadrao(const QVariant& idLinhaProducao, const QString& codigoProduto,
                                                  const QDate& hoje)
{
    // The day is a half-open range, from its start up to but not including the start of the next:
    // a weighing at 23:59:59 belongs to it, one at the following midnight does not. The column
    // stays free of functions, so the comparison works on the full timestamp.
    const QDateTime dia0(hoje, QTime(0, 0));
    Query q;
    q.sql(QStringLiteral("select pd.id_recipiente_industrial, pd.qtde_vara\n"
                         "  from valta_pec.pesagem_desossa pd\n"
                         "  join valta_pcp.ordem_producao op on op.id_ordem_producao = pd.id_ordem_producao\n"
                         "  join valta_pcp.tabela_pcp t on t.id_tabela_pcp = op.id_tabela_pcp\n"
                         "  join valta_ven.produto pr on pr.sequencial_produto = pd.sequencial_produto\n"
                         " where t.id_linha_producao = :id_linha_producao and pr.codigo_produto = :codigo_produto\n"
                         "   and pd.data_movimento >= :inicio_dia and pd.data_movimento < :fim_dia\n"
                         " order by pd.id_pesagem_desossa desc"))
        .bind(QStringLiteral("id_linha_producao"), numero(idLinhaProducao))
        .bind(QStringLiteral("codigo_produto"), codigoProduto.trimmed())
        .bind(QStringLiteral("inicio_dia"), Dialect::dayStart(dia0))
        .bind(QStringLiteral("fim_dia"), Dialect::nextDayStart(dia0))
        .exec();
    RecipientePadrao r;
    if (q.next()) {
        r.idRecipienteIndustrial = q.value(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"));
        r.qtdeVara = q.value(QStringLiteral("QTDE_VARA")).toInt();
    }
    return r;
}

// The company's own tares, separate from those held on the product. A company without parameters
// gives the struct as constructed.
TarasEmpresa EstacaoPesagem::tarasEmpresa(const QVariant& codigoEmpresa)
{
    Query q;
    q.sql(QStringLiteral("SELECT TARA_FIXA_DESOSSA, TARA_CARRETILHA, TARA_GANCHEIRA FROM VALTA_PCP.Parametros WHERE "
                         "CODIGO_EMPRESA = :CODIGO_EMPRESA"))
        .bind(QStringLiteral("CODIGO_EMPRESA"), numero(codigoEmpresa))
        .exec();
    TarasEmpresa t;
    if (q.next()) {
        t.taraFixaDesossa = q.value(QStringLiteral("TARA_FIXA_DESOSSA")).toInt();
        t.taraCarretilha = q.number(QStringLiteral("TARA_CARRETILHA"));
        t.taraGancheira = q.number(QStringLiteral("TARA_GANCHEIRA"));
    }
    return t;
}

std::optional<LoteEncontrado> EstacaoPesagem::lote(const QVariant& codigoEmpresa, const QVariant& numeroLote,
                                                   const QVariant& idFamilia, int utilizaRendimento)
{
    // A blank or non-numeric lot number is answered at once, without a query, and looks to the
    // caller the same as a lot that does not exist.
    const QVariant numeroLido = numero(numeroLote);
    if (numeroLido.isNull())
        return std::nullopt;
    Query q;
    q.sql(QStringLiteral("select p.id_parametro_lote, p.descricao from valta_pcp.parametro_lote p where "
                         "p.codigo_empresa = :codigo_empresa and p.numero_lote = :numero_lote"))
        .bind(QStringLiteral("codigo_empresa"), numero(codigoEmpresa))
        .bind(QStringLiteral("numero_lote"), numeroLido);
    if (utilizaRendimento == 1)
        q.add(QStringLiteral("and exists (select 1 from valta_pcp.familia_lote f where f.id_parametro_lote = "
                             "p.id_parametro_lote and id_familia = :id_familia)"))
            .bind(QStringLiteral("id_familia"), numero(idFamilia));
    // If the company has the number more than once, the lowest id wins, so the same number leads
    // to the same lot each time.
    q.add(QStringLiteral("order by p.id_parametro_lote")).exec();
    if (!q.next())
        return std::nullopt;
    return LoteEncontrado{q.value(QStringLiteral("ID_PARAMETRO_LOTE")), q.text(QStringLiteral("DESCRICAO"))};
}

// Builds the lot search without running it; the quoted names are the column titles shown to the
// user. The limits on user, species and family are those of Q_Lote, which keeps the search from
// offering a lot that the list would not. There is no condition on the lot number.
BuscaProduto EstacaoPesagem::sqlBuscaLote(const QVariant& codigoEmpresa, const QString& usuario,
                                          const QVariant& idEspecie, const QVariant& idFamilia, int utilizaRendimento)
{
    BuscaProduto b;
    b.sql = QStringLiteral("SELECT PL.NUMERO_LOTE \"Número Lote\", PL.DESCRICAO \"Descrição\", PL.CODIGO_EMPRESA "
                           "\"Empresa\", PL.ORIGEM \"Origem\", PL.OPERACAO \"Operação\"\n") +
            kLotesPermitidos + kEspeciesDoLote;
    // These five cover each placeholder of the two fragments. FILTRA_LOTE and NUMERO_LOTE belong
    // to kLote alone and must not be added here.
    b.params.insert(QStringLiteral("CODIGO_EMPRESA"), numero(codigoEmpresa));
    b.params.insert(QStringLiteral("USUARIO"), usuario.trimmed());
    b.params.insert(QStringLiteral("ID_ESPECIE_GADO"), numero(idEspecie));
    b.params.insert(QStringLiteral("RESTRINGE_FAMILIA"), utilizaRendimento == 1 ? 1 : 0);
    b.params.insert(QStringLiteral("ID_FAMILIA"), numero(idFamilia));
    return b;
}

// A null species matches no row, so the count is 0 and the answer is false.
bool EstacaoPesagem::existeFaixaEspecie(const QVariant& idEspecieGado)
{
    Query q;
    q.sql(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.CLASSIFICACAO_PESAGEM WHERE ID_ESPECIE_GADO = "
                         ":ID_ESPECIE_GADO"))
        .bind(QStringLiteral("ID_ESPECIE_GADO"), numero(idEspecieGado));
    return q.scalar().toInt() > 0;
}

// Only the value 1 enables it; null or another number counts as not enabled.
bool EstacaoPesagem::habilitadoUE(const QVariant& codigoEmpresa)
{
    Query q;
    q.sql(QStringLiteral("select habilitado_ue from valta_pec.parametros t where codigo_empresa = :codigo_empresa"))
        .bind(QStringLiteral("codigo_empresa"), numero(codigoEmpresa));
    return q.scalar().toInt() == 1;
}

// Reads the flag directly, so it does not depend on Q_Parametros being open or on the company it
// was opened for. Null reads as 0, not required.
int EstacaoPesagem::exigeMateriaPrimaOP(const QVariant& codigoEmpresa)
{
    Query q;
    q.sql(QStringLiteral("SELECT EXIGE_PRODUTO_MATERIA_PRIMA_OP FROM VALTA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = "
                         ":CODIGO_EMPRESA"))
        .bind(QStringLiteral("CODIGO_EMPRESA"), numero(codigoEmpresa));
    return q.scalar().toInt();
}

QVariant EstacaoPesagem::utilizaControleProducao(const QVariant& codigoEmpresa)
{
    // Unreadable counts as "not in use": the station then keeps its own situation check on opening a weighing.
    try {
        Query q;
        q.sql(QStringLiteral("SELECT UTILIZA_CONTROLE_PRODUCAO FROM VALTA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = "
                             ":CODIGO_EMPRESA"))
            .bind(QStringLiteral("CODIGO_EMPRESA"), numero(codigoEmpresa));
        const QVariant v = q.scalar();
        // A blank setting also counts as "not in use"; any other value is passed on as the
        // database gave it, so the caller does the comparison.
        return vazio(v) ? QVariant(0) : v;
    } catch (const std::exception&) {
        return QVariant(0);
    }
}

int EstacaoPesagem::proximoNumero(const QVariant& idOrdemProducao)
{
    Query q;
    // MAX without GROUP BY returns a row even for an order with no weighings, with a null in it.
    // The order is bound with toLongLong(), so here a null order becomes 0 and not NULL.
    q.sql(QStringLiteral("/*PRG #5107*/ SELECT MAX(NUMERO) NUMERO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                         "ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"))
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao.toLongLong());
    const QVariant maximo = q.scalar();
    // The first weighing of an order gets 1. Later ones follow the highest number and not the
    // count: with 1, 2 and 5 registered the next is 6, and the gaps stay unused.
    return maximo.isNull() ? 1 : maximo.toInt() + 1;
}
