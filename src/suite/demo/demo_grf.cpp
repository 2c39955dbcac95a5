/*
 * Formats two bitmaps as printer download commands, stores them as files of package 1, then
 * derives label layout 4 from layout 3 by adding recall commands to its three density variants.
 * Layout 3 has to be in the table beforehand: without it the work ends once the graphics are
 * stored, and no layout is linked to the package. The names in the stored commands must match
 * those recalled in the label text.
 */
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/demo/ExecutaDemo.h"

// The demo's graphic package: a logo and an inspection seal as GRF graphics (rows of hexadecimal dots, CR LF
// after each line), listed by the station's destination label (layout 2) and drawn by layout 4, the template box
// label of layout 3 with both graphics recalled from the printer's memory.
namespace
{

// The header carries the total byte count and the bytes per row, zero-padded to five and three
// digits: the logo's 32 rows of 4 bytes give 00128 and 004. Each string in linhas must therefore
// hold two hexadecimal digits per byte.
QString grf(const QString& nome, int bytesPorLinha, const QStringList& linhas)
{
    return QStringLiteral("~DGR:%1,%2,%3,\r\n")
               .arg(nome)
               .arg(bytesPorLinha * linhas.size(), 5, 10, QLatin1Char('0'))
               .arg(bytesPorLinha, 3, 10, QLatin1Char('0')) +
           linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

const QStringList kLogo = {"FFFFFFFF", "80000001", "80000001", "80000001", "9C000039", "9E000079", "8E000071",
                           "8F0000F1", "870000E1", "878001E1", "838001C1", "83C003C1", "81C00381", "81E00781",
                           "80E00701", "80F00F01", "80700E01", "80781E01", "80381C01", "803C3C01", "801C3801",
                           "801E7801", "800E7001", "800FF001", "8007E001", "8007E001", "8003C001", "8003C001",
                           "80000001", "80000001", "80000001", "FFFFFFFF"};
const QStringList kSelo = {"000000", "01FF80", "03FFC0", "0F00F0", "1C0038", "183C18", "303C0C", "703C0E",
                           "603C06", "603C06", "67FFE6", "67FFE6", "67FFE6", "67FFE6", "603C06", "603C06",
                           "703C0E", "303C0C", "183C18", "1C0038", "0F00F0", "03FFC0", "01FF80", "000000"};

// The graphics at the label's top right, scaled with the printer's density like the rest of the template.
QString comGraficos(QString modelo, double escala)
{
    // Positions and magnification scale alike: at 300/203, 620 becomes 916 and the factor 4
    // becomes 6.
    auto d = [escala](int v) { return QString::number(qRound(v * escala)); };
    const QString recall = QStringLiteral("^FO") + d(620) + u',' + d(40) + QStringLiteral("^XGR:LOGO.GRF,") + d(4) +
                           u',' + d(4) + QStringLiteral("^FS^FO") + d(620) + u',' + d(200) +
                           QStringLiteral("^XGR:SIF.GRF,") + d(4) + u',' + d(4) + QStringLiteral("^FS");
    // The recall has to fall inside the label format, so it goes before the last ^XZ; text without
    // one, such as an empty variant, comes back unchanged.
    const int fim = modelo.lastIndexOf(QStringLiteral("^XZ"));
    return fim < 0 ? modelo : modelo.insert(fim, recall);
}

} // namespace

void demoGrf(DemoContext& ctx)
{
    Query q(ctx.db, ctx.dialect);
    const auto exec = executorDemo(q);
    exec(QStringLiteral("INSERT INTO VALTA_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (1, 'LOGOTIPOS "
                        "ETIQUETA CAIXA'), (2, 'SELOS EXPORTACAO')"));
    exec(QStringLiteral("INSERT INTO VALTA_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) "
                        "VALUES (1, 1, 'LOGO.GRF', :V1), (2, 1, 'SIF.GRF', :V2)"),
         {grf(QStringLiteral("LOGO.GRF"), 4, kLogo), grf(QStringLiteral("SIF.GRF"), 3, kSelo)});

    q.sql(QStringLiteral("SELECT SQL, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI FROM "
                         "VALTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 3"));
    q.exec();
    if (!q.next())
        return;
    const QVariantList layout4 = {q.value(0), comGraficos(q.value(1).toString(), 1.0),
                                  comGraficos(q.value(2).toString(), 300.0 / 203.0),
                                  comGraficos(q.value(3).toString(), 600.0 / 203.0)};
    // layout4 already holds the values, so the result can be closed before the next INSERT goes
    // through the executor built on this same query.
    q.finish();
    exec(QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, "
                        "LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI) VALUES (4, 'Etiqueta caixa "
                        "4x6 com logotipos (modelo)', 1, 1, :V1, :V2, :V3, :V4)"),
         layout4);
    exec(QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP, ID_PACOTE_GRF) VALUES (2, 1), (4, 1)"));
}
