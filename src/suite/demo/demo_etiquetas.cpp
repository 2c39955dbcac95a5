/*
 * Stores one box label in two forms. Layout 2 is a list of records whose fields are joined from
 * fixed ZPL text and column names; layout 3 is whole ZPL text with <<NAME>> marks, one version per
 * resolution. Each layout carries its own query as text, and the aliases in that query must match
 * the names its fields or marks use, so a renamed column has to change in both places. The
 * destinations point to layout 2, and sales order 5001 reaches it through destination 1.
 */
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/demo/ExecutaDemo.h"

// The demo plant's labels, 4x6-inch ZPL: the destination label of the deboning line's sales order (a classic
// layout over the day's last weighing: product, weights, lot, dates, the weighing as a Code 128 box number) and the
// same label as a template layout for the label generator, in the three printer resolutions.
namespace
{

// One piece of a label line: with tipo "C" conteudo is literal ZPL, with "V" it names a column of
// the layout's query and formato, when given, is the mask for its value.
struct Campo {
    QString tipo, formato, conteudo;
    int tamanho = 0;
};

// Template text at a resolution: dots scale with the printer's density (203, 300 or 600 dpi).
QString modelo(double escala)
{
    // Positions are written for 203 dpi, where 812 by 1218 dots is 4 by 6 inches, and every one is
    // scaled and rounded to a whole dot. At 300 dpi 812 becomes 1200, 40 becomes 59 (from 59.1)
    // and the bar width 3 becomes 4 (from 4.4). A measure added without d() would keep its 203 dpi
    // size on the denser printers.
    auto d = [escala](int v) { return QString::number(qRound(v * escala)); };
    // ^CI28 makes the printer read the text as UTF-8, which the accented captions need; the
    // classic layout below selects code page 1252 with ^CI27 instead.
    return QStringLiteral("^XA^CI28^PW") + d(812) + QStringLiteral("^LL") + d(1218) + QStringLiteral("^FO") + d(40) +
           u',' + d(40) + QStringLiteral("^A0N,") + d(50) + u',' + d(50) + QStringLiteral("^FD<<PRODUTO>>^FS^FO") +
           d(40) + u',' + d(110) + QStringLiteral("^A0N,") + d(30) + u',' + d(30) +
           QStringLiteral("^FDCódigo: <<CODIGO_PRODUTO>>^FS^FO") + d(40) + u',' + d(200) + QStringLiteral("^A0N,") +
           d(40) + u',' + d(40) + QStringLiteral("^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS^FO") + d(40) + u',' + d(260) +
           QStringLiteral("^A0N,") + d(30) + u',' + d(30) +
           QStringLiteral("^FDPeso bruto: <<PESO_BRUTO>> kg  Tara: <<TARA>> kg^FS^FO") + d(40) + u',' + d(340) +
           QStringLiteral("^A0N,") + d(30) + u',' + d(30) + QStringLiteral("^FDLote: <<LOTE>>^FS^FO") + d(40) + u',' +
           d(390) + QStringLiteral("^A0N,") + d(30) + u',' + d(30) +
           QStringLiteral("^FDProdução: <<DATA_PRODUCAO>>  Abate: <<DATA_ABATE>>^FS^FO") + d(40) + u',' + d(480) +
           QStringLiteral("^BY") + d(3) + QStringLiteral("^BCN,") + d(160) + QStringLiteral(",Y,N,N^FD<<CAIXA>>^FS^XZ");
}

} // namespace

void demoEtiquetas(DemoContext& ctx)
{
    Query q(ctx.db, ctx.dialect);
    const auto exec = executorDemo(q);
    // The export destination of the line's sales order and the domestic market both print the box label.
    exec(QStringLiteral("INSERT INTO VALTA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, SIGLA, TIPO_DESTINO, "
                        "MERCADO_INTERNO, IMPRIME_ETIQUETA, LAYOUT_ETIQUETA) VALUES (1, 'UNIÃO EUROPEIA', 'UE', 'E', "
                        "0, 1, 2), (2, 'MERCADO INTERNO', 'MI', 'D', 1, 1, 2)"));
    // Order 5001 takes destination 1, the export one, which prints with layout 2.
    exec(QStringLiteral("INSERT INTO VALTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA, ID_DESTINO_ABATE) VALUES "
                        "(5001, 1, 1)"));

    // The last weighing, when it is of the production day: the one just registered (inside the weighing's own
    // transaction) at a demo's single station.
    const QString dados = QStringLiteral(
        "SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO AS PRODUTO, P.PESO AS PESO_LIQUIDO, COALESCE(P.TARA_CARRETILHA, 0) + "
        "COALESCE(P.TARA_GANCHEIRA, 0) + COALESCE(P.PESO_RECIPIENTE, 0) AS TARA, P.PESO + COALESCE(P.TARA_CARRETILHA, "
        "0) + COALESCE(P.TARA_GANCHEIRA, 0) + COALESCE(P.PESO_RECIPIENTE, 0) AS PESO_BRUTO, CAST(:LOTE AS "
        "VARCHAR(10)) AS LOTE, O.DATA AS DATA_PRODUCAO, O.DATA_ABATE, P.ID_PESAGEM_DESOSSA AS CAIXA FROM "
        "VALTA_PEC.PESAGEM_DESOSSA P JOIN VALTA_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = P.ID_ORDEM_PRODUCAO JOIN "
        "VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO WHERE P.ID_PESAGEM_DESOSSA = (SELECT "
        "MAX(ID_PESAGEM_DESOSSA) FROM VALTA_PEC.PESAGEM_DESOSSA) AND P.DATA_MOVIMENTO >= :DATA_PRODUCAO");
    // The query is bound as a value, so its own :LOTE and :DATA_PRODUCAO stay plain text in the
    // column and are not taken as parameters of this insert.
    exec(QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL) VALUES "
                        "(2, 'Etiqueta caixa 4x6 destino', 1, 0, :V1)"),
         {dados});
    // Each inner list is one record, and its fields follow one another to form a complete ZPL
    // command: "^FO40,340^A0N,30,30^FDLote: ", then the LOTE value, then "^FS". A record that
    // prints a value must therefore end with ^FS, or the next command would run into its text. The
    // first record opens the label and the last closes it. Positions are fixed for 203 dpi, unlike
    // those of modelo().
    const QList<QList<Campo>> registros = {
        {{QStringLiteral("C"), {}, QStringLiteral("^XA^CI27^PW812^LL1218")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^FO40,40^A0N,50,50^FD")},
         {QStringLiteral("V"), {}, QStringLiteral("PRODUTO")},
         {QStringLiteral("C"), {}, QStringLiteral("^FS")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^FO40,110^A0N,30,30^FDCódigo: ")},
         {QStringLiteral("V"), {}, QStringLiteral("CODIGO_PRODUTO")},
         {QStringLiteral("C"), {}, QStringLiteral("^FS")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^FO40,200^A0N,40,40^FDPeso líquido: ")},
         {QStringLiteral("V"), QStringLiteral("FM99990D000"), QStringLiteral("PESO_LIQUIDO")},
         {QStringLiteral("C"), {}, QStringLiteral(" kg^FS")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^FO40,260^A0N,30,30^FDPeso bruto: ")},
         {QStringLiteral("V"), QStringLiteral("FM99990D000"), QStringLiteral("PESO_BRUTO")},
         {QStringLiteral("C"), {}, QStringLiteral(" kg  Tara: ")},
         {QStringLiteral("V"), QStringLiteral("FM99990D000"), QStringLiteral("TARA")},
         {QStringLiteral("C"), {}, QStringLiteral(" kg^FS")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^FO40,340^A0N,30,30^FDLote: ")},
         {QStringLiteral("V"), {}, QStringLiteral("LOTE")},
         {QStringLiteral("C"), {}, QStringLiteral("^FS")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^FO40,390^A0N,30,30^FDProdução: ")},
         {QStringLiteral("V"), QStringLiteral("DD/MM/YYYY"), QStringLiteral("DATA_PRODUCAO")},
         {QStringLiteral("C"), {}, QStringLiteral("  Abate: ")},
         {QStringLiteral("V"), QStringLiteral("DD/MM/YYYY"), QStringLiteral("DATA_ABATE")},
         {QStringLiteral("C"), {}, QStringLiteral("^FS")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^FO40,480^BY3^BCN,160,Y,N,N^FD")},
         {QStringLiteral("V"), QStringLiteral("FM000000000000"), QStringLiteral("CAIXA")},
         {QStringLiteral("C"), {}, QStringLiteral("^FS")}},
        {{QStringLiteral("C"), {}, QStringLiteral("^XZ")}}};
    // Counts fields across all records, so field ids do not restart: the first record uses 2001,
    // the second 2002 to 2004, and the 27 fields end at 2027.
    int campo = 0;
    for (int r = 0; r < registros.size(); ++r) {
        // Record ids run from 201 to 209, and ORDEM from 1 to 9 keeps the order of the list. The
        // fields below repeat 201 + r to point at their record, so both expressions must change
        // together.
        exec(QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, ORDEM, "
                            "FIXO) VALUES (:V1, 2, :V2, 0)"),
             {201 + r, r + 1});
        for (int c = 0; c < registros[r].size(); ++c) {
            const Campo& f = registros[r][c];
            // NOME repeats the column name for a value field and is "ZPL" for literal text. ORDEM
            // restarts at 1 within each record.
            exec(QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, "
                                "ORDEM, TIPO, FORMATO, CONTEUDO, NOME) VALUES (:V1, :V2, :V3, :V4, :V5, :V6, :V7)"),
                 {2001 + campo++, 201 + r, c + 1, f.tipo, f.formato, f.conteudo,
                  f.tipo == QLatin1String("V") ? f.conteudo : QStringLiteral("ZPL")});
        }
    }

    // The template form for the label generator: values formatted by its own query, one label per weighing.
    const QString dadosModelo = QStringLiteral(
        "SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO AS PRODUTO, TO_CHAR(P.PESO, 'FM99990D000', "
        "'NLS_NUMERIC_CHARACTERS='',.''') AS PESO_LIQUIDO, TO_CHAR(COALESCE(P.TARA_CARRETILHA, 0) + "
        "COALESCE(P.TARA_GANCHEIRA, 0), 'FM99990D000', 'NLS_NUMERIC_CHARACTERS='',.''') AS TARA, TO_CHAR(P.PESO + "
        "COALESCE(P.TARA_CARRETILHA, 0) + COALESCE(P.TARA_GANCHEIRA, 0), 'FM99990D000', "
        "'NLS_NUMERIC_CHARACTERS='',.''') AS PESO_BRUTO, CAST(:LOTE AS VARCHAR(10)) AS LOTE, TO_CHAR(O.DATA, "
        "'DD/MM/YYYY') AS DATA_PRODUCAO, TO_CHAR(O.DATA_ABATE, 'DD/MM/YYYY') AS DATA_ABATE, "
        "TO_CHAR(P.ID_PESAGEM_DESOSSA, 'FM000000000000', 'NLS_NUMERIC_CHARACTERS='',.''') AS CAIXA FROM "
        "VALTA_PEC.PESAGEM_DESOSSA P JOIN VALTA_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = P.ID_ORDEM_PRODUCAO JOIN "
        "VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO WHERE P.ID_PESAGEM_DESOSSA = "
        ":ID_PESAGEM_DESOSSA");
    // The query formats its own values, so the marks receive finished text: the mask with ',.'
    // turns 18.45 into 18,450, and weighing 57 becomes 000000000057. The three templates differ
    // only in scale: 1, about 1.48 and about 2.96 times the 203 dpi measures. Their order in the
    // list must match the three layout columns, or a printer would get a label of the wrong size.
    exec(QStringLiteral(
             "INSERT INTO VALTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, "
             "LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI) VALUES (3, 'Etiqueta caixa 4x6 "
             "(modelo)', 1, 1, :V1, :V2, :V3, :V4)"),
         {dadosModelo, modelo(1.0), modelo(300.0 / 203.0), modelo(600.0 / 203.0)});
}
