/*
 * Seeds one returned box from stock through to its printed label. It first finds an order, then
 * reads that order's product, table, next weighing number and material, and those values feed the
 * box, weighing, product and material rows. The label layout is stored as a header, its records
 * and their fields, linked by fixed ids. The fixed ids mean the tables must not already hold these
 * rows when it runs.
 */
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/demo/ExecutaDemo.h"

// Raw-material returns in the demo: line 1 (returns enabled) has a raw-material box R000000000009001 of 99 kg (a combo
// bin) weighed into the first order of its started table, the product prints its production label with the classic
// layout 9 (the returned box: product, weight, box number as Code 128), second-copy reasons, and the supervisor
// may print second copies.
void demoRetorno(DemoContext& ctx)
{
    // The direct reads and the exec helper share this one query, so each new statement replaces
    // the previous result. Values needed later must be copied out first.
    Query q(ctx.db, ctx.dialect);
    const auto exec = executorDemo(q);
    // MIN without GROUP BY yields one row even when no order matches, so a missing order shows up
    // as a NULL value and not as an empty result.
    q.sql(
        QStringLiteral("SELECT MIN(OP.ID_ORDEM_PRODUCAO) FROM VALTA_PCP.ORDEM_PRODUCAO OP JOIN VALTA_PCP.TABELA_PCP T "
                       "ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP WHERE T.ID_LINHA_PRODUCAO = 1 AND T.SITUACAO = 'I' AND "
                       "T.DATA_PROGRAMACAO >= :V1"));
    // Midnight is the lower bound, so a table scheduled at any hour of the demo day counts, and so
    // does one on a later day.
    q.bind(QStringLiteral("V1"), QDateTime(ctx.hoje.date(), QTime(0, 0)));
    const QVariant ordem = q.scalar();
    // Leaving here happens before the first write, so without a started table the layout, the
    // reasons and the supervisor's right are not seeded either.
    if (ordem.isNull())
        return;
    // The LEFT JOIN keeps an order that has no weighings: MAX is then NULL and NUMERO becomes 0 +
    // 1 = 1. If the highest number is 12, the new weighing gets 13.
    q.sql(QStringLiteral("SELECT OP.SEQUENCIAL_PRODUTO, OP.ID_TABELA_PCP, COALESCE(MAX(PD.NUMERO), 0) + 1 NUMERO, "
                         "P.CODIGO_MATERIAL FROM VALTA_PCP.ORDEM_PRODUCAO OP JOIN VALTA_VEN.PRODUTO P ON "
                         "P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO LEFT JOIN VALTA_PEC.PESAGEM_DESOSSA PD ON "
                         "PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO WHERE OP.ID_ORDEM_PRODUCAO = :V1 GROUP BY "
                         "OP.SEQUENCIAL_PRODUTO, OP.ID_TABELA_PCP, P.CODIGO_MATERIAL"));
    q.bind(QStringLiteral("V1"), ordem).exec();
    q.next();
    const QVariant produto = q.value(0), tabela = q.value(1), numero = q.value(2), material = q.value(3);
    q.finish();

    // An id clear of the other demo sections and of the ids tests give their own rows.
    exec(
        QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, "
                       "SEQUENCIAL_PRODUTO, PESO, DATA_VALIDADE, QUANTIDADE, ORIGEM, CODIGO_SIF, ID_TABELA_PCP, "
                       "DESOSSA, ID_IDIOMA) VALUES (97001, 'R000000000009001', :V1, :V2, 99, :V3, 1, 'D', '4507', :V4, "
                       "0, 1)"),
        {QDateTime(ctx.hoje.date().addDays(-1), QTime(0, 0)), produto,
         QDateTime(ctx.hoje.date().addDays(30), QTime(0, 0)), tabela});
    // The weighing takes its id from the sequence, as a station's would: weighings registered after the demo
    // (tests among them) keep ids above every earlier one.
    q.sql(ctx.dialect.nextValueSql()).bind(QStringLiteral("SEQ"), QStringLiteral("VALTA_PEC.SQ_PESAGEM_DESOSSA"));
    // Read into a variable now, because the insert below runs on the same query.
    const QVariant pesagem = q.scalar();
    // The weight of 99, the id 97001 and the box number repeat those of the box row above; change
    // them together.
    exec(QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, ID_ORDEM_PRODUCAO, "
                        "SEQUENCIAL_PRODUTO, ID_LOTE_ENTRADA, USUARIO, DATA_MOVIMENTO, FORMA_ENTRADA, "
                        "ETIQUETA_RASTREABILIDADE) VALUES (:V1, :V2, 99, :V3, :V4, 97001, 'OPERADOR', :V5, 'L', "
                        "'R000000000009001')"),
         {pesagem, numero, ordem, produto, QDateTime(ctx.hoje.date(), QTime(6, 0))});
    exec(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET IMPRIMIR_ETIQUETA_PRODUCAO = 1 WHERE SEQUENCIAL_PRODUTO = :V1"),
         {produto});
    // Update first, insert only if nothing matched. The row count belongs to the last statement
    // run on q, so no other statement may come between the update and the test.
    exec(QStringLiteral("UPDATE VALTA_MAT.MATERIAL SET ID_LAYOUT_EXP = 9 WHERE CODIGO_MATERIAL = :V1"), {material});
    if (q.numRowsAffected() <= 0)
        exec(QStringLiteral("INSERT INTO VALTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_LAYOUT_EXP) VALUES (:V1, "
                            "'MATÉRIA-PRIMA DESOSSA', 9)"),
             {material});

    // The aliases PRODUTO, PESO and NUMERO_CAIXA are the names the layout's "V" fields use as
    // content, so renaming one breaks its field. The text is stored as a bound value, which keeps
    // :NUMERO_CAIXA in it as a literal placeholder.
    const QString dados = QStringLiteral(
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO AS PRODUTO, CAST(L.PESO AS FLOAT) AS PESO, L.NUMERO_CAIXA FROM "
        "VALTA_PCP.LOTE_ENTRADA L JOIN VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO WHERE "
        "L.NUMERO_CAIXA = :NUMERO_CAIXA");
    exec(QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL) VALUES "
                        "(9, 'Etiqueta retorno de matéria-prima', 1, 0, :V1)"),
         {dados});
    // One record per printer line; a record's fields are written one after the other.
    const QList<QList<QStringList>> registros = {
        {{QStringLiteral("C"), {}, QStringLiteral("^XA^CI27^PW812^LL812")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^FO40,40^A0N,50,50^FDRETORNO ")},
         {QStringLiteral("V"), {}, QStringLiteral("PRODUTO")},
         {QStringLiteral("C"), {}, QStringLiteral("^FS")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^FO40,120^A0N,40,40^FDPeso: ")},
         {QStringLiteral("V"), QStringLiteral("FM99990D000"), QStringLiteral("PESO")},
         {QStringLiteral("C"), {}, QStringLiteral(" kg^FS")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^FO40,200^BY3^BCN,160,Y,N,N^FD")},
         {QStringLiteral("V"), {}, QStringLiteral("NUMERO_CAIXA")},
         {QStringLiteral("C"), {}, QStringLiteral("^FS")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^XZ")}}};
    // Counts across all records and is not reset, which keeps field ids unique: the five records
    // take 9001, 9002 to 9004, 9005 to 9007, 9008 to 9010, and 9011.
    int campo = 0;
    for (int r = 0; r < registros.size(); ++r) {
        exec(QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, ORDEM, "
                            "FIXO) VALUES (:V1, 9, :V2, 0)"),
             {901 + r, r + 1});
        for (int c = 0; c < registros[r].size(); ++c) {
            // Each field is a triple of type, format and content; an empty format means none is
            // given.
            const QStringList& f = registros[r][c];
            // A "V" field is named after its column, a constant is named ZPL. The weight field (r
            // = 2, c = 1) becomes id 9006 in record 903, with ORDEM 2 and NOME PESO.
            exec(QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, "
                                "ORDEM, TIPO, FORMATO, CONTEUDO, NOME) VALUES (:V1, :V2, :V3, :V4, :V5, :V6, :V7)"),
                 {9001 + campo++, 901 + r, c + 1, f[0], f[1], f[2],
                  f[0] == QLatin1String("V") ? f[2] : QStringLiteral("ZPL")});
        }
    }

    exec(QStringLiteral("INSERT INTO VALTA_PCP.MOTIVO_SEGUNDA_VIA (ID_MOTIVO_SEGUNDA_VIA, DESCRICAO) VALUES (1, "
                        "'ETIQUETA DANIFICADA')"));
    exec(QStringLiteral("INSERT INTO VALTA_PCP.MOTIVO_SEGUNDA_VIA (ID_MOTIVO_SEGUNDA_VIA, DESCRICAO) VALUES (2, "
                        "'ETIQUETA PERDIDA')"));
    // UPPER makes the match independent of how the name was typed; with no such employee the
    // update changes nothing.
    exec(QStringLiteral("UPDATE VALTA_RH.FUNCIONARIO SET PERMITE_IMPRESSAO_2_VIA = 1 WHERE UPPER(USERNAME) = "
                        "'SUPERVISOR'"));
}
