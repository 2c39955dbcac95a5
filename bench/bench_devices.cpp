// Scale frames: parser throughput (frames per second through TBalanca and through the packet framer), the time
// from a frame written on the line to its weight coming out of the station's scale connection, through a
// pseudo-terminal and through a local TCP socket, and the time from a lost scale coming back to its live weight.
#include "Fumaca.h"
#include "devices/ConexaoBalanca.h"
#include "devices/PacketFramer.h"
#include "devices/U_RotinaBalanca.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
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

// Runs the event loop until `feito` holds; false after `ms` milliseconds.
bool esperar(const std::function<bool()>& feito, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!feito()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void esperarMs(int ms)
{
    bool fim = false;
    QTimer::singleShot(ms, [&] { fim = true; });
    esperar([&] { return fim; }, ms + 1000);
}

// The scale is lost, stays away for 0 to 1 s (varied per iteration, so that its return falls anywhere between
// two reopen attempts) and comes back sending a frame every 20 ms. The iteration time is from its return to the
// first good frame handled (the live weight back on the panel).
struct Recuperacao {
    int perdas = 0, restabelecidas = 0;
    double maximo = 0;
    explicit Recuperacao(ConexaoBalanca& c)
    {
        QObject::connect(&c, &ConexaoBalanca::conexaoPerdida, [this] { ++perdas; });
        QObject::connect(&c, &ConexaoBalanca::conexaoRestabelecida, [this] { ++restabelecidas; });
    }
    void medir(benchmark::State& state, const std::function<void()>& perder, const std::function<void()>& voltar)
    {
        static const int atrasos[] = {0, 250, 500, 750, 1000};
        int n = 0;
        for (auto _ : state) {
            const int p = perdas;
            perder();
            if (!esperar([&] { return perdas > p; }, 10000)) {
                state.SkipWithError("the loss was not noticed");
                return;
            }
            esperarMs(atrasos[n++ % 5]);
            const int r = restabelecidas;
            voltar();
            QElapsedTimer t;
            t.start();
            if (!esperar([&] { return restabelecidas > r; }, 10000)) {
                state.SkipWithError("the scale did not come back");
                return;
            }
            const double s = double(t.nsecsElapsed()) / 1e9;
            maximo = std::max(maximo, s);
            state.SetIterationTime(s);
        }
        state.counters["max_ms"] = maximo * 1000;
    }
};

void BM_RecuperacaoPty(benchmark::State& state)
{
    // The device comes back under the same path (a link the port map names), as a re-plugged adapter does.
    QTemporaryDir dir;
    const QByteArray link = (dir.path() + QStringLiteral("/balanca")).toLocal8Bit();
    const QByteArray novo = link + ".novo";
    int mestre = -1, escravo = -1;
    const auto criar = [&] {
        if (openpty(&mestre, &escravo, nullptr, nullptr, nullptr) != 0)
            return false;
        termios t{};
        tcgetattr(escravo, &t);
        cfmakeraw(&t);
        tcsetattr(escravo, TCSANOW, &t);
        fcntl(mestre, F_SETFL, fcntl(mestre, F_GETFL) | O_NONBLOCK);
        ::unlink(novo.constData());
        return ::symlink(ttyname(escravo), novo.constData()) == 0 &&
               std::rename(novo.constData(), link.constData()) == 0;
    };
    const auto desligar = [&] {
        ::close(mestre);
        ::close(escravo);
        mestre = escravo = -1;
        // The name leads nowhere until the device is back (another pty may get the old number meanwhile).
        ::unlink(novo.constData());
        if (::symlink("/nonexistent", novo.constData()) == 0)
            std::rename(novo.constData(), link.constData());
    };
    if (!criar()) {
        state.SkipWithError("openpty failed");
        return;
    }
    qputenv("PESAGEM_PORTAS_COM3", link);
    {
        ConexaoBalanca c;
        c.configurar(exemplo());
        Recuperacao r(c);
        QTimer balanca;
        int i = 0;
        QObject::connect(&balanca, &QTimer::timeout, [&] {
            if (mestre < 0)
                return;
            const QByteArray q = quadro(i++);
            if (::write(mestre, q.constData(), size_t(q.size())) < 0)
                return;
        });
        balanca.start(20);
        if (!c.abrir())
            state.SkipWithError("the scale port did not open");
        else
            r.medir(state, desligar, [&] {
                if (!criar())
                    state.SkipWithError("openpty failed");
            });
        c.fechar();
    }
    if (mestre >= 0)
        desligar();
}
BENCHMARK(BM_RecuperacaoPty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Fumaca::iteracoes(10, 2));

void BM_RecuperacaoTcp(benchmark::State& state)
{
    // The scale's server goes away (connections dropped, nobody listening) and listens again on the same port.
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost);
    const quint16 porta = servidor.serverPort();
    QList<QTcpSocket*> clientes;
    QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = servidor.nextPendingConnection())
            clientes << s;
    });
    TParametrizacaoPeriferico p = exemplo();
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint16(porta);
    ConexaoBalanca c;
    c.configurar(p);
    Recuperacao r(c);
    QTimer balanca;
    int i = 0;
    QObject::connect(&balanca, &QTimer::timeout, [&] {
        const QByteArray q = quadro(i++);
        for (QTcpSocket* s : std::as_const(clientes))
            s->write(q);
    });
    balanca.start(20);
    if (!c.abrir()) {
        state.SkipWithError("the scale socket did not connect");
        return;
    }
    r.medir(
        state,
        [&] {
            servidor.close();
            for (QTcpSocket* s : std::as_const(clientes)) {
                s->abort();
                s->deleteLater();
            }
            clientes.clear();
        },
        [&] {
            if (!servidor.listen(QHostAddress::LocalHost, porta))
                state.SkipWithError("the port could not be listened on again");
        });
    c.fechar();
}
BENCHMARK(BM_RecuperacaoTcp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Fumaca::iteracoes(10, 2));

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
    Fumaca::Relator relator;
    const int saida = relator.roda();
    return saida;
}
