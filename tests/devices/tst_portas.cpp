// Serial ports and TCP scale links as the station opens, checks, closes and remembers them (PORT.INI), on
// pseudo-terminals and real sockets.
#include "devices/Apresentador.h"
#include "devices/MapaPortas.h"
#include "devices/PacketFramer.h"
#include "devices/Pty.h"
#include "devices/Rotinas.h"

#include <QSerialPort>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Collects messages in place of showing them, so tests can compare the exact texts and their
// order. Warnings are stored as title, a bar and the text, dialogs as the text alone.
struct Registro : ApresentadorDispositivos {
    QStringList textos;
    void caixaAdvertencia(const QString& titulo, const QString& texto) override { textos << titulo + u'|' + texto; }
    void dialogo(Tipo, const QString& texto) override { textos << texto; }
};

QString lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A scale on the given port at 9600 baud, 8 data bits and 1 stop bit. Parity and flow control keep
// the defaults of the structure, which the PORT.INI check below shows as None.
TParametrizacaoPeriferico serial(const QString& porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = porta;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    return p;
}

} // namespace

class TestPortas : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp_;
    // Registered by address in initTestCase, so it has to live as long as the registration, which
    // cleanupTestCase ends.
    Registro reg_;

private slots:
    void initTestCase()
    {
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
        qputenv("PESAGEM_CONFIG", (tmp_.path() + QStringLiteral("/sem-config.conf")).toLocal8Bit());
        isolaPortas();
        DefineApresentadorDispositivos(&reg_);
    }
    // Qt Test calls this before each test function and each data row, so the message lists
    // compared below hold only that run's texts.
    void init() { reg_.textos.clear(); }

    void pastaTemporaria()
    {
        const QString pasta = PastaTemporaria();
        // The trailing slash is part of the result, and callers append "PORT.INI" to it directly.
        QCOMPARE(pasta, tmp_.path() + QStringLiteral("/DOLMERIX/"));
        QVERIFY(QDir(pasta).exists());
    }

    void mapaDePortas()
    {
        // A mapping left in the environment would replace the default that the next line checks.
        qunsetenv("PESAGEM_PORTAS_COM3");
        // Without a mapping the device number is one less than the COM number, so COM3 is ttyS2. A
        // bare device name gets "/dev/" in front, and a full path is returned as it is.
        QCOMPARE(MapaPortas::dispositivo(QStringLiteral("COM3")), QStringLiteral("/dev/ttyS2"));
        QCOMPARE(MapaPortas::dispositivo(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(MapaPortas::dispositivo(QStringLiteral("/dev/ttyACM1")), QStringLiteral("/dev/ttyACM1"));
        mapeiaPorta(QStringLiteral("COM3"), QStringLiteral("/dev/ttyUSB7"));
        // The mapping was made for "COM3" and is found as "com3", so case does not matter.
        QCOMPARE(MapaPortas::dispositivo(QStringLiteral("com3")), QStringLiteral("/dev/ttyUSB7"));
        QVERIFY(MapaPortas::candidata(QStringLiteral("COM3")));
    }

    void paridadeEFluxo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("paridade");
        QTest::addColumn<int>("fluxo");
        QTest::newRow("nenhum") << "Nenhum" << int(ppNenhum) << int(cfNenhum);
        QTest::newRow("par lower case") << "par" << int(ppPar) << int(cfNenhum);
        QTest::newRow("ímpar") << "ímpar" << int(ppImpar) << int(cfNenhum);
        // The accent counts: "impar" is not recognised and falls back to ppEspaco, as do empty
        // text and the flow control words. Unrecognised flow control text falls back to cfNenhum.
        QTest::newRow("impar without accent") << "impar" << int(ppEspaco) << int(cfNenhum);
        QTest::newRow("marca") << "MARCA" << int(ppMarca) << int(cfNenhum);
        QTest::newRow("empty") << "" << int(ppEspaco) << int(cfNenhum);
        QTest::newRow("hardware") << "hardware" << int(ppEspaco) << int(cfHardware);
        QTest::newRow("software") << "Software" << int(ppEspaco) << int(cfSoftware);
    }
    // Each text goes through both conversions, so a row also states what the other one makes of a
    // word it does not know.
    void paridadeEFluxo()
    {
        QFETCH(QString, texto);
        QFETCH(int, paridade);
        QFETCH(int, fluxo);
        QCOMPARE(int(ParidadeDeTexto(texto)), paridade);
        QCOMPARE(int(ControleFluxoDeTexto(texto)), fluxo);
    }

    void linhaDaBalanca_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("dados");
        QTest::addColumn<double>("parada");
        QTest::addColumn<QString>("paridade");
        QTest::addColumn<int>("bitsEsperados");
        QTest::addColumn<int>("dadosEsperados");
        QTest::addColumn<int>("paradaEsperada");
        QTest::addColumn<int>("paridadeEsperada");
        QTest::newRow("19200 7E1") << 19200 << 7 << 1.0 << "PAR" << 19200 << 7 << int(QSerialPort::OneStop)
                                   << int(QSerialPort::EvenParity);
        // 1000 baud and 9 data bits are not accepted, so the port keeps the 4800 and 6 it was
        // given beforehand. Stop bits and parity from the same row are still applied.
        QTest::newRow("speed 1000 kept") << 1000 << 9 << 1.5 << "ÍMPAR" << 4800 << 6 << int(QSerialPort::OneAndHalfStop)
                                         << int(QSerialPort::OddParity);
        // A stop bit value of 3 selects two stop bits, while 1.5 in the row above has a setting of
        // its own.
        QTest::newRow("stop bits 3 is two") << 256000 << 5 << 3.0 << "marca" << 256000 << 5 << int(QSerialPort::TwoStop)
                                            << int(QSerialPort::MarkParity);
    }
    void linhaDaBalanca()
    {
        QFETCH(int, bits);
        QFETCH(int, dados);
        QFETCH(double, parada);
        QFETCH(QString, paridade);
        // The port does not exist: the settings are applied, the warning shown, nothing opened.
        TParametrizacaoPeriferico p = serial(QStringLiteral("COM9"));
        p.BitsSegundos = bits;
        p.BitsDados = dados;
        p.BitsParada = parada;
        p.Paridade = ParidadeDeTexto(paridade);
        QSerialPort porta;
        // These differ from the defaults of QSerialPort, 9600 and 8, so a setting that was kept
        // can be told from one that was reset.
        porta.setBaudRate(4800);
        porta.setDataBits(QSerialPort::Data6);
        QVERIFY(!AbrePortaBalanca(&porta, p));
        QVERIFY(!porta.isOpen());
        QTEST(int(porta.baudRate()), "bitsEsperados");
        QTEST(int(porta.dataBits()), "dadosEsperados");
        QTEST(int(porta.stopBits()), "paradaEsperada");
        QTEST(int(porta.parity()), "paridadeEsperada");
        QCOMPARE(reg_.textos, QStringList{QStringLiteral(".:: Advertência ::.|Porta de Comunicação parametrizada "
                                                         "\"COM9\" não existe ou está indisponível.")});
    }

    void abreBalancaSerial()
    {
        Pty pty;
        mapeiaPorta(QStringLiteral("COM3"), pty.caminho());
        QSerialPort porta;
        PacketFramer framer;
        framer.setStopString("\r");
        // The framer is attached while the port is still closed, and must deliver data once
        // AbrePortaBalanca has opened it.
        framer.bind(&porta);
        QSignalSpy pacotes(&framer, &PacketFramer::packet);
        // Ends with the stop string on purpose: if opening did not discard old input, this text
        // would arrive as the first packet.
        pty.escrever("stale bytes before the opening\r");
        QVERIFY(AbrePortaBalanca(&porta, serial(QStringLiteral("COM3"))));
        QVERIFY(porta.isOpen());
        QCOMPARE(QStringLiteral("/dev/") + porta.portName(), pty.caminho());
        pty.escrever("\x02"
                     "012345E\r");
        QTRY_COMPARE(pacotes.count(), 1);
        // Only a stop string is set, so the "\x02" remains as ordinary content and the carriage
        // return is dropped.
        QCOMPARE(pacotes.first().first().toString(), QStringLiteral("\x02"
                                                                    "012345E"));
        QVERIFY(reg_.textos.isEmpty());

        // Another program holding the line: the port counts as unavailable and is left alone.
        QSerialPort outra;
        QVERIFY(AbrePortaBalanca(&outra, serial(QStringLiteral("COM3"))) == false);
        QVERIFY(!PortaSerialExiste(QStringLiteral("COM3")));
        QCOMPARE(reg_.textos.size(), 1);
        // The first port must go on receiving after the failed attempt by the second one.
        pty.escrever("\x02"
                     "000100E\r");
        QTRY_COMPARE(pacotes.count(), 2);

        // Closing stores the line settings under the port's component name.
        porta.setObjectName(QStringLiteral("ComPortBalanca_COM3"));
        FechaPorta(&porta);
        QVERIFY(!porta.isOpen());
        QVERIFY(lerArquivo(PastaTemporaria() + QStringLiteral("PORT.INI"))
                    .contains(QStringLiteral("[ComPortBalanca_COM3]\nBaudRate=9600\nDataBits=8\nFlowControl=None\n"
                                             "Parity=None\nPort=COM3\nStopBits=1\n")));
        // The same question was answered with false while the port was held, so closing has really
        // released the line.
        QVERIFY(PortaSerialExiste(QStringLiteral("COM3")));
    }

    void semParametrosCarregaPortIni()
    {
        QSettings ini(PastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("ComPortBalanca_X/Port"), QStringLiteral("COM6"));
        ini.setValue(QStringLiteral("ComPortBalanca_X/BaudRate"), QStringLiteral("2400"));
        // Forces the values onto disk, since the code under test reads the file through its own
        // access.
        ini.sync();
        QSerialPort porta;
        porta.setObjectName(QStringLiteral("ComPortBalanca_X"));
        // A default structure is marked as not parametrised, which sends AbrePortaBalanca to the
        // PORT.INI section named after the port object.
        const TParametrizacaoPeriferico p; // a station without database settings
        QVERIFY(!p.Parametrizado);
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
        // COM6 is mapped to no terminal here, so opening fails, but the stored settings are loaded
        // all the same. Unlike the parametrised case, the failure shows no warning.
        QVERIFY(!AbrePortaBalanca(&porta, p));
        QVERIFY(!porta.isOpen());
        QCOMPARE(porta.baudRate(), 2400);
        QCOMPARE(MapaPortas::nomePorta(&porta), QStringLiteral("COM6"));
        QVERIFY(reg_.textos.isEmpty());
    }

    void portIni_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("dados");
        QTest::addColumn<int>("parada");
        QTest::addColumn<int>("paridade");
        QTest::addColumn<int>("fluxo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("standard")
            << 9600 << 8 << int(QSerialPort::OneStop) << int(QSerialPort::NoParity) << int(QSerialPort::NoFlowControl)
            << "BaudRate=9600\nDataBits=8\nFlowControl=None\nParity=None\nPort=COM7\nStopBits=1\n";
        // 250000 is not among the listed speeds, so it is written as Custom with the number under
        // a second key. The rows below show that 128000 and 56000 are written directly.
        QTest::newRow("custom speed") << 250000 << 7 << int(QSerialPort::OneAndHalfStop) << int(QSerialPort::OddParity)
                                      << int(QSerialPort::HardwareControl)
                                      << "BaudRate=Custom\nCustomBaudRate=250000\nDataBits=7\nFlowControl=Hardware\n"
                                         "Parity=Odd\nPort=COM7\nStopBits=1.5\n";
        QTest::newRow("mark, space") << 128000 << 5 << int(QSerialPort::TwoStop) << int(QSerialPort::MarkParity)
                                     << int(QSerialPort::SoftwareControl)
                                     << "BaudRate=128000\nDataBits=5\nFlowControl=Software\nParity=Mark\nPort=COM7\n"
                                        "StopBits=2\n";
        QTest::newRow("space") << 56000 << 6 << int(QSerialPort::OneStop) << int(QSerialPort::SpaceParity)
                               << int(QSerialPort::NoFlowControl)
                               << "BaudRate=56000\nDataBits=6\nFlowControl=None\nParity=Space\nPort=COM7\nStopBits=1\n";
    }
    void portIni()
    {
        QFETCH(int, baud);
        QFETCH(int, dados);
        QFETCH(int, parada);
        QFETCH(int, paridade);
        QFETCH(int, fluxo);
        QFETCH(QString, texto);
        const QString pasta = tmp_.path() + QStringLiteral("/ini");
        QDir().mkpath(pasta);
        // All rows share this folder, and the whole file is compared. Sections left by the row
        // before would break the comparison.
        QFile::remove(pasta + QStringLiteral("/PORT.INI"));
        QSerialPort porta;
        porta.setObjectName(QStringLiteral("ComPortLeitor"));
        ConfiguracaoPorta c;
        c.porta = QStringLiteral("COM7");
        c.baudRate = baud;
        c.dataBits = dados;
        c.stopBits = parada;
        c.parity = paridade;
        c.flowControl = fluxo;
        c.aplicar(&porta);
        GravaConfiguracaoPorta(&porta, pasta, QStringLiteral("PORT.INI"));
        QCOMPARE(lerArquivo(pasta + QStringLiteral("/PORT.INI")), QStringLiteral("[ComPortLeitor]\n") + texto);

        QSerialPort lida;
        // The reading port needs the same object name as the writing one, because that name
        // selects the section.
        lida.setObjectName(QStringLiteral("ComPortLeitor"));
        CarregaConfiguracaoPorta(&lida, pasta, QStringLiteral("PORT.INI"));
        const ConfiguracaoPorta l = ConfiguracaoPorta::de(&lida);
        QCOMPARE(l.porta, QStringLiteral("COM7"));
        QCOMPARE(l.baudRate, baud);
        QCOMPARE(l.dataBits, dados);
        QCOMPARE(l.stopBits, parada);
        QCOMPARE(l.parity, paridade);
        QCOMPARE(l.flowControl, fluxo);

        // Another section of the file is left as it was; a section that is missing keeps the current values.
        QSerialPort outra;
        outra.setObjectName(QStringLiteral("ComPort3"));
        // The file has no ComPort3 section yet, so loading must leave this value alone.
        outra.setBaudRate(1200);
        CarregaConfiguracaoPorta(&outra, pasta, QStringLiteral("PORT.INI"));
        QCOMPARE(outra.baudRate(), 1200);
        GravaConfiguracaoPorta(&outra, pasta, QStringLiteral("PORT.INI"));
        // Sections are stored in sorted order and "3" sorts before "L", so the new section comes
        // first and the old one must follow unchanged.
        QVERIFY(lerArquivo(pasta + QStringLiteral("/PORT.INI")).startsWith(QStringLiteral("[ComPort3]")));
        QVERIFY(lerArquivo(pasta + QStringLiteral("/PORT.INI")).endsWith(QStringLiteral("[ComPortLeitor]\n") + texto));
    }

    void abreLeitor()
    {
        Pty pty;
        mapeiaPorta(QStringLiteral("COM4"), pty.caminho());
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.PortaComunicacaoLeitor = QStringLiteral("COM4");
        p.BitsSegundosLeitor = 115200; // not a reader speed: the port keeps its own
        p.BitsDadosLeitor = 7;
        p.BitsParadaLeitor = 1;
        p.StringInicioLeitor = QStringLiteral("<");
        p.StringFimLeitor = QStringLiteral(">");
        QSerialPort porta;
        porta.setBaudRate(9600);
        PacketFramer framer;
        QSignalSpy pacotes(&framer, &PacketFramer::packet);
        // The framer is new and unconfigured. This call has to give it the "<" and ">" strings and
        // connect it to the port, or the packet below would not appear.
        QVERIFY(AbrePortaLeitor(&porta, &framer, p));
        QCOMPARE(porta.baudRate(), 9600);
        QCOMPARE(int(porta.dataBits()), 7);
        pty.escrever("noise<789123>");
        QTRY_COMPARE(pacotes.count(), 1);
        QCOMPARE(pacotes.first().first().toString(), QStringLiteral("789123"));

        p.BitsSegundosLeitor = 19200;
        // Called on a port that is already open: it must take the new speed and end up open again.
        QVERIFY(AbrePortaLeitor(&porta, &framer, p));
        QCOMPARE(porta.baudRate(), 19200);

        p.PortaComunicacaoLeitor = QStringLiteral("COM11");
        QVERIFY(!AbrePortaLeitor(&porta, &framer, p));
        // The functions accept any QObject, so one that is neither a serial port nor a socket has
        // to be refused with a message. Both the reader and the scale function are checked.
        QObject naoPorta;
        QVERIFY(!AbrePortaLeitor(&naoPorta, &framer, p));
        QVERIFY(!AbrePortaBalanca(&naoPorta, p));
        const QString desconhecido =
            QStringLiteral(".:: Advertência ::.|Dispositivo desconhecido.\nEntre em contato com o suporte técnico!");
        QCOMPARE(reg_.textos, (QStringList{QStringLiteral(".:: Advertência ::.|Leitor Serial parametrizado \"COM11\" "
                                                          "não existe ou está indisponível."),
                                           desconhecido, desconhecido}));
    }

    void socketDaBalanca()
    {
        QTcpServer servidor;
        // No port number is given, so the system picks a free one.
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = QStringLiteral("127.0.0.1");
        // The field is a signed 16-bit number, so ports above 32767 are stored as negatives: 40000
        // becomes -25536. The warning checked below must still show the original port number.
        p.balancaIpPorta = qint16(servidor.serverPort());
        QTcpSocket socket;
        QVERIFY(!AbrePortaBalanca(&socket, p)); // true only for serial ports
        QVERIFY(SocketBalancaConectado(&socket));
        QVERIFY(reg_.textos.isEmpty());
        FechaPorta(&socket);
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);

        // Read before closing, because serverPort() returns 0 once the server no longer listens.
        const quint16 fechada = servidor.serverPort();
        servidor.close();
        QElapsedTimer t;
        t.start();
        AbrePortaBalanca(&socket, p);
        QVERIFY(!SocketBalancaConectado(&socket));
        // A refused connection must be reported promptly, so a station is not held up by a scale
        // that is switched off.
        QVERIFY(t.elapsed() < 2000);
        QCOMPARE(reg_.textos, QStringList{QStringLiteral(".:: Advertência ::.|Porta de Comunicação parametrizada "
                                                         "\"127.0.0.1:%1\" não existe ou está indisponível.")
                                              .arg(fechada)});
    }

    void textos()
    {
        // Signs, points, spaces and letters are dropped and the digits keep their order.
        QCOMPARE(SomenteNumeros(QStringLiteral("a1-2.3 4x")), QStringLiteral("1234"));
        QCOMPARE(SubstituiCaracter(QStringLiteral("12,345"), u',', u'.'), QStringLiteral("12.345"));
        QCOMPARE(SubstituiCaracter(QString(), u',', u'.'), QString());
        QCOMPARE(ValorOuPadrao(QVariant(), 7).toInt(), 7);
        // Zero is a value and is kept. Only an invalid QVariant, as in the line above, takes the
        // default.
        QCOMPARE(ValorOuPadrao(0, 7).toInt(), 0);
    }

    // Withdraws the pointer to reg_ before this object, and the recorder with it, is destroyed.
    void cleanupTestCase() { DefineApresentadorDispositivos(nullptr); }
};

QTEST_GUILESS_MAIN(TestPortas)
#include "tst_portas.moc"
