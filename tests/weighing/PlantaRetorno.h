/*
 * Rebuilds a fixed set of rows for the material return tests and supplies the context that names
 * them. planta() first deletes what an earlier run left and then inserts the company, line,
 * product, table, order, box and weighing, ending with the label layout. contexto() touches no
 * database: it repeats the same ids, so planta() has to run before code that looks those rows up.
 * A change to an id in one function needs the same change in the other.
 */
#pragma once
// The plant of the return tests: a line of company 93, its started table 9300 with order 9301, product 930 whose
// material prints layout 9390, and the box kCaixaLida weighed into the order with 20 kg.
#include "labels/ApoioEtiquetas.h"
#include "weighing/core/RetornoMateriaPrima.h"

namespace PlantaRetorno
{

using namespace Etiquetas;

// The same text is written out in the LOTE_ENTRADA insert of planta(); the two must stay equal or
// the box is not found by this number.
inline const QString kCaixaLida = QStringLiteral("R000000000000123");

// Order 9301, table 9300, company 93, product code 930 and factory 4 match the rows that planta()
// inserts.
inline Retorno::Contexto contexto()
{
    Retorno::Contexto c;
    c.idOrdemProducao = 9301;
    c.idTabelaPcp = 9300;
    c.codigoProdutoOrdem = QStringLiteral("930");
    c.codigoEmpresa = 93;
    c.codigoFabrica = 4;
    c.tpMovEntradaRetornoDes = 51;
    c.especieRelacionada = QStringLiteral("RD");
    c.codigoAlmoxarifadoProducao = 10;
    c.idEnderecoAlmoxarifado = 101;
    c.nomeTerminal = QStringLiteral("ESTACAO-R");
    return c;
}

// A line of company 93, its started table 9300 with order 9301, product 930 whose material prints layout 9390,
// and the box kCaixaLida weighed into the order with 20 kg.
inline void planta()
{
    // These tables are emptied whole, not just of this plant's rows. Weighings go before the boxes
    // and orders they name, and orders before their table.
    for (const char* t : {"VALTA_PEC.ENTRADA_DESOSSA_RETORNO", "VALTA_PEC.PESAGEM_DESOSSA", "VALTA_PCP.LOTE_ENTRADA",
                          "VALTA_PCP.HISTORICO_HORAS_TABELA_PCP", "VALTA_PCP.ORDEM_PRODUCAO", "VALTA_PCP.TABELA_PCP",
                          "VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA", "VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS",
                          "VALTA_PCP.PARAMETRO_CODIGO_BARRAS", "VALTA_PCP.SEGUNDA_VIA"})
        sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // From here on only this plant's own rows are deleted, the product before the material it
    // names and the line before its company.
    sql(QStringLiteral("DELETE FROM VALTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 930"));
    sql(QStringLiteral("DELETE FROM VALTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 930"));
    sql(QStringLiteral("DELETE FROM VALTA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = 93"));
    sql(QStringLiteral("DELETE FROM VALTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 93"));
    // Inserts run the other way round, the referenced row first.
    sql(QStringLiteral("INSERT INTO VALTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (93, 'E93')"));
    sql(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_EMPRESA, FORMATO_NUMERO_CAIXA, "
                       "IMPRIME_EMPRESA) VALUES (93, '00000000', 1)"));
    sql(QStringLiteral("INSERT INTO VALTA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
                       "TIPO_PROCESSO, CODIGO_FABRICA) VALUES (93, 93, 'LINHA R', 'D', 4)"));
    sql(QStringLiteral("INSERT INTO VALTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_LAYOUT_EXP) VALUES (930, 'M', "
                       "9390)"));
    // Links product 930 to material 930, whose ID_LAYOUT_EXP leads to layout 9390 registered at
    // the end.
    sql(QStringLiteral("INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
                       "IMPRIMIR_ETIQUETA_PRODUCAO) VALUES (930, '930', 'ACEM', 930, 1)"));
    sql(QStringLiteral("INSERT INTO VALTA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_LINHA_PRODUCAO, DATA_PROGRAMACAO) VALUES "
                       "(9300, 93, CURRENT_TIMESTAMP)"));
    // The start is recorded here, as situation 'A' with a start time; the table's own insert sets
    // no situation.
    sql(QStringLiteral("INSERT INTO VALTA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, "
                       "ID_TABELA_PCP, SITUACAO, DATA_INICIO) VALUES (9300, 9300, 'A', CURRENT_TIMESTAMP)"));
    sql(QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, "
                       "ID_TABELA_PCP) VALUES (9301, 1, 93, 9300)"));
    sql(QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
                       "DATA_PRODUCAO, DATA_VALIDADE, ORIGEM, CODIGO_SIF, ID_IDIOMA, ID_TABELA_PCP) VALUES (9310, "
                       "'R000000000000123', 930, 20, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 'D', '1234', 2, 9300)"));
    // Ties box 9310 to order 9301. The 20 kg stands both here and in the box's row, so a changed
    // weight has to be changed twice.
    sql(QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, ID_ORDEM_PRODUCAO, "
                       "SEQUENCIAL_PRODUTO, ID_LOTE_ENTRADA) VALUES (9320, 1, 20, 9301, 930, 9310)"));
    // The query finds one box by its number, and the items alternate fixed text with its columns:
    // "RET:", the box number, " KG:" and the weight with three decimals.
    layoutClassico(9390,
                   QStringLiteral("SELECT L.NUMERO_CAIXA, CAST(L.PESO AS FLOAT) PESO FROM VALTA_PCP.LOTE_ENTRADA L "
                                  "WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA"),
                   {{1, 1, 0}},
                   {{1, 1, QStringLiteral("C"), {}, {}, QStringLiteral("RET:")},
                    {1, 2, QStringLiteral("V"), {}, {}, QStringLiteral("NUMERO_CAIXA")},
                    {1, 3, QStringLiteral("C"), {}, {}, QStringLiteral(" KG:")},
                    {1, 4, QStringLiteral("V"), QStringLiteral("FM990D000"), {}, QStringLiteral("PESO")}});
}

} // namespace PlantaRetorno
