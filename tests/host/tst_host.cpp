// The programs as an installer and an operator run them: pesagem-db init, then pesagem-host with a screenshot.
#include "TestDb.h"

#include <QImage>
#include <QProcess>
#include <QtTest>

namespace
{
// Outcome of one program run. code is the program's own exit code, -1 when it did not finish in
// time or never started, and -2 when it crashed; out holds its standard output and standard error
// together.
struct Run {
    int code;
    QString out;
};
// Starts the program from the build's binary directory and blocks until it ends or timeoutMs
// passes. Failures come back as negative codes instead of failing the test here, so the caller can
// show the output in its own check.
Run run(const QString& program, const QStringList& args, int timeoutMs = 120000)
{
    QProcess p;
    // The tests look for messages in out without caring which stream the program wrote them to.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(PESAGEM_BIN_DIR "/") + program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // kill() only requests the end; this second wait lets the process finish, so that the
        // output read next is complete and p is not destroyed while its child still runs.
        p.waitForFinished();
        return {-1, QString::fromLocal8Bit(p.readAll())};
    }
    // exitCode() means something only after a normal exit, so a crash gets its own value.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromLocal8Bit(p.readAll())};
}
} // namespace

// Each test that needs data creates its own Fresh database and hands its URL to the programs, so
// no test depends on rows left by another.
class TestHost : public QObject
{
    Q_OBJECT
private slots:
    // Data added here is global to the class: Qt Test runs every test once per backend row, and
    // initDemoAndShowBoard once per backend for each of its own rows.
    void initTestCase_data() { TestDb::addBackends(); }

    void initDemoAndShowBoard_data()
    {
        QTest::addColumn<QStringList>("hostArgs");
        QTest::newRow("non-modal") << QStringList{};
        QTest::newRow("modal, English") << QStringList{QStringLiteral("--modal"), QStringLiteral("--language"),
                                                       QStringLiteral("3")};
    }
    void initDemoAndShowBoard()
    {
        QFETCH(QStringList, hostArgs);
        TestDb::Fresh empty(TestDb::currentBackend());
        // A fresh schema is already at the latest version: init only loads the demo plant.
        Run init = run(QStringLiteral("pesagem-db"),
                       {QStringLiteral("init"), QStringLiteral("--db"), empty.url(), QStringLiteral("--demo")});
        QVERIFY2(init.code == 0, qPrintable(init.out));
        QVERIFY2(init.out.contains(QStringLiteral("demo data loaded")), qPrintable(init.out));
        Run again = run(QStringLiteral("pesagem-db"),
                        {QStringLiteral("init"), QStringLiteral("--db"), empty.url(), QStringLiteral("--demo")});
        // The second run uses the same URL, so it finds the plant the first one loaded and must
        // end with code 3.
        QCOMPARE(again.code, 3); // never loads the plant twice

        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("board.png"));
        Run host = run(QStringLiteral("pesagem-host"),
                       QStringList{QStringLiteral("--db"), empty.url(), QStringLiteral("--quit-after"),
                                   QStringLiteral("2500"), QStringLiteral("--screenshot"), png} +
                           hostArgs);
        QVERIFY2(host.code == 0, qPrintable(host.out));
        const QImage shot(png);
        // QImage is null when the file is absent or unreadable, so this proves the host wrote a
        // usable picture before it quit.
        QVERIFY2(!shot.isNull(), qPrintable(host.out));
        QVERIFY(shot.width() >= 640 && shot.height() >= 400);
    }

    // The operator starts the first order and types its product, which opens the weighing; a box lies on the
    // simulated scale and automatic weighing records it. The station's net weight is painted green only for a stable
    // weight above zero on an open weighing.
    void operatorOpensStationWithSettledBox()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        Run init = run(QStringLiteral("pesagem-db"),
                       {QStringLiteral("init"), QStringLiteral("--db"), db.url(), QStringLiteral("--demo")});
        QVERIFY2(init.code == 0, qPrintable(init.out));
        QProcess sim;
        // Port 0 lets the system pick a free port, so the real one is known only from the line the
        // simulator prints.
        sim.start(QStringLiteral(PESAGEM_BIN_DIR "/balanca-sim"),
                  {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--weight"),
                   QStringLiteral("12.345")});
        QVERIFY(sim.waitForStarted(5000) && sim.waitForReadyRead(5000));
        const QString endereco = QString::fromLocal8Bit(sim.readLine()).trimmed();
        {
            TestDb::Connection c(db.url());
            TestDb::exec(c, QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = %1 WHERE "
                                           "COMUNICACAO = 'I'")
                                .arg(endereco.section(u':', -1).toInt()));
        }
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("station.png"));
        // The label of the weighing goes to a file.
        qputenv("PESAGEM_PORTAS_LPT1", dir.filePath(QStringLiteral("etiqueta.zpl")).toLocal8Bit());
        // Counts the weighings of order 1 with the expected net weight, 12.345 - 3.3 = 9.045. Each
        // call opens a new connection and so reads what the host process has committed.
        auto pesagens = [&db] {
            TestDb::Connection c(db.url());
            return TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                    "ID_ORDEM_PRODUCAO = 1 AND PESO = 9.045"))
                .toInt();
        };
        // Starting from zero ties the later count of 1 to the host's run.
        QCOMPARE(pesagens(), 0);
        Run host =
            run(QStringLiteral("pesagem-host"),
                {QStringLiteral("--db"), db.url(), QStringLiteral("--press"), QStringLiteral("btnIniciar"),
                 QStringLiteral("--type"), QStringLiteral("Edit3=1001"), QStringLiteral("--press-after"),
                 QStringLiteral("1000"), QStringLiteral("--quit-after"), QStringLiteral("4000"),
                 QStringLiteral("--window-size"), QStringLiteral("1024x768"), QStringLiteral("--screenshot"), png});
        // The simulator must outlive the host, which reads the weight from it until it quits.
        sim.kill();
        sim.waitForFinished();
        QVERIFY2(host.code == 0, qPrintable(host.out));
        // Exit code 0 does not prove that the button was pressed or the field filled: the host
        // also ends with 0 after reporting a missing button, as companyIsTheSessionsCompany shows.
        QVERIFY2(!host.out.contains(QStringLiteral("no enabled button")), qPrintable(host.out));
        QVERIFY2(!host.out.contains(QStringLiteral("no editable field")), qPrintable(host.out));
        QCOMPARE(pesagens(), 1); // 12.345 less the 3.3 trolley tare, once: the box stays on the scale
        qunsetenv("PESAGEM_PORTAS_LPT1");
        // RGB32 pixels read back fully opaque, as qRgb builds its colors, so the comparison below
        // can be exact.
        const QImage shot = QImage(png).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!shot.isNull(), qPrintable(host.out));
        QCOMPARE(shot.size(), QSize(1024, 768)); // the station maximized on a 1024x768 terminal
        int verdes = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                verdes += shot.pixel(x, y) == qRgb(0x00, 0x80, 0x00);
        // Only pure green counts; blended pixels at the edges of the digits do not.
        QVERIFY2(verdes > 150, qPrintable(QStringLiteral("green pixels: %1").arg(verdes)));
    }

    // --company makes the chosen company the session's: the board opens on that company's default line, whose
    // company records no stops (so there is no "Parar" to press).
    void companyIsTheSessionsCompany()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        Run init = run(QStringLiteral("pesagem-db"),
                       {QStringLiteral("init"), QStringLiteral("--db"), db.url(), QStringLiteral("--demo")});
        QVERIFY2(init.code == 0, qPrintable(init.out));
        {
            TestDb::Connection c(db.url());
            TestDb::exec(c, QStringLiteral("UPDATE VALTA_PCP.LINHA_PRODUCAO SET CODIGO_EMPRESA = 2 WHERE "
                                           "ID_LINHA_PRODUCAO = 2"));
            TestDb::exec(c, QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET PRODUCAO_POR_LOCAL = 0 WHERE "
                                           "CODIGO_EMPRESA = 2"));
        }
        Run host = run(QStringLiteral("pesagem-host"),
                       {QStringLiteral("--db"), db.url(), QStringLiteral("--company"), QStringLiteral("2"),
                        QStringLiteral("--press"), QStringLiteral("btnParar"), QStringLiteral("--press-after"),
                        QStringLiteral("1500"), QStringLiteral("--quit-after"), QStringLiteral("3000")});
        QVERIFY2(host.code == 0, qPrintable(host.out));
        QVERIFY2(host.out.contains(QStringLiteral("no enabled button btnParar")), qPrintable(host.out));
    }

    void badUrlFailsClearly()
    {
        // The short quit time ends the host soon even if it were to accept the URL.
        Run r = run(QStringLiteral("pesagem-host"), {QStringLiteral("--db"), QStringLiteral("mysql://x"),
                                                     QStringLiteral("--quit-after"), QStringLiteral("100")});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.contains(QStringLiteral("URL de banco inválida")), qPrintable(r.out));
        Run tela = run(QStringLiteral("pesagem-host"), {QStringLiteral("--window-size"), QStringLiteral("1024")});
        // A size without "x" and a height is a usage error, code 2, distinct from the 1 of a bad
        // database URL.
        QCOMPARE(tela.code, 2);
        QVERIFY2(tela.out.contains(QStringLiteral("WIDTHxHEIGHT")), qPrintable(tela.out));
    }
};

QTEST_MAIN(TestHost)
#include "tst_host.moc"
