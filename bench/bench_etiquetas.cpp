// The station's label step on a plant-sized database (about a million weighings): from the call after a weighing
// is registered to the last byte of the label read back at the printer port (a pseudo-terminal standing for a
// serial label printer). The demo plant's destination layout composes the day's last weighing; the destination
// rules are re-read each time, as the station does. Median and p99 are reported as counters (milliseconds).
#include "BancoBench.h"
#include "Fumaca.h"
#include "labels/core/EtiquetaEstacao.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace
{

struct Planta {
    QString url;
    QDateTime hoje;
};

void carregaPlanta(Planta& p)
{
    QSqlDatabase db = openConnection(p.url, QStringLiteral("bench-carga"));
    p.hoje = carregaDemo(db);
    db = QSqlDatabase();
    closeConnection(QStringLiteral("bench-carga"));
}

void etiquetaDestino(benchmark::State& state, const Planta* planta)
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
    qputenv("PESAGEM_PORTAS_COM9", ttyname(escravo));
    try {
        Database db(QStringLiteral("Data_Base"));
        db.open(planta->url);
        Query ordem(db, QStringLiteral("SELECT MIN(O.ID_ORDEM_PRODUCAO) FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN "
                                       "VALTA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = O.ID_TABELA_PCP JOIN "
                                       "VALTA_VEN.ORDEM_VENDA V ON V.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"));
        PedidoEtiquetaEstacao p;
        p.porta = QStringLiteral("COM9");
        p.idOrdemProducao = ordem.scalar().toDouble();
        p.lote = QStringLiteral("0042");
        // The plant's last weighing stands for the one just registered, whatever its day.
        p.dataProducao = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        std::vector<double> ms;
        char buf[4096];
        for (auto _ : state) {
            QElapsedTimer relogio;
            relogio.start();
            imprimirEtiquetasPesagem(db, p, [&](const QString& m) { state.SkipWithError(qPrintable(m)); });
            // The label ends with "^XZ" and its line break: read until then.
            QByteArray recebido;
            while (!recebido.endsWith("^XZ\r\n")) {
                pollfd f{mestre, POLLIN, 0};
                if (::poll(&f, 1, 2000) <= 0)
                    break;
                const ssize_t n = ::read(mestre, buf, sizeof buf);
                if (n <= 0)
                    break;
                recebido.append(buf, int(n));
            }
            ms.push_back(relogio.nsecsElapsed() / 1e6);
            state.SetIterationTime(ms.back() / 1000.0);
            if (!recebido.endsWith("^XZ\r\n")) {
                state.SkipWithError("no label at the port");
                break;
            }
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["mediana_ms"] = ms[ms.size() / 2];
            state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(ms.size() * 0.99))];
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    ::close(mestre);
    ::close(escravo);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!Fumaca::inicia(&argc, argv))
        return 1;
    qputenv("PESAGEM_CONFIG", "/nonexistent/pesagem.conf");
    std::vector<std::unique_ptr<Planta>> plantas;
    QTemporaryDir pasta;
    std::unique_ptr<BancoPg> bancoPg;
    const QString pgAdmin = qEnvironmentVariable("PESAGEM_TEST_PG_URL");
    try {
        auto sqlite = std::make_unique<Planta>();
        sqlite->url = QStringLiteral("sqlite:") + pasta.path();
        carregaPlanta(*sqlite);
        benchmark::RegisterBenchmark("EtiquetaDestinoNaPorta/sqlite", etiquetaDestino, sqlite.get())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        plantas.push_back(std::move(sqlite));
        if (!pgAdmin.isEmpty()) {
            bancoPg = std::make_unique<BancoPg>(QStringLiteral("bench_etiquetas"));
            auto pg = std::make_unique<Planta>();
            pg->url = bancoPg->url();
            carregaPlanta(*pg);
            benchmark::RegisterBenchmark("EtiquetaDestinoNaPorta/postgresql", etiquetaDestino, pg.get())
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            plantas.push_back(std::move(pg));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_etiquetas: %s\n", e.what());
        return 1;
    }
    Fumaca::Relator relator;
    const int saida = relator.roda();
    return saida;
}
