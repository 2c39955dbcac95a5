// Scale frames: parser throughput (frames per second through TBalanca and through the packet framer) and the
// time from a frame written on the line to its weight coming out of the station's scale connection, through a
// pseudo-terminal and through a local TCP socket.
#include "devices/ConexaoBalanca.h"
#include "devices/PacketFramer.h"
#include "devices/U_RotinaBalanca.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <functional>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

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

QByteArray quadro(int i)
{
    return "\x02" + QByteArray::number(10000 + i % 5000).rightJustified(6, '0') + (i % 3 ? "E" : "M") + "\r";
}

void BM_ProcessarString(benchmark::State& state)
{
    TBalanca b;
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(3);
    b.setPosicaoCaracterEstabilizacao(8);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setUtilizaEstabilizacaoBalanca(1);
    QList<QString> quadros;
    for (int i = 0; i < 1024; ++i)
        quadros << QString::fromLatin1(quadro(i));
    qint64 n = 0;
    for (auto _ : state) {
        b.processarString(quadros[n++ & 1023]);
        benchmark::DoNotOptimize(b.Peso());
    }
    state.counters["quadros_por_s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProcessarString);

void BM_FramerMaisParser(benchmark::State& state)
{
    // A stream of frames cut into 64-byte reads, framed and parsed.
    QByteArray fluxo;
    for (int i = 0; i < 1024; ++i)
        fluxo += quadro(i);
    TBalanca b;
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(3);
    b.setPosicaoCaracterEstabilizacao(8);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setUtilizaEstabilizacaoBalanca(1);
    PacketFramer f;
    f.setStartString("\x02");
    f.setStopString("\r");
    f.setIncluiDelimitadores(true);
    qint64 n = 0;
    QObject::connect(&f, &PacketFramer::packet, [&](const QString& q) {
        b.processarString(q);
        ++n;
    });
    for (auto _ : state) {
        for (qsizetype i = 0; i < fluxo.size(); i += 64)
            f.feed(fluxo.mid(i, 64));
    }
    state.counters["quadros_por_s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FramerMaisParser);

// Writes one frame on the line and waits for the connection to report its weight; the iteration time is the
// frame-to-weight latency.
void medirLatencia(benchmark::State& state, ConexaoBalanca& c, const std::function<void(const QByteArray&)>& escrever)
{
    qint64 lidos = 0;
    QObject::connect(&c, &ConexaoBalanca::quadroProcessado, [&] { ++lidos; });
    int i = 0;
    for (auto _ : state) {
        const qint64 antes = lidos;
        escrever(quadro(i++));
        while (lidos == antes)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["quadros"] = double(lidos);
}

void BM_QuadroAtePesoPty(benchmark::State& state)
{
    int mestre = -1, escravo = -1;
    if (openpty(&mestre, &escravo, nullptr, nullptr, nullptr) != 0) {
        state.SkipWithError("openpty failed");
        return;
    }
    termios t{};
    tcgetattr(escravo, &t);
    cfmakeraw(&t);
    tcsetattr(escravo, TCSANOW, &t);
    qputenv("PESAGEM_PORTAS_COM3", ttyname(escravo));
    {
        ConexaoBalanca c;
        c.configurar(exemplo());
        if (!c.abrir()) {
            state.SkipWithError("the scale port did not open");
        } else {
            medirLatencia(state, c, [&](const QByteArray& q) {
                if (::write(mestre, q.constData(), size_t(q.size())) != q.size())
                    state.SkipWithError("write failed");
            });
        }
    }
    ::close(mestre);
    ::close(escravo);
}
BENCHMARK(BM_QuadroAtePesoPty)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_QuadroAtePesoTcp(benchmark::State& state)
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost);
    TParametrizacaoPeriferico p = exemplo();
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint16(servidor.serverPort());
    ConexaoBalanca c;
    c.configurar(p);
    if (!c.abrir() || !(servidor.hasPendingConnections() || servidor.waitForNewConnection(2000))) {
        state.SkipWithError("the scale socket did not connect");
        return;
    }
    QTcpSocket* balanca = servidor.nextPendingConnection();
    balanca->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    medirLatencia(state, c, [&](const QByteArray& q) {
        balanca->write(q);
        balanca->flush();
    });
}
BENCHMARK(BM_QuadroAtePesoTcp)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Port settings are stored on closing; keep them out of the user's temporary folder.
    QTemporaryDir tmp;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
