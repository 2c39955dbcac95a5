// Barcode reader input: a serial reader on a pseudo-terminal, a reader that types into the label edit, hand-typed
// codes and codes from other windows, all reaching the one label handler.
#include "devices/Apresentador.h"
#include "devices/LeitorCodigo.h"
#include "devices/MapaPortas.h"
#include "devices/Pty.h"
#include "platform/Errors.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Parameters for a serial reader on COM4 at 9600 baud, 8 data bits and 1 stop bit. Only the
// framing strings vary, so a test must map COM4 to its pseudo-terminal before opening the reader.
TParametrizacaoPeriferico leitorSerial(const QString& inicio, const QString& fim)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoLeitor = QStringLiteral("S");
    p.PortaComunicacaoLeitor = QStringLiteral("COM4");
    p.BitsSegundosLeitor = 9600;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    p.StringInicioLeitor = inicio;
    p.StringFimLeitor = fim;
    return p;
}

// A file that cannot be opened reads as an empty string, so a later contains() check simply fails.
QString lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestLeitor : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp_;

private slots:
    void initTestCase()
    {
        // Set before any test runs so that files such as PORT.INI land in a directory that is
        // deleted with this object. The configuration path names a file that is not created here.
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
        qputenv("PESAGEM_CONFIG", (tmp_.path() + QStringLiteral("/sem-config.conf")).toLocal8Bit());
        isolaPortas();
    }

    void pacotesSeriais_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QByteArrayList>("escritas");
        QTest::addColumn<QStringList>("codigos");
        // With no start string a packet begins right after the previous stop, so two codes need
        // nothing but their carriage returns.
        QTest::newRow("CR terminated") << ""
                                       << "\r" << QByteArrayList{"0123456789012345\r", "PA0042\r"}
                                       << QStringList{"0123456789012345", "PA0042"};
        // The second write both finishes the first code and opens the next one.
        QTest::newRow("STX ETX, split") << "\x02"
                                        << "\x03" << QByteArrayList{"\x02R00000", "12345\x03\x02", "A1\x03"}
                                        << QStringList{"R0000012345", "A1"};
        // Two delimiters with nothing between them still report a code, and that code is empty.
        QTest::newRow("empty packet") << "\x02"
                                      << "\x03" << QByteArrayList{"\x02\x03"} << QStringList{""};
        // A single ">" is content because the stop string needs two. The x before the start and
        // the y after the stop are ignored.
        QTest::newRow("two-character strings") << "<<"
                                               << ">>" << QByteArrayList{"x<<AB>", "C>>y"} << QStringList{"AB>C"};
        QTest::newRow("start string begins the stop string, split")
            << "*"
            << "**" << QByteArrayList{"*A1*", "*"} << QStringList{"A1"};
    }
    // Runs the whole path from bytes written to the pseudo-terminal, through the open port and its
    // framing, to the codigoLido signal.
    void pacotesSeriais()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QByteArrayList, escritas);
        QFETCH(QStringList, codigos);
        Pty pty;
        mapeiaPorta(QStringLiteral("COM4"), pty.caminho());
        LeitorCodigo leitor;
        leitor.configurar(leitorSerial(inicio, fim));
        QVERIFY(leitor.abrir());
        QCOMPARE(leitor.ComPortLeitor()->objectName(), QStringLiteral("ComPortLeitor"));
        // The spy must be in place before the first write, or an early code would go uncounted.
        QSignalSpy lidos(&leitor, &LeitorCodigo::codigoLido);
        for (const QByteArray& e : escritas) {
            pty.escrever(e);
            // Runs the event loop between writes so that the reader tends to see them as separate
            // reads, which is the point of the split rows.
            QTest::qWait(20);
        }
        QTRY_COMPARE(lidos.count(), codigos.size());
        for (int i = 0; i < codigos.size(); ++i)
            QCOMPARE(lidos.at(i).first().toString(), codigos[i]);
        leitor.fechar();
        QVERIFY(!leitor.aberto());
    }

    void nulosEDescarte()
    {
        Pty pty;
        mapeiaPorta(QStringLiteral("COM4"), pty.caminho());
        LeitorCodigo leitor;
        leitor.configurar(leitorSerial(QString(), QStringLiteral("\r")));
        QVERIFY(leitor.abrir());
        QSignalSpy lidos(&leitor, &LeitorCodigo::codigoLido);
        // While a code is processed null bytes are dropped...
        leitor.descartarNulosLeitor();
        // The length is given because the text contains a null byte, at which a plain C string
        // would end.
        pty.escrever(QByteArray("A\0B\r", 4));
        QTRY_COMPARE(lidos.count(), 1);
        QCOMPARE(lidos.last().first().toString(), QStringLiteral("AB"));
        // ...and whatever arrived meanwhile is dropped once the code has been dispatched.
        pty.escrever("HALF");
        // Gives "HALF" time to reach the reader before liberarLeitor. Arriving later, it would
        // become the front of the next code.
        QTest::qWait(50);
        leitor.liberarLeitor();
        pty.escrever(QByteArray("C\0D\r", 4));
        QTRY_COMPARE(lidos.count(), 2);
        // Checks two things at once: "HALF" is gone, and null bytes are kept again after the
        // release. The explicit length of 3 keeps the null in the expected text.
        QCOMPARE(lidos.last().first().toString(), QString::fromLatin1("C\0D", 3));
    }

    void configuracaoDoLeitor()
    {
        Pty pty, outra;
        mapeiaPorta(QStringLiteral("COM4"), pty.caminho());
        mapeiaPorta(QStringLiteral("COM8"), outra.caminho());
        LeitorCodigo leitor;
        leitor.configurar(leitorSerial(QString(), QStringLiteral("\r")));
        QVERIFY(leitor.abrir());
        // Starts from the settings of the open port and changes two of them, so the data bits,
        // parity and stop bits found in PORT.INI below are the earlier ones.
        ConfiguracaoPorta c = ConfiguracaoPorta::de(leitor.ComPortLeitor());
        c.porta = QStringLiteral("COM8");
        c.baudRate = 4800;
        leitor.aplicarConfiguracao(c);
        QVERIFY(leitor.aberto());
        QVERIFY(lerArquivo(PastaTemporaria() + QStringLiteral("PORT.INI"))
                    .contains(QStringLiteral("[ComPortLeitor]\nBaudRate=4800\nDataBits=8\nFlowControl=None\n"
                                             "Parity=None\nPort=COM8\nStopBits=1\n")));
        QSignalSpy lidos(&leitor, &LeitorCodigo::codigoLido);
        // Writing to the second terminal shows that the reader really moved to COM8 and still
        // splits at the carriage return.
        outra.escrever("NOVA\r");
        QTRY_COMPARE(lidos.count(), 1);

        // A port that cannot be opened reaches the exception presentation.
        c.porta = QStringLiteral("COM12");
        // COM12 is mapped to no terminal here. The failure leaves the reader closed and does not
        // fall back to COM8.
        QVERIFY_THROWS_EXCEPTION(Erro, leitor.aplicarConfiguracao(c));
        QVERIFY(!leitor.aberto());

        // A reader that types into the station has no port to set up.
        TParametrizacaoPeriferico digitado = leitorSerial(QString(), QStringLiteral("\r"));
        digitado.TipoLeitor = QStringLiteral("L");
        LeitorCodigo usb;
        usb.configurar(digitado);
        QVERIFY(!usb.abrir());
        // Removes what the serial reader wrote earlier, so the file can only exist afterwards if
        // the typed reader created it.
        QFile::remove(PastaTemporaria() + QStringLiteral("PORT.INI"));
        usb.aplicarConfiguracao(c);
        QVERIFY(!usb.aberto());
        QVERIFY(!QFile::exists(PastaTemporaria() + QStringLiteral("PORT.INI")));

        // Without database settings the reader takes its line from PORT.INI.
        LeitorCodigo semBanco;
        c.porta = QStringLiteral("COM4");
        c.baudRate = 2400;
        semBanco.aplicarConfiguracao(c); // not serial yet: nothing
        TParametrizacaoPeriferico vazio;
        vazio.TipoLeitor = QStringLiteral("S");
        semBanco.configurar(vazio);
        // Now that the type is serial, these settings are stored. Closing without saving and
        // opening again must then find COM4 and 2400 in PORT.INI, as vazio supplies neither.
        semBanco.aplicarConfiguracao(c);
        semBanco.fecharSemGravar();
        QVERIFY(semBanco.abrir());
        QCOMPARE(MapaPortas::nomePorta(semBanco.ComPortLeitor()), QStringLiteral("COM4"));
        QCOMPARE(semBanco.ComPortLeitor()->baudRate(), 2400);
    }

    void saidaDaEtiqueta_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("recusa"); // 0 none, 1 the handler refuses (erroUSB), 2 the code was weighed
        QTest::addColumn<bool>("habilitar");
        QTest::addColumn<bool>("limpar");
        QTest::addColumn<bool>("marcar");
        QTest::addColumn<int>("codigos");
        // Blank text sends no code, yet the result still asks to enable.
        QTest::newRow("empty: nothing") << "L"
                                        << "   " << true << 0 << true << false << false << 0;
        QTest::newRow("typed code") << "L"
                                    << " 0123 " << true << 0 << false << false << false << 1;
        // A refusal asks for the text to be cleared. In the weighed row that follows, enabling and
        // marking are the same but the text is kept.
        QTest::newRow("typed code refused") << "L"
                                            << "0123" << true << 1 << true << true << true << 1;
        QTest::newRow("typed code weighed") << "L"
                                            << "0123" << true << 2 << true << false << true << 1;
        QTest::newRow("hand-typed at a serial station") << "S"
                                                        << "0123" << true << 0 << false << false << false << 1;
        // recusa 3 raises erroUSB before the call and the handler does nothing. With manual off
        // the old flag survives and gives the same result as a fresh refusal.
        QTest::newRow("old refusal kept without manual") << "L"
                                                         << "0123" << false << 3 << true << true << true << 1;
    }
    void saidaDaEtiqueta()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        QFETCH(bool, manual);
        QFETCH(int, recusa);
        TParametrizacaoPeriferico p;
        p.TipoLeitor = tipo;
        LeitorCodigo leitor;
        leitor.configurar(p);
        // A refusal flag left from before is cleared only when "F12 - Manual " is ticked for a typed reader.
        leitor.erroUSB = recusa == 3;
        // Starts true even in the plain typed row, which expects no enabling. The handler raising
        // it again can tell the weighed row apart only if Edit6Exit lowers it before sending the
        // code.
        leitor.leitor_usb = true;
        QStringList recebidos;
        // Stands in for the label handler: it answers through the reader's two flags while
        // codigoLido is being delivered, before Edit6Exit works out its result.
        connect(&leitor, &LeitorCodigo::codigoLido, this, [&](const QString& c) {
            recebidos << c;
            if (recusa == 1)
                leitor.erroUSB = true;
            if (recusa == 2)
                leitor.leitor_usb = true;
        });
        if (tipo == QLatin1String("S") || recusa == 3)
            leitor.leitor_usb = false;
        const LeitorCodigo::SaidaEtiqueta s = leitor.Edit6Exit(texto, manual, true);
        // QTEST compares with the column of that name in the current row, so these columns are not
        // fetched above.
        QTEST(s.habilitar, "habilitar");
        QTEST(s.limpar, "limpar");
        QTEST(s.marcarManual, "marcar");
        QTEST(int(recebidos.size()), "codigos");
        if (!recebidos.isEmpty())
            QCOMPARE(recebidos.first(), texto); // untrimmed: the handler trims
    }

    void outrasEntradas()
    {
        LeitorCodigo leitor;
        QSignalSpy lidos(&leitor, &LeitorCodigo::codigoLido);
        // No configuration or open port is needed on this path, and the signal arrives before the
        // call returns, so there is no waiting.
        leitor.LerCodigoBarraAcumulado(QStringLiteral("R000001234567890"));
        QCOMPARE(lidos.count(), 1);
        QCOMPARE(lidos.first().first().toString(), QStringLiteral("R000001234567890"));
    }
};

QTEST_GUILESS_MAIN(TestLeitor)
#include "tst_leitor.moc"
