// The production label generator on its worker threads, on the demo plant (SQLite): labels per second printed in
// port mode (a pseudo-terminal standing for a serial label printer) and in spool mode (a raw queue of the private
// CUPS scheduler, when CUPS_SERVER is set), each against its floor measured in the same run: the same label bytes
// written straight to the same output. Also the UI thread's longest stall while generators run, against the same
// event loop left alone.
#include "Fumaca.h"
#include "labels/core/U_GeraEtiquetaProducao.h"
#include "labels/core/U_PortaImpressao.h"
#include "platform/Database.h"
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace
{

QString g_url;
QString g_caixa;

struct Pty {
    int mestre = -1, escravo = -1;
    Pty()
    {
        openpty(&mestre, &escravo, nullptr, nullptr, nullptr);
        termios t{};
        tcgetattr(escravo, &t);
        cfmakeraw(&t);
        tcsetattr(escravo, TCSANOW, &t);
    }
    ~Pty()
    {
        ::close(mestre);
        ::close(escravo);
    }
    QString caminho() const { return QString::fromLocal8Bit(ttyname(escravo)); }
    // Reads until the label's end ("^XZ") or a quiet second.
    bool leEtiqueta()
    {
        QByteArray r;
        char buf[4096];
        while (!r.contains("^XZ")) {
            pollfd f{mestre, POLLIN, 0};
            if (::poll(&f, 1, 1000) <= 0)
                return false;
            const ssize_t n = ::read(mestre, buf, sizeof buf);
            if (n <= 0)
                return false;
            r.append(buf, int(n));
        }
        return true;
    }
};

TEtiqueta etiqueta(const QString& porta, bool spool)
{
    TEtiqueta e;
    e.imprimeTesteira = true;
    e.numeroCaixa = g_caixa;
    e.idLayoutImpressao = 9;
    e.portaImpressora = porta;
    e.usaSpoolImpressora = spool;
    return e;
}

// One generator per label, as the return screen starts them; the run ends when the label is out.
void geradorPorta(benchmark::State& state)
{
    Pty p;
    for (auto _ : state) {
        TGeraEtiquetaTesteira::CriarEtq(etiqueta(p.caminho(), false), false);
        if (!p.leEtiqueta()) {
            state.SkipWithError("no label at the port");
            break;
        }
        TGeraEtiquetaTesteira::aguardarTodos(10000);
    }
    state.counters["etiquetas_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Floor: the same label text written straight to the port.
void pisoPorta(benchmark::State& state)
{
    Pty p;
    const QString texto = QStringLiteral("^XA^CI27^PW812^LL812^FO40,40^A0N,50,50^FDRETORNO^FS^XZ");
    for (auto _ : state) {
        enviarTextoImpressora(texto, p.caminho());
        if (!p.leEtiqueta()) {
            state.SkipWithError("no label at the port");
            break;
        }
    }
    state.counters["etiquetas_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// A raw queue whose device is a socket served here: counts the jobs that arrive.
struct Fila {
    QTcpServer servidor;
    std::atomic<int> jobs{0};
    QString nome = QStringLiteral("BENCH_GERADOR");
    bool criar()
    {
        if (!servidor.listen(QHostAddress::LocalHost))
            return false;
        QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [this] {
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    ++jobs;
                    s->deleteLater();
                });
            }
        });
        QProcess p;
        p.start(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), nome, QStringLiteral("-v"),
                 QStringLiteral("socket://127.0.0.1:%1").arg(servidor.serverPort()), QStringLiteral("-E")});
        p.waitForFinished(10000);
        if (p.exitCode() != 0)
            return false;
        PortaImpressao::defineImpressoraAtual(nome);
        return true;
    }
    ~Fila() { QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-x"), nome}); }
};

bool esperaJobs(Fila& f, int n)
{
    QElapsedTimer t;
    t.start();
    while (f.jobs.load() < n && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return f.jobs.load() >= n;
}

void geradorSpool(benchmark::State& state, Fila* fila)
{
    int n = fila->jobs.load();
    for (auto _ : state) {
        TGeraEtiquetaTesteira::CriarEtq(etiqueta(QString(), true), false);
        TGeraEtiquetaTesteira::aguardarTodos(10000);
        if (!esperaJobs(*fila, ++n)) {
            state.SkipWithError("no job at the queue");
            break;
        }
    }
    state.counters["etiquetas_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void pisoSpool(benchmark::State& state, Fila* fila)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta"));
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write("^XA^CI27^PW812^LL812^FO40,40^A0N,50,50^FDRETORNO^FS^XZ\r\n");
    }
    int n = fila->jobs.load();
    for (auto _ : state) {
        enviarArquivoSpool(arquivo, QString(), {});
        if (!esperaJobs(*fila, ++n)) {
            state.SkipWithError("no job at the queue");
            break;
        }
    }
    state.counters["etiquetas_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The UI thread's longest gap between 5 ms timer ticks over one second, with four port-mode generators running
// (`geradores` > 0) or none (the floor).
void pausaInterface(benchmark::State& state)
{
    const int geradores = int(state.range(0));
    Pty p;
    std::atomic<bool> lendo{true};
    std::thread leitor([&] {
        char buf[4096];
        while (lendo) {
            pollfd f{p.mestre, POLLIN, 0};
            if (::poll(&f, 1, 50) > 0)
                (void)::read(p.mestre, buf, sizeof buf);
        }
    });
    double maior = 0;
    for (auto _ : state) {
        for (int i = 0; i < geradores; ++i)
            TGeraEtiquetaTesteira::CriarEtq(etiqueta(p.caminho(), false), false);
        QElapsedTimer total, entre;
        total.start();
        double pausa = 0;
        // Each pass is what the UI thread spends on the steps the generators hand it (panels, messages, clean-up).
        while (total.elapsed() < 1000 || TGeraEtiquetaTesteira::emExecucao() > 0) {
            entre.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            pausa = std::max(pausa, entre.nsecsElapsed() / 1e6);
            QThread::msleep(5);
        }
        maior = std::max(maior, pausa);
    }
    lendo = false;
    leitor.join();
    TGeraEtiquetaTesteira::aguardarTodos(10000);
    state.counters["maior_pausa_ms"] = maior;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!Fumaca::inicia(&argc, argv))
        return 1;
    qputenv("PESAGEM_CONFIG", "/nonexistent/pesagem.conf");
    QTemporaryDir pasta;
    g_url = QStringLiteral("sqlite:") + pasta.path();
    std::unique_ptr<Database> db;
    try {
        {
            QSqlDatabase c = openConnection(g_url, QStringLiteral("bench-carga"));
            auto dialect = Dialect::forDriver(c.driverName());
            migrate(c, *dialect);
            Query clock(c, *dialect, dialect->serverClockSql());
            DemoContext ctx{c, *dialect, false, QByteArray("\x89PNG bench", 10), Dialect::toDateTime(clock.scalar())};
            loadDemo(ctx);
            c = QSqlDatabase();
            closeConnection(QStringLiteral("bench-carga"));
        }
        db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        db->open(g_url);
        g_caixa = QStringLiteral("R000000000009001");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_gerador: %s\n", e.what());
        return 1;
    }
    benchmark::RegisterBenchmark("GeradorPorta", geradorPorta)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GeradorPorta/piso", pisoPorta)->UseRealTime()->Unit(benchmark::kMillisecond);
    std::unique_ptr<Fila> fila;
    if (!qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        fila = std::make_unique<Fila>();
        if (fila->criar()) {
            benchmark::RegisterBenchmark("GeradorSpool", geradorSpool, fila.get())
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("GeradorSpool/piso", pisoSpool, fila.get())
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("PausaInterface", pausaInterface)
        ->Arg(4)
        ->Iterations(3)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PausaInterface/piso", pausaInterface)
        ->Arg(0)
        ->Iterations(3)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
