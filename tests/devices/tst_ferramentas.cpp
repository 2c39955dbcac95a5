// balanca-sim and balanca-probe as a technician runs them: the simulator on a pseudo-terminal or TCP, the probe
// reading it, standard input or a scale item of the database.
#include "TestDb.h"
#include "devices/Pty.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// PESAGEM_BIN_DIR has to be a macro that expands to a plain string literal, because the path is
// built by joining adjacent literals at compile time; a variable would not compile here.
const QString kProbe = QStringLiteral(PESAGEM_BIN_DIR "/balanca-probe");
const QString kSim = QStringLiteral(PESAGEM_BIN_DIR "/balanca-sim");

// Settings for the frame STX, six digits, E or M, CR. Positions count from 1 and include the start
// byte: in "\x02012345E\r" the weight begins at 2, runs for 6 characters and the stability letter
// is at 8. Three implied decimals turn 012345 into 12.345.
const QStringList kPosicional = {QStringLiteral("--inicio-string"),
                                 QStringLiteral("2"),
                                 QStringLiteral("--fim-string"),
                                 QStringLiteral("13"),
                                 QStringLiteral("--posicoes-peso"),
                                 QStringLiteral("2"),
                                 QStringLiteral("--tamanho-string"),
                                 QStringLiteral("6"),
                                 QStringLiteral("--numero-decimais"),
                                 QStringLiteral("3"),
                                 QStringLiteral("--posicoes-estab"),
                                 QStringLiteral("8"),
                                 QStringLiteral("--caracter-estab"),
                                 QStringLiteral("E"),
                                 QStringLiteral("--utiliza-estabilizacao-balanca"),
                                 QStringLiteral("1")};

// Result of one finished run. A codigo of -1 means the program did not exit by itself, which no
// expected exit code (0, 1 or 2) can be mistaken for.
struct Saida {
    int codigo = -1;
    QStringList linhas;
    QString erros;
};

// Runs a program to its end and blocks meanwhile. The input goes in whole and the channel is then
// closed, so a program reading standard input sees end of file instead of waiting for more. A
// program that would run on without end needs a --count or similar, or it is killed after ms
// milliseconds.
Saida rodar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {}, int ms = 10000)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForStarted();
    p.write(entrada);
    p.closeWriteChannel();
    Saida s;
    // The second wait collects the killed process, so that its exit status is known when codigo is
    // worked out below.
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Dropping empty parts removes the piece after the last newline, so linhas.size() is the
    // number of non-blank lines printed.
    s.linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    s.erros = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// One probe line: the escaped frame in quotes, the weight, stable, and "ignored" when no reading came of it.
const QRegularExpression kLinha(QStringLiteral("^\"(.*)\" (-?\\d+\\.\\d{3}) (yes|no)( ignored)?$"));

} // namespace

// Each test starts the programs as separate processes and judges them by exit code and printed
// text alone, so a change to the probe's output format has to be matched in kLinha and in the
// literal lines expected here.
class TestFerramentas : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp_;

private slots:
    // The environment must be set before the first program starts, since child processes inherit
    // it from this one. PESAGEM_CONFIG names a file in the temporary directory that no test here
    // creates, which keeps settings of the machine out of the results.
    void initTestCase()
    {
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
        qputenv("PESAGEM_CONFIG", (tmp_.path() + QStringLiteral("/sem-config.conf")).toLocal8Bit());
        isolaPortas();
    }

    void ajudas()
    {
        const Saida probe = rodar(kProbe, {QStringLiteral("--help")});
        QCOMPARE(probe.codigo, 0);
        const QString texto = probe.linhas.join(u'\n');
        // An option added to the probe is not noticed by this list; it has to be added by hand to
        // be checked.
        for (const char* parametro : {"--device",
                                      "--tcp",
                                      "--stdin",
                                      "--item",
                                      "--db",
                                      "--rotina",
                                      "--nome-modelo-balanca",
                                      "--inicio-string",
                                      "--fim-string",
                                      "--posicoes-peso",
                                      "--tamanho-string",
                                      "--numero-decimais",
                                      "--posicoes-estab",
                                      "--caracter-estab",
                                      "--utiliza-estabilizacao-balanca",
                                      "--quantidade-verificacao-peso",
                                      "--protocolo-captura-peso",
                                      "--comando-leitura-balanca",
                                      "--tamanho-buffer",
                                      "--forma-envio-peso",
                                      "--posicao-inicio-seq-pesagem",
                                      "--bits-segundos",
                                      "--bits-dados",
                                      "--bits-parada",
                                      "--paridade",
                                      "--controle-fluxo",
                                      "--intervalo-pedido",
                                      "--count"}) {
            // each parameter listed once, with its meaning after it
            const QRegularExpression linha(QStringLiteral("^  %1( [A-Z:]+)? +\\S").arg(QLatin1String(parametro)),
                                           QRegularExpression::MultilineOption);
            // Counting catches both a missing and a repeated option. The pattern wants two spaces,
            // the name, an optional value name in capitals, then spaces and some text, so a
            // mention inside another option's description does not count.
            QVERIFY2(texto.count(linha) == 1, parametro);
        }
        const Saida sim = rodar(kSim, {QStringLiteral("--help")});
        QCOMPARE(sim.codigo, 0);
        for (const char* termo : {"positional", "toledo", "lider", "digitron", "bracketed", "sequence", "--script",
                                  "WEIGHT:SECONDS[:settle[=MOTION]]", "--request", "--noise", "--malformed", "--pty"})
            QVERIFY2(sim.linhas.join(u'\n').contains(QLatin1String(termo)), termo);
        // A wrong command line ends with 2: first no arguments at all, then a script step whose
        // SECONDS part is "x".
        QCOMPARE(rodar(kSim, {}).codigo, 2);
        QCOMPARE(rodar(kSim, {QStringLiteral("--pty"), QStringLiteral("--script"), QStringLiteral("1:x")}).codigo, 2);
    }

    void probeLeEntradaPadrao()
    {
        // Four frames begin but three lines come out: "junk" lies outside a frame, and the last
        // one never gets its CR. The negative frame is rejected and shows the earlier 12.345, not
        // stable. The literals are split after \x02 because a hex escape would otherwise swallow
        // the digits that follow.
        const Saida s = rodar(kProbe, kPosicional,
                              QByteArray("\x02"
                                         "012345E\r\x02"
                                         "012345M\rjunk\x02"
                                         "-01234E\r\x02"
                                         "01.2"));
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.linhas, (QStringList{QStringLiteral("\"\\x02012345E\\r\" 12.345 yes"),
                                        QStringLiteral("\"\\x02012345M\\r\" 12.345 no"),
                                        QStringLiteral("\"\\x02-01234E\\r\" 12.345 no ignored")}));

        // Fixed-model routine, frames without delimiters (one per line).
        const Saida t =
            rodar(kProbe,
                  {QStringLiteral("--rotina"), QStringLiteral("F"), QStringLiteral("--nome-modelo-balanca"),
                   QStringLiteral("digitron"), QStringLiteral("--fim-string"), QStringLiteral("13"),
                   QStringLiteral("--posicoes-estab"), QStringLiteral("1"), QStringLiteral("--posicoes-peso"),
                   QStringLiteral("3"), QStringLiteral("--tamanho-string"), QStringLiteral("7"),
                   QStringLiteral("--numero-decimais"), QStringLiteral("3"), QStringLiteral("--caracter-estab"),
                   QStringLiteral("E")},
                  "E 012.345kg\rM 003.100kg\rgarbage\r");
        // The weight is seven characters from position 3, "012.345", with its point already in the
        // text. Unlike the positional routine above, an unreadable frame prints 0.000 here and not
        // the previous 3.100.
        QCOMPARE(t.linhas, (QStringList{QStringLiteral("\"E 012.345kg\\r\" 12.345 yes"),
                                        QStringLiteral("\"M 003.100kg\\r\" 3.100 no"),
                                        QStringLiteral("\"garbage\\r\" 0.000 no ignored")}));
    }

    void simuladorEProbePorPty()
    {
        // One pass of the script lasts 0.8 s, about 40 frames at 20 ms. The 60 frames read below
        // span about 1.2 s, so they cover a whole pass wherever in the loop the probe joins.
        Simulador sim({QStringLiteral("--pty"), QStringLiteral("--interval"), QStringLiteral("20"),
                       QStringLiteral("--script"), QStringLiteral("0:0.2,12.345:0.6:settle=0.3"),
                       QStringLiteral("--loop")});
        QVERIFY(sim.endereco().startsWith(QLatin1String("/dev/")));
        const Saida s = rodar(kProbe, QStringList{QStringLiteral("--device"), sim.endereco(), QStringLiteral("--count"),
                                                  QStringLiteral("60")} +
                                          kPosicional);
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.linhas.size(), 60);
        QSet<QString> estaveis;
        bool instavel = false;
        for (const QString& l : s.linhas) {
            const QRegularExpressionMatch m = kLinha.match(l);
            QVERIFY2(m.hasMatch(), qPrintable(l));
            if (m.captured(3) == QLatin1String("yes"))
                estaveis << m.captured(2);
            else
                instavel = true;
        }
        // An exact set: a weight still moving towards 12.345 that was reported as stable would add
        // a third entry, and a phase never seen as stable would leave one out.
        QCOMPARE(estaveis, (QSet<QString>{QStringLiteral("0.000"), QStringLiteral("12.345")}));
        QVERIFY(instavel);
    }

    void pedidoRespostaPorTcp()
    {
        // Port 0 lets the system choose a free port; endereco() then supplies the real one. The
        // simulator answers only when it receives byte 5, the same command the probe is told to
        // send every 50 ms.
        Simulador sim({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--request"),
                       QStringLiteral("5"), QStringLiteral("--weight"), QStringLiteral("3.25"),
                       QStringLiteral("--format"), QStringLiteral("bracketed")});
        QVERIFY(sim.porta() > 0);
        const Saida s =
            rodar(kProbe, {QStringLiteral("--tcp"), sim.endereco(), QStringLiteral("--fim-string"),
                           QStringLiteral("10"), QStringLiteral("--protocolo-captura-peso"), QStringLiteral("1"),
                           QStringLiteral("--comando-leitura-balanca"), QStringLiteral("5"),
                           QStringLiteral("--intervalo-pedido"), QStringLiteral("50"),
                           QStringLiteral("--posicoes-peso"), QStringLiteral("2"), QStringLiteral("--tamanho-string"),
                           QStringLiteral("5"), QStringLiteral("--numero-decimais"), QStringLiteral("3"),
                           QStringLiteral("--count"), QStringLiteral("3")});
        QCOMPARE(s.codigo, 0);
        // The frame ends at LF (10), so the CR stays inside it. With "[" at position 1, five
        // characters from position 2 give "3.250".
        QCOMPARE(s.linhas, QStringList(3, QStringLiteral("\"[3.250]\\r\\n\" 3.250 yes")));
    }

    void probeComItemDoBanco_data() { TestDb::addBackends(); }
    // Runs once per database backend. Item 1 must already exist with a link to this machine and
    // the positional layout, as only its port is changed here.
    void probeComItemDoBanco()
    {
        QFETCH(QString, backend);
        TestDb::Fresh db(backend, true);
        Simulador sim({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--weight"),
                       QStringLiteral("4.5"), QStringLiteral("--interval"), QStringLiteral("20")});
        {
            // The port is known only once the simulator runs, so it is written to the item now.
            // The inner block ends this connection before the probe opens the same database from
            // its own process.
            TestDb::Connection c(db.url());
            TestDb::exec(c, QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = %1 WHERE "
                                           "ID_PARAMETRO_BALANCA_ITEM = 1")
                                .arg(sim.porta()));
        }
        // The item's own link and frame settings; one of them overridden on the command line.
        const Saida s = rodar(kProbe, {QStringLiteral("--item"), QStringLiteral("1"), QStringLiteral("--db"), db.url(),
                                       QStringLiteral("--count"), QStringLiteral("3")});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.linhas, QStringList(3, QStringLiteral("\"\\x02004500E\\r\" 4.500 yes")));
        // The command line wins over the item: with M as the stable letter, the same E frame still
        // gives 4.500 but is no longer stable.
        const Saida t = rodar(kProbe, {QStringLiteral("--item"), QStringLiteral("1"), QStringLiteral("--db"), db.url(),
                                       QStringLiteral("--count"), QStringLiteral("1"),
                                       QStringLiteral("--caracter-estab"), QStringLiteral("M")});
        QCOMPARE(t.linhas, QStringList{QStringLiteral("\"\\x02004500E\\r\" 4.500 no")});
        // No --count is needed, since the probe gives up before reading a frame.
        const Saida u =
            rodar(kProbe, {QStringLiteral("--item"), QStringLiteral("77"), QStringLiteral("--db"), db.url()});
        QCOMPARE(u.codigo, 1);
        QVERIFY(u.erros.contains(QLatin1String("scale item 77 not found")));
    }
};

// Runs on QCoreApplication, so no display is needed. The moc output is included after the class
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestFerramentas)
#include "tst_ferramentas.moc"
