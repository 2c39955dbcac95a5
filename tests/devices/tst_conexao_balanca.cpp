// The station's scale connection end to end: frames written on a pseudo-terminal or a socket (by the test or by
// the simulator) reach the reading routine framed, and come out as panel updates and offers.
#include "devices/Apresentador.h"
#include "devices/ConexaoBalanca.h"
#include "devices/Pty.h"

#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace
{

TParametrizacaoPeriferico exemplo()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.balancaComunicacao = QStringLiteral("S");
    p.PortaComunicacao = QStringLiteral("COM3");
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    p.PosicoesInicioPeso = 2;
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.PosicoesInicioEstab = 8;
    p.CaracterEstab = QStringLiteral("E");
    p.UtilizaEstabilizacaoBalanca = 1;
    return p;
}

TParametrizacaoPeriferico tcp(quint16 porta)
{
    TParametrizacaoPeriferico p = exemplo();
    p.balancaComunicacao = QStringLiteral("I");
    p.PortaComunicacao.clear();
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint16(porta);
    return p;
}

// Positional frame of the example scale: STX, six digits with three implied decimals, E or M, CR.
QByteArray quadro(double kg, bool estavel)
{
    return "\x02" + QByteArray::number(qRound64(kg * 1000)).rightJustified(6, '0') + (estavel ? "E" : "M") + "\r";
}

struct Leitura {
    double peso;
    bool estavel;
    bool aceito;
};

// What the routine read, frame by frame.
struct Leituras : QObject {
    QList<Leitura> lista;
    QStringList quadros;
    explicit Leituras(ConexaoBalanca& c)
    {
        connect(&c, &ConexaoBalanca::quadroProcessado, this, [this](const QString& q, double p, bool e, bool a) {
            quadros << q;
            lista << Leitura{p, e, a};
        });
    }
};

// A TCP scale played by the test: one client, bytes written as the test says.
struct BalancaTcp {
    QTcpServer servidor;
    QTcpSocket* cliente = nullptr;
    BalancaTcp() { servidor.listen(QHostAddress::LocalHost); }
    bool aceitar()
    {
        if (!cliente && (servidor.hasPendingConnections() || servidor.waitForNewConnection(2000)))
            cliente = servidor.nextPendingConnection();
        return cliente != nullptr;
    }
    void escrever(const QByteArray& b)
    {
        cliente->write(b);
        cliente->flush();
    }
};

// Owns a scale socket and the link as the station does, and releases them as the station does when it closes.
struct DonoDaConexao : QObject {
    QTcpSocket* socket = new QTcpSocket(this);
    ConexaoBalanca* conexao = new ConexaoBalanca(this);
    ~DonoDaConexao() override
    {
        conexao->adotar(socket);
        ConexaoBalanca::descartar(conexao);
    }
};

struct Silencio : ApresentadorDispositivos {
    QStringList textos;
    void caixaAdvertencia(const QString&, const QString& texto) override { textos << texto; }
    void dialogo(Tipo, const QString& texto) override { textos << texto; }
};

} // namespace

class TestConexaoBalanca : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp_;
    Silencio avisos_;

private slots:
    void initTestCase()
    {
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
        qputenv("PESAGEM_CONFIG", (tmp_.path() + QStringLiteral("/sem-config.conf")).toLocal8Bit());
        isolaPortas();
        DefineApresentadorDispositivos(&avisos_);
    }
    void init() { avisos_.textos.clear(); }
    void cleanup() { QVERIFY2(avisos_.textos.isEmpty(), qPrintable(avisos_.textos.join(u'\n'))); }
    void cleanupTestCase() { DefineApresentadorDispositivos(nullptr); }

    void exemplosPelaPortaSerial()
    {
        Pty pty;
        mapeiaPorta(QStringLiteral("COM3"), pty.caminho());
        ConexaoBalanca c;
        c.configurar(exemplo());
        QVERIFY(c.abrir());
        QVERIFY(c.conectada());
        c.estado().Pesando = true;
        QSignalSpy exibido(&c, &ConexaoBalanca::pesoExibido);
        Leituras l(c);

        pty.escrever("\x02"
                     "012345E\r");
        QTRY_COMPARE(exibido.count(), 1);
        QCOMPARE(exibido.last().at(0).toDouble(), 12.345);
        QCOMPARE(exibido.last().at(2).value<CorPeso>(), CorPeso::Verde);
        pty.escrever("\x02"
                     "012345M\r");
        QTRY_COMPARE(exibido.count(), 2);
        QCOMPARE(exibido.last().at(2).value<CorPeso>(), CorPeso::Amarelo);
        pty.escrever("\x02"
                     "01.234E\r"
                     "\x02"
                     "-01234E\r");
        QTRY_COMPARE(l.lista.size(), 4);
        QCOMPARE(l.lista[2].peso, 1.234);
        QVERIFY(l.lista[2].estavel);
        QCOMPARE(l.lista[3].peso, 1.234); // rejected: the previous weight stays, not a reading
        QVERIFY(!l.lista[3].aceito);
        QCOMPARE(exibido.count(), 3);
        // The packet handed over is the whole frame, delimiters included.
        QCOMPARE(l.quadros.first(), QStringLiteral("\x02"
                                                   "012345E\r"));
    }

    void contagemPeloSocket()
    {
        BalancaTcp balanca;
        TParametrizacaoPeriferico p = tcp(balanca.servidor.serverPort());
        p.UtilizaEstabilizacaoBalanca = 0;
        p.QuantidadeVerificacaoPeso = 3;
        ConexaoBalanca c;
        c.configurar(p);
        QVERIFY(c.abrir());
        QVERIFY(balanca.aceitar());
        Leituras l(c);
        for (int i = 0; i < 5; ++i)
            balanca.escrever("\x02"
                             "012345M\r");
        QTRY_COMPARE(l.lista.size(), 5);
        QCOMPARE((QList<bool>{l.lista[0].estavel, l.lista[1].estavel, l.lista[2].estavel, l.lista[3].estavel,
                              l.lista[4].estavel}),
                 (QList<bool>{false, false, false, true, true}));
    }

    void quadrosDivididosEJuntos()
    {
        BalancaTcp balanca;
        ConexaoBalanca c;
        c.configurar(tcp(balanca.servidor.serverPort()));
        QVERIFY(c.abrir());
        QVERIFY(balanca.aceitar());
        Leituras l(c);
        // One frame in three pieces: one reading.
        balanca.escrever("\x02"
                         "01");
        QTest::qWait(30);
        balanca.escrever("23");
        QTest::qWait(30);
        balanca.escrever("45E\r");
        QTRY_COMPARE(l.lista.size(), 1);
        QCOMPARE(l.lista[0].peso, 12.345);
        // Three frames and noise in one write: three readings, in order.
        balanca.escrever("junk\x02"
                         "000100M\r\x02"
                         "000200M\r\x02"
                         "000300E\r\x02"
                         "0004");
        QTRY_COMPARE(l.lista.size(), 4);
        QTest::qWait(50);
        QCOMPARE(l.lista.size(), 4);
        QCOMPARE(l.lista[1].peso, 0.1);
        QCOMPARE(l.lista[2].peso, 0.2);
        QCOMPARE(l.lista[3].peso, 0.3);
        // The cut frame is dropped when a new one starts.
        balanca.escrever("\x02"
                         "000500E\r");
        QTRY_COMPARE(l.lista.size(), 5);
        QCOMPARE(l.lista[4].peso, 0.5);
        QCOMPARE(l.quadros[4], QStringLiteral("\x02"
                                              "000500E\r"));
    }

    void socketSemDelimitadoresPorLinha()
    {
        BalancaTcp balanca;
        TParametrizacaoPeriferico p = tcp(balanca.servidor.serverPort());
        p.CaracterInicio = 0;
        p.CaracterFim = 0;
        p.PosicoesInicioPeso = 1;
        p.PosicoesInicioEstab = 7;
        ConexaoBalanca c;
        c.configurar(p);
        QVERIFY(c.abrir());
        QVERIFY(balanca.aceitar());
        Leituras l(c);
        balanca.escrever("012345E\r\n0123");
        balanca.escrever("46M\r\n");
        QTRY_COMPARE(l.lista.size(), 2);
        QCOMPARE(l.lista[0].peso, 12.345);
        QVERIFY(l.lista[0].estavel);
        QCOMPARE(l.lista[1].peso, 12.346);
        QVERIFY(!l.lista[1].estavel);
    }

    void conexaoPerdida()
    {
        BalancaTcp balanca;
        ConexaoBalanca c;
        c.configurar(tcp(balanca.servidor.serverPort()));
        QVERIFY(c.abrir());
        QVERIFY(balanca.aceitar());
        QSignalSpy perdida(&c, &ConexaoBalanca::conexaoPerdida);
        balanca.cliente->close();
        QTRY_COMPARE(perdida.count(), 1);
        QVERIFY(!c.conectada());
    }

    // A frame's handler lets window events run; one of them may close the station that owns the link and the
    // socket the frame came from. Both outlive the handler, are released right after it, and say nothing more.
    void donoFechadoDuranteUmQuadro()
    {
        BalancaTcp balanca;
        auto* dono = new DonoDaConexao;
        QPointer<ConexaoBalanca> conexao(dono->conexao);
        QPointer<QTcpSocket> socket(dono->socket);
        conexao->configurar(tcp(balanca.servidor.serverPort()));
        QVERIFY(conexao->abrirEm(socket));
        QVERIFY(balanca.aceitar());
        conexao->estado().Pesando = true;
        int exibidos = 0;
        connect(conexao, &ConexaoBalanca::pesoExibido, this, [&] {
            if (++exibidos == 1)
                QTimer::singleShot(0, this, [&] {
                    delete dono;
                    dono = nullptr;
                });
        });
        balanca.escrever("\x02"
                         "012345E\r\x02"
                         "012346E\r");
        QTRY_VERIFY(!dono);
        QTRY_VERIFY(conexao.isNull());
        QVERIFY(socket.isNull());
        QCOMPARE(exibidos, 1);
        QTRY_COMPARE(balanca.cliente->state(), QAbstractSocket::UnconnectedState);
    }

    void portaSerialPerdidaEReaberta()
    {
        // The adapter is pulled while a box is offered: the offer is withdrawn at once and the port closed, so the
        // gone device does not flood the station with errors; the port is tried again each second and the device
        // coming back under the same name brings the live weight back. The box lying on the scale meanwhile is
        // offered again only after the scale was emptied.
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("balanca"));
        auto pty = std::make_unique<Pty>();
        apontaLink(link, pty->caminho());
        mapeiaPorta(QStringLiteral("COM3"), link);
        ConexaoBalanca c;
        c.configurar(exemplo());
        QVERIFY(c.abrir());
        EstadoEstacao& e = c.estado();
        e.Pesando = true;
        e.Nova_Pesagem = true;
        QSignalSpy oferecido(&c, &ConexaoBalanca::pesoOferecido);
        QSignalSpy exibido(&c, &ConexaoBalanca::pesoExibido);
        QSignalSpy confirmacao(&c, &ConexaoBalanca::confirmacaoHabilitada);
        QSignalSpy retirado(&c.rotina(), &RotinaBalanca::pesoRetirado);
        QSignalSpy perdida(&c, &ConexaoBalanca::conexaoPerdida);
        QSignalSpy restabelecida(&c, &ConexaoBalanca::conexaoRestabelecida);
        QSignalSpy erros(c.portaSerial(), &QSerialPort::errorOccurred);
        pty->escrever(quadro(12.345, true));
        QTRY_COMPARE(oferecido.count(), 1);
        QCOMPARE(e.Peso_Gravar, 12.345);

        pty->desligar();
        // The name leads nowhere now (another pty may get the old number meanwhile).
        apontaLink(link, dir.filePath(QStringLiteral("ausente")));
        QTRY_COMPARE(perdida.count(), 1);
        QVERIFY(c.semComunicacao());
        QVERIFY(!c.conectada());
        QCOMPARE(retirado.count(), 1);
        QVERIFY(retirado.at(0).at(0).toBool());
        QCOMPARE(confirmacao.last().at(0).toBool(), false);
        QCOMPARE(e.Peso_Gravar, 0.0);
        QVERIFY(!e.Nova_Pesagem);
        // While the device is gone: about one error per reopen attempt, not a stream of them.
        QTest::qWait(2300);
        QVERIFY2(erros.count() <= 8, qPrintable(QString::number(erros.count())));
        QVERIFY2(c.tentativasReabertura() >= 1 && c.tentativasReabertura() <= 3,
                 qPrintable(QString::number(c.tentativasReabertura())));
        QCOMPARE(perdida.count(), 1);

        auto volta = std::make_unique<Pty>();
        apontaLink(link, volta->caminho());
        QTRY_VERIFY_WITH_TIMEOUT(c.conectada(), 5000);
        const qsizetype exibidosAntes = exibido.count();
        volta->escrever(quadro(12.345, true));
        QTRY_COMPARE(restabelecida.count(), 1);
        QVERIFY(!c.semComunicacao());
        QCOMPARE(exibido.count(), exibidosAntes + 1);
        QCOMPARE(oferecido.count(), 1);
        volta->escrever(quadro(0.2, false) + quadro(8.5, true));
        QTRY_COMPARE(oferecido.count(), 2);
        QCOMPARE(oferecido.last().at(0).toDouble(), 8.5);
        QCOMPARE(perdida.count(), 1);
        c.fechar();
    }

    void socketPerdidoEReconectado()
    {
        // The simulator dies and comes back on the same port: the weight is withdrawn, the socket reconnects on
        // its own (a few attempts, spaced out, while nobody listens) and the live weight returns.
        const QStringList argumentos{QStringLiteral("--interval"), QStringLiteral("20"), QStringLiteral("--weight")};
        auto sim = std::make_unique<Simulador>(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")} +
                                               argumentos + QStringList{QStringLiteral("7.5")});
        const quint16 porta = sim->porta();
        ConexaoBalanca c;
        c.configurar(tcp(porta));
        QVERIFY(c.abrir());
        c.estado().Pesando = true;
        QSignalSpy exibido(&c, &ConexaoBalanca::pesoExibido);
        QSignalSpy retirado(&c.rotina(), &RotinaBalanca::pesoRetirado);
        QSignalSpy perdida(&c, &ConexaoBalanca::conexaoPerdida);
        QSignalSpy restabelecida(&c, &ConexaoBalanca::conexaoRestabelecida);
        QTRY_VERIFY(!exibido.isEmpty());
        QCOMPARE(exibido.last().at(0).toDouble(), 7.5);

        sim.reset();
        QTRY_COMPARE(perdida.count(), 1);
        QCOMPARE(retirado.count(), 1);
        QTest::qWait(1500);
        QVERIFY2(c.tentativasReabertura() >= 1 && c.tentativasReabertura() <= 4,
                 qPrintable(QString::number(c.tentativasReabertura())));
        QCOMPARE(perdida.count(), 1);
        QVERIFY(c.semComunicacao());

        sim = std::make_unique<Simulador>(
            QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(porta)} + argumentos +
            QStringList{QStringLiteral("8.5")});
        QTRY_COMPARE_WITH_TIMEOUT(restabelecida.count(), 1, 5000);
        QTRY_COMPARE(exibido.last().at(0).toDouble(), 8.5);
        QVERIFY(c.conectada());
        QCOMPARE(perdida.count(), 1);
    }

    void simuladorCaladoEVolta()
    {
        // The simulator keeps its connection open but sends nothing for a second and a half: the station takes the
        // scale for lost, withdraws the weight and gets the live weight back when the frames resume.
        Simulador sim({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--interval"),
                       QStringLiteral("20"), QStringLiteral("--weight"), QStringLiteral("7.5"),
                       QStringLiteral("--silence"), QStringLiteral("0.5:1.5")});
        ConexaoBalanca c;
        c.setSilencioMs(400);
        c.configurar(tcp(sim.porta()));
        QVERIFY(c.abrir());
        c.estado().Pesando = true;
        QSignalSpy exibido(&c, &ConexaoBalanca::pesoExibido);
        QSignalSpy retirado(&c.rotina(), &RotinaBalanca::pesoRetirado);
        QSignalSpy perdida(&c, &ConexaoBalanca::conexaoPerdida);
        QSignalSpy restabelecida(&c, &ConexaoBalanca::conexaoRestabelecida);
        QTRY_VERIFY(!exibido.isEmpty());
        QTRY_COMPARE(perdida.count(), 1);
        QVERIFY(!retirado.isEmpty());
        const qsizetype antes = exibido.count();
        QTRY_COMPARE_WITH_TIMEOUT(restabelecida.count(), 1, 5000);
        QTRY_VERIFY(exibido.count() > antes);
        QCOMPARE(exibido.last().at(0).toDouble(), 7.5);
        QCOMPARE(perdida.count(), 1);
    }

    void balancaSilenciosa_data()
    {
        QTest::addColumn<int>("protocolo");
        QTest::newRow("contínua") << 0;
        QTest::newRow("pedido e resposta") << 1;
    }
    void balancaSilenciosa()
    {
        // A continuously-sending scale that stops sending (a half-open link, a hung indicator) counts as lost after
        // the set time: the offer is withdrawn, a fresh connection is made and its first frame restores the flow.
        // A request/answer scale is silent by design and never taken for lost.
        QFETCH(int, protocolo);
        BalancaTcp balanca;
        TParametrizacaoPeriferico p = tcp(balanca.servidor.serverPort());
        p.protocoloBalancaPrix = qint16(protocolo);
        ConexaoBalanca c;
        c.setSilencioMs(300);
        c.configurar(p);
        QVERIFY(c.abrir());
        QVERIFY(balanca.aceitar());
        QSignalSpy perdida(&c, &ConexaoBalanca::conexaoPerdida);
        QSignalSpy restabelecida(&c, &ConexaoBalanca::conexaoRestabelecida);
        balanca.escrever(quadro(5, true));
        if (protocolo == 1) {
            QTest::qWait(1000);
            QCOMPARE(perdida.count(), 0);
            QVERIFY(c.conectada());
            QVERIFY(c.socket()->socketOption(QAbstractSocket::KeepAliveOption).toInt() != 0);
            return;
        }
        QTRY_COMPARE(perdida.count(), 1);
        QVERIFY(c.semComunicacao());
        QTRY_VERIFY(balanca.servidor.hasPendingConnections());
        QTcpSocket* nova = balanca.servidor.nextPendingConnection();
        QVERIFY(nova);
        QTRY_VERIFY(c.conectada());
        nova->write(quadro(5, true));
        nova->flush();
        QTRY_COMPARE(restabelecida.count(), 1);
        QVERIFY(!c.semComunicacao());
        QVERIFY(c.socket()->socketOption(QAbstractSocket::KeepAliveOption).toInt() != 0);
    }

    void pedidoResposta_data()
    {
        QTest::addColumn<bool>("porTcp");
        QTest::newRow("pty") << false;
        QTest::newRow("tcp") << true;
    }
    void pedidoResposta()
    {
        QFETCH(bool, porTcp);
        QStringList argumentos = {QStringLiteral("--request"), QStringLiteral("5"), QStringLiteral("--weight"),
                                  QStringLiteral("8.5")};
        argumentos << (porTcp ? QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")}
                              : QStringList{QStringLiteral("--pty")});
        Simulador sim(argumentos);
        TParametrizacaoPeriferico p = porTcp ? tcp(sim.porta()) : exemplo();
        if (!porTcp)
            mapeiaPorta(QStringLiteral("COM3"), sim.endereco());
        p.protocoloBalancaPrix = 1;
        p.ComandoLeituraPrix = 5;
        ConexaoBalanca c;
        c.configurar(p);
        QVERIFY(c.abrir());
        c.estado().Pesando = true;
        QSignalSpy confirmar(&c, &ConexaoBalanca::confirmar);
        QSignalSpy exibido(&c, &ConexaoBalanca::pesoExibido);
        QTest::qWait(300);
        QCOMPARE(exibido.count(), 0); // the scale says nothing until asked
        QVERIFY(c.solicitarPeso());
        QTRY_COMPARE(exibido.count(), 1);
        QCOMPARE(exibido.last().at(0).toDouble(), 8.5);
        // Every serial packet is confirmed at once; TCP text is not.
        QCOMPARE(confirmar.count(), porTcp ? 0 : 1);
        QVERIFY(c.solicitarPeso());
        QVERIFY(c.solicitarPeso());
        QTRY_COMPARE(exibido.count(), 3);
        c.fechar();
    }

    void modelosFixosPeloSimulador_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("estab");
        QTest::addColumn<int>("decimais");
        QTest::newRow("toledo") << "toledo" << 2 << 13 << "0" << 3;
        QTest::newRow("lider") << "lider" << 2 << 3 << "E" << 0;
        QTest::newRow("digitron") << "digitron" << 0 << 13 << "E" << 3;
    }
    void modelosFixosPeloSimulador()
    {
        QFETCH(QString, formato);
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(QString, estab);
        QFETCH(int, decimais);
        Simulador sim({QStringLiteral("--pty"), QStringLiteral("--format"), formato, QStringLiteral("--interval"),
                       QStringLiteral("20"), QStringLiteral("--script"),
                       QStringLiteral("0:0.3,12.345:0.8:settle=0.3,0:0.3"), QStringLiteral("--loop")});
        mapeiaPorta(QStringLiteral("COM3"), sim.endereco());
        TParametrizacaoPeriferico p = exemplo();
        p.TipoRotinaBalanca = QStringLiteral("F");
        p.Balanca = formato.toUpper();
        p.CaracterInicio = inicio;
        p.CaracterFim = fim;
        p.CaracterEstab = estab;
        p.NumeroDecimais = decimais;
        p.PosicoesInicioEstab = 1;
        p.PosicoesInicioPeso = 3;
        p.TamanhoString = 7;
        ConexaoBalanca c;
        c.configurar(p);
        QVERIFY(c.abrir());
        EstadoEstacao& e = c.estado();
        e.Pesando = true;
        e.PesoMinimoBalanca = 5;
        QList<double> ofertas;
        connect(&c, &ConexaoBalanca::pesoOferecido, this, [&](double peso) {
            ofertas << peso;
            e.Nova_Pesagem = false; // confirmed
        });
        QTRY_VERIFY_WITH_TIMEOUT(ofertas.size() >= 2, 5000);
        for (double o : ofertas)
            QCOMPARE(o, 12.345);
        c.fechar();
    }

    void colchetesESequenciaPeloSimulador()
    {
        // Formats the station's routine never selects, read by the parser the probe and the return form share.
        Simulador colchetes({QStringLiteral("--pty"), QStringLiteral("--format"), QStringLiteral("bracketed"),
                             QStringLiteral("--interval"), QStringLiteral("20"), QStringLiteral("--script"),
                             QStringLiteral("0:0.2,12.345:0.6:settle=0.2")});
        mapeiaPorta(QStringLiteral("COM3"), colchetes.endereco());
        TParametrizacaoPeriferico p = exemplo();
        p.CaracterInicio = 0;
        p.CaracterFim = 10;
        ConexaoBalanca c;
        c.configurar(p);
        c.rotina().objBalanca().setProtocoloCapturaPeso(2);
        QVERIFY(c.abrir());
        Leituras l(c);
        QTRY_VERIFY_WITH_TIMEOUT(!l.lista.isEmpty() && l.lista.last().aceito && l.lista.last().peso == 12.345, 3000);
        // Every reading used was seen three times in a row.
        for (int i = 0; i < l.lista.size(); ++i) {
            if (l.lista[i].aceito && i >= 2) {
                QCOMPARE(QString(l.quadros[i]).remove(u'U'), QString(l.quadros[i - 1]).remove(u'U'));
                QCOMPARE(QString(l.quadros[i]).remove(u'U'), QString(l.quadros[i - 2]).remove(u'U'));
            }
        }
        c.fechar();

        Simulador sequencia({QStringLiteral("--pty"), QStringLiteral("--format"), QStringLiteral("sequence"),
                             QStringLiteral("--interval"), QStringLiteral("20"), QStringLiteral("--script"),
                             QStringLiteral("5:0.6,7.5:0.3")});
        mapeiaPorta(QStringLiteral("COM3"), sequencia.endereco());
        ConexaoBalanca s;
        s.configurar(p);
        s.rotina().objBalanca().setFormaEnvioPeso(1);
        s.rotina().objBalanca().setPosicaoInicioIndicadorPesagem(1);
        QVERIFY(s.abrir());
        Leituras ls(s);
        QTRY_VERIFY_WITH_TIMEOUT(!ls.lista.isEmpty() && ls.lista.last().peso == 7.5, 3000);
        // The second box follows the first without an empty scale between them: its new number reads as a stable
        // zero first, which re-arms the station.
        qsizetype zero = -1;
        for (qsizetype i = 1; i < ls.lista.size(); ++i) {
            if (ls.quadros[i].startsWith(QLatin1String("0002")) && ls.quadros[i - 1].startsWith(QLatin1String("0001")))
                zero = i;
        }
        QVERIFY(zero > 0);
        QCOMPARE(ls.lista[zero].peso, 0.0);
        QVERIFY(ls.lista[zero].estavel && ls.lista[zero].aceito);
        QCOMPARE(ls.lista[zero + 1].peso, 7.5);
        s.fechar();
    }

    void simuladorComDefeitos()
    {
        // Noise, cut frames, letters and negative readings in a third of the frames, sent in pieces: the station
        // still offers only the box's real weight.
        Simulador sim({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--interval"),
                       QStringLiteral("10"), QStringLiteral("--script"),
                       QStringLiteral("0:0.2,12.345:0.5:settle=0.2,0:0.2"), QStringLiteral("--loop"),
                       QStringLiteral("--malformed"), QStringLiteral("0.3"), QStringLiteral("--split"),
                       QStringLiteral("--seed"), QStringLiteral("7")});
        ConexaoBalanca c;
        c.configurar(tcp(sim.porta()));
        QVERIFY(c.abrir());
        EstadoEstacao& e = c.estado();
        e.Pesando = true;
        e.PesoMinimoBalanca = 5;
        QList<double> ofertas;
        connect(&c, &ConexaoBalanca::pesoOferecido, this, [&](double peso) {
            ofertas << peso;
            e.Nova_Pesagem = false;
        });
        Leituras l(c);
        QTRY_VERIFY_WITH_TIMEOUT(ofertas.size() >= 3, 8000);
        for (double o : ofertas)
            QCOMPARE(o, 12.345);
        int rejeitados = 0;
        for (const Leitura& x : l.lista)
            rejeitados += x.aceito ? 0 : 1;
        QVERIFY(rejeitados > 0);
    }
};

QTEST_GUILESS_MAIN(TestConexaoBalanca)
#include "tst_conexao_balanca.moc"
