// etiqueta-probe on the demo plant: the kind and fields of each code and the station's verdict for the demo
// station's first order, as the plant's IT people would run it.
#include "TestDb.h"

#include <QProcess>
#include <QtTest>

// Runs the etiqueta-probe program as a separate process against a fresh database and compares its
// output and exit codes. The station name is read from that database first, then passed on the
// command line with the codes to examine. A second run names an unknown station and must fail.
class TestEtiquetaProbe : public QObject
{
    Q_OBJECT
private slots:
    // Rows added here are global test data, so demo() runs once for each backend row.
    void initTestCase_data() { TestDb::addBackends(); }

    void demo()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        QString estacao;
        {
            // The inner scope closes this connection before the probe opens its own; only the
            // station name outlives it.
            TestDb::Connection c(db.url());
            estacao = TestDb::scalar(c, QStringLiteral("SELECT ESTACAO FROM VALTA_PCP.PARAMETRO_BALANCA")).toString();
        }
        QProcess p;
        p.start(QStringLiteral(PESAGEM_BIN_DIR "/etiqueta-probe"),
                {QStringLiteral("--db"), db.url(), QStringLiteral("--station"), estacao, QStringLiteral("--check"),
                 QStringLiteral("1"), QStringLiteral("01789120010000004711"), QStringLiteral("01789120010000004712"),
                 QStringLiteral("R0000000095001A1"), QStringLiteral("P0001"), QStringLiteral("RP00000004500001001"),
                 QStringLiteral("OP12"), QString::fromLatin1("x\x01y")});
        QVERIFY(p.waitForFinished(60000));
        // A refused label or malformed code is still a result: 01789120010000004712 is refused and
        // OP12 is not a grouped-lot code, yet the exit code stays 0.
        QCOMPARE(p.exitCode(), 0);
        const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput());
        // Each fragment is searched for separately, so the order of the codes goes unchecked, but
        // line breaks inside a fragment must match. In the first, position 11 counts from 1: after
        // the ten characters 0178912001 come the ten of 0000004711.
        for (const char* l :
             {"01789120010000004711: box\n  box number: 0000004711 (position 11, 10 characters)\n  box: 95001, product "
              "1001 - PICANHA BOVINA RESFRIADA, 18.450 kg\n  check: accepted (box 95001, product 1001)\n",
              "  check: refused: Etiqueta não pertence ao produto selecionado! Etiqueta do produto 1002 - ALCATRA "
              "BOVINA RESFRIADA\n",
              "R0000000095001A1: quarter\n  slaughter record 95001, side 1, piece type 1\n  box: 95004",
              "P0001: pallet\n  pallet 1\n", "RP00000004500001001: grouped lot\n  RP reception 45, product 1001\n",
              "OP12: grouped lot\n  not a grouped-lot code (\"OP\"/\"RP\", 9 and 8 digits)\n",
              "x\\x01y: box\n  box number: none (no barcode parameters for 3 characters)\n"})
            QVERIFY2(saida.contains(QString::fromUtf8(l)), qPrintable(saida));

        QProcess errada;
        errada.start(QStringLiteral(PESAGEM_BIN_DIR "/etiqueta-probe"),
                     {QStringLiteral("--db"), db.url(), QStringLiteral("--station"), QStringLiteral("NENHUMA"),
                      QStringLiteral("X")});
        QVERIFY(errada.waitForFinished(60000));
        // Unlike a refused label, an unregistered station ends the run with 1 and a message on
        // standard error.
        QCOMPARE(errada.exitCode(), 1);
        QVERIFY(QString::fromLocal8Bit(errada.readAllStandardError()).contains(QStringLiteral("not registered")));
    }
};

QTEST_GUILESS_MAIN(TestEtiquetaProbe)
#include "tst_etiqueta_probe.moc"
