// pesagem-etiqueta composes a layout as the station or the generator would and writes its bytes to stdout or a
// port; a layout error prints the station's message and exits non-zero.
#include "ApoioEtiquetas.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Etiquetas;

namespace
{

// The exit code starts at -1, a value the tests never expect, so a run that did not finish cannot
// pass for a success or for an ordinary error.
struct Saida {
    int codigo = -1;
    QByteArray out, err;
};

// Runs the tool as a separate process on the current backend's database and collects its two
// output streams. If it does not start or takes over 30 seconds, the result keeps code -1 and
// empty texts, and the caller's check of the code fails.
Saida roda(const QStringList& argumentos)
{
    QProcess p;
    p.start(QStringLiteral(PESAGEM_BIN_DIR "/pesagem-etiqueta"),
            QStringList{QStringLiteral("--db"), urlBanco()} + argumentos);
    Saida s;
    if (!p.waitForFinished(30000))
        return s;
    s.codigo = p.exitCode();
    s.out = p.readAllStandardOutput();
    s.err = p.readAllStandardError();
    return s;
}

} // namespace

// The tool is tested from outside, by its arguments, exit code and bytes. The layouts are stored
// through the test's own connection and read by the tool through another, so they must be in the
// database before roda() is called. Layout 40 is renewed before each test; the tests add others
// where they need them.
class TestFerramentaEtiqueta : public QObject
{
    Q_OBJECT
    QTemporaryDir pasta_;

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void init()
    {
        banco();
        // The condition 1 = :UM lets the command line decide whether there is data: UM=1 gives one
        // row, UM=2 none. The second record mixes a character outside ASCII, a number mask and
        // widths, so encoding, decimal comma and padding are checked in one line.
        layoutClassico(
            40, QStringLiteral("SELECT CAST(:LOTE AS VARCHAR(10)) AS LOTE, 12.5 AS PESO FROM DUAL WHERE 1 = :UM"),
            {{1, 1, 0}, {2, 2, 1}},
            {{1, 1, QStringLiteral("C"), {}, {}, QStringLiteral("^XA^FDLote ")},
             {1, 2, QStringLiteral("V"), {}, {}, QStringLiteral("LOTE")},
             {2, 1, QStringLiteral("C"), {}, 5, QStringLiteral("^FDç")},
             {2, 2, QStringLiteral("V"), QStringLiteral("990D000"), 8, QStringLiteral("PESO")},
             {2, 3, QStringLiteral("C"), {}, 3, QStringLiteral("^XZ")}});
    }

    // The station writes lines with CR LF in the system code page; the generator sends its print file as one text.
    void classico()
    {
        const QStringList args = {QStringLiteral("--layout"),  QStringLiteral("40"),      QStringLiteral("--param"),
                                  QStringLiteral("LOTE=0042"), QStringLiteral("--param"), QStringLiteral("UM=1")};
        Saida s = roda(args);
        QCOMPARE(s.codigo, 0);
        // "^FDç" has 4 characters and is padded to 5, and "12,500" has 6 and is padded to 8, which
        // leaves two blanks before ^XZ. The ç is the single byte E7 here, not the two bytes it has
        // in UTF-8.
        QCOMPARE(s.out, QByteArray("^XA^FDLote 0042\r\n^FD\xe7 12,500  ^XZ\r\n"));
        s = roda(args + QStringList{QStringLiteral("--engine"), QStringLiteral("generator")});
        QCOMPARE(s.codigo, 0);
        // The two records now follow each other with no line break between them, and one CR LF
        // ends the whole text.
        QCOMPARE(s.out, QByteArray("^XA^FDLote 0042^FD\xe7 12,500  ^XZ\r\n"));
        // To a port: a file.
        const QString arquivo = pasta_.filePath(QStringLiteral("lpt.out"));
        s = roda(args + QStringList{QStringLiteral("--port"), arquivo});
        QCOMPARE(s.codigo, 0);
        // Opened without text mode, so the CR LF pairs are compared as they were written.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("^XA^FDLote 0042\r\n^FD\xe7 12,500  ^XZ\r\n"));
    }

    void erros()
    {
        // The last argument stores the layout as inactive. It has no records either, but the
        // message about its state is the one that must appear.
        layoutClassico(41, QStringLiteral("SELECT 1 AS UM FROM DUAL"), {}, {}, 0);
        Saida s = roda({QStringLiteral("--layout"), QStringLiteral("41")});
        QCOMPARE(s.codigo, 1);
        // Other output may come before the message on stderr, so it may be either the last line or
        // the whole text. Trimming also removes the blank that ends the message.
        QVERIFY2(QString::fromUtf8(s.err).trimmed().endsWith(
                     QStringLiteral("\nO Layout (41) encontra-se inativo! Por favor, verifique!")) ||
                     QString::fromUtf8(s.err).trimmed() ==
                         QStringLiteral("O Layout (41) encontra-se inativo! Por favor, verifique!"),
                 s.err.constData());
        // LOTE is used by the query but not given. The error has to name it, and no part of the
        // label may reach stdout.
        s = roda({QStringLiteral("--layout"), QStringLiteral("40"), QStringLiteral("--param"), QStringLiteral("UM=1")});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains("LOTE"), s.err.constData());
        QVERIFY(s.out.isEmpty());
        // Generator with no rows: its message, and no label.
        s = roda({QStringLiteral("--layout"), QStringLiteral("40"), QStringLiteral("--engine"),
                  QStringLiteral("generator"), QStringLiteral("--param"), QStringLiteral("LOTE=1"),
                  QStringLiteral("--param"), QStringLiteral("UM=2")});
        QCOMPARE(s.codigo, 1);
        QVERIFY(s.err.contains("Etiqueta não impressa, faça a pesagem novamente.Layout (40) ! Parametros: LOTE = 1\n"));
    }

    // A template layout: each row filled and sent in UTF-8.
    void modelo()
    {
        Query(banco(), QStringLiteral("DELETE FROM VALTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 42")).exec();
        Query(banco(), QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, "
                                      "SQL, LAYOUT_ETIQUETA) VALUES (42, 'MODELO', 1, 1, 'SELECT CAST(:PRODUTO AS "
                                      "VARCHAR(20)) AS PRODUTO FROM DUAL', '^XA^FD<<PRODUTO>>^XZ')"))
            .exec();
        // No resolution is given, and the layout has only its basic template. The ã must leave as
        // two UTF-8 bytes, unlike the single-byte output of the classic layout.
        const Saida s = roda({QStringLiteral("--layout"), QStringLiteral("42"), QStringLiteral("--param"),
                              QStringLiteral("PRODUTO=Coxão")});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, QStringLiteral("^XA^FDCoxão^XZ\r\n").toUtf8());
    }

    // The demo plant's destination layout and its template form give a whole 4x6-inch label of a weighing.
    void demo()
    {
        // A separate database keeps the demo's layouts 1, 2 and 3 apart from those the other tests
        // store.
        TestDb::Fresh demo(TestDb::currentBackend(), true);
        QProcess p;
        // Hides the free function of the same name because the address differs: it uses the demo's
        // database. The process is shared with the rest of the test, which reads the output from
        // it after each run.
        const auto roda = [&](const QStringList& args) {
            p.start(QStringLiteral(PESAGEM_BIN_DIR "/pesagem-etiqueta"),
                    QStringList{QStringLiteral("--db"), demo.url()} + args);
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
        };
        roda({QStringLiteral("--layout"), QStringLiteral("2"), QStringLiteral("--param"),
              QStringLiteral("DATA_PRODUCAO=01/01/2000"), QStringLiteral("--param"), QStringLiteral("LOTE=0042")});
        const QList<QByteArray> linhas = p.readAllStandardOutput().split('\n');
        // Nine printed lines, each ending in a line feed, split into ten parts, the last one
        // empty. The CR stays at the end of each part, which is why the comparisons below include
        // it.
        QCOMPARE(linhas.size(), 10);
        // The size in dots is that of a 203 dpi printer: 4 x 203 = 812 wide and 6 x 203 = 1218
        // long.
        QCOMPARE(linhas.first(), QByteArray("^XA^CI27^PW812^LL1218\r"));
        QVERIFY(linhas[6].startsWith("^FO40,390^A0N,30,30^FDProdu\xe7\xe3o: "));
        // The barcode number depends on the demo's data, so only its form is checked: exactly 12
        // digits. Latin-1 turns each byte into one character, so bytes outside ASCII cannot upset
        // the match.
        QVERIFY(QRegularExpression(QStringLiteral("^\\^FO40,480\\^BY3\\^BCN,160,Y,N,N\\^FD[0-9]{12}\\^FS\r$"))
                    .match(QString::fromLatin1(linhas[7]))
                    .hasMatch());
        QCOMPARE(linhas[8], QByteArray("^XZ\r"));
        roda({QStringLiteral("--layout"), QStringLiteral("3"), QStringLiteral("--param"),
              QStringLiteral("ID_PESAGEM_DESOSSA=1"), QStringLiteral("--param"), QStringLiteral("LOTE=0042")});
        const QString modelo = QString::fromUtf8(p.readAllStandardOutput());
        // With no "<<" left, each placeholder has been filled. Weighing 1 appears as a barcode
        // number padded with zeros to 12 digits.
        QVERIFY2(modelo.startsWith(QLatin1String("^XA^CI28")) && !modelo.contains(QLatin1String("<<")) &&
                     modelo.contains(QLatin1String("^FD000000000001^FS")),
                 qPrintable(modelo));
        // The demo's first layout has no data query: the layout's message, nothing printed.
        p.start(QStringLiteral(PESAGEM_BIN_DIR "/pesagem-etiqueta"),
                {QStringLiteral("--db"), demo.url(), QStringLiteral("--layout"), QStringLiteral("1")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        const QString erro = QString::fromUtf8(p.readAllStandardError()).trimmed();
        // The text QSqlQuery would point to a warning from Qt's SQL classes. Its absence shows
        // that the empty query was caught before it was run.
        QVERIFY2(erro.endsWith(QStringLiteral("O campo Comando SQL do Layout Etiqueta (1) está vazio. Por favor "
                                              "verifique.")) &&
                     !erro.contains(QLatin1String("QSqlQuery")),
                 qPrintable(erro));
    }
};

QTEST_GUILESS_MAIN(TestFerramentaEtiqueta)
#include "tst_ferramenta_etiqueta.moc"
