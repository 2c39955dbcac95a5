// Opening the production-order board on a plant-sized database (two lines, a year of orders, about a million
// weighings): the time from creating the board to its grid of the day's orders painted, a search of a full
// past day, and opening the weighing station for a started order. The plant is loaded once per engine in the setup
// (SQLite in a temporary folder; PostgreSQL when PESAGEM_TEST_PG_URL is set); its load time is reported as a counter.
#include "BancoBench.h"
#include "Fumaca.h"
#include "SessaoBench.h"
#include "entry/PesagemDesossa.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/FiltroMensagens.h"
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/Schema.h"
#include "weighing/GradeOrdens.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace
{

struct Planta {
    QString url;
    double segundosCarga = 0;
    qlonglong pesagens = 0;
};

// Creates the schema and loads the plant demo; returns the load time in seconds.
double carregaPlanta(const QString& url, qlonglong& pesagens)
{
    QSqlDatabase db = openConnection(url, QStringLiteral("bench-carga"));
    double s = 0;
    {
        QElapsedTimer t;
        t.start();
        carregaDemo(db);
        s = t.elapsed() / 1000.0;
        auto dialect = Dialect::forDriver(db.driverName());
        Query n(db, *dialect, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA"));
        pesagens = n.scalar().toLongLong();
    }
    db = QSqlDatabase();
    closeConnection(QStringLiteral("bench-carga"));
    return s;
}

int linhasDaGrade(TF_PesagemDesossa* b)
{
    return b->cxGrid1->modelo()->rowCount();
}

void abreQuadro(benchmark::State& state, const Planta* planta)
{
    Sessao sessao(planta->url);
    int linhas = 0;
    for (auto _ : state) {
        auto* board = new TF_PesagemDesossa();
        F_PesagemDesossa = board;
        board->show();
        QCoreApplication::processEvents(); // first paint of the grid
        linhas = linhasDaGrade(board);
        F_PesagemDesossa = nullptr;
        delete board;
    }
    if (linhas == 0)
        state.SkipWithError("the board showed no orders");
    state.counters["ordens"] = linhas;
    state.counters["pesagens"] = double(planta->pesagens);
    state.counters["carga_s"] = planta->segundosCarga;
}

void pesquisaDiaCheio(benchmark::State& state, const Planta* planta)
{
    Sessao sessao(planta->url);
    auto board = std::make_unique<TF_PesagemDesossa>();
    F_PesagemDesossa = board.get();
    board->show();
    QCoreApplication::processEvents();
    {
        const QSignalBlocker semBusca(board->DataProducao);
        // The small data set of smoke mode has the day's orders only.
        board->DataProducao->setDate(board->dataProducao().addDays(Fumaca::ativa() ? 0 : -30));
    }
    int linhas = 0;
    for (auto _ : state) {
        board->B_LocalizaClick();
        QCoreApplication::processEvents();
        linhas = linhasDaGrade(board.get());
    }
    if (linhas == 0)
        state.SkipWithError("the past day showed no orders");
    state.counters["ordens"] = linhas;
    F_PesagemDesossa = nullptr;
}

// Opening the weighing station for a started order of the day: from creating the window to its totals, grid and
// scale link ready (the scale is a local TCP server that accepts the connection).
void abreEstacao(benchmark::State& state, const Planta* planta)
{
    Sessao sessao(planta->url);
    QTcpServer balanca;
    balanca.listen(QHostAddress::LocalHost);
    {
        Query q;
        q.sql(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP = '127.0.0.1', IP_PORTA = :P WHERE "
                             "COMUNICACAO = 'I'"))
            .bind(QStringLiteral("P"), int(balanca.serverPort()))
            .exec();
    }
    auto board = std::make_unique<TF_PesagemDesossa>();
    F_PesagemDesossa = board.get();
    board->show();
    QCoreApplication::processEvents();
    Dataset* ordens = board->Q_PesagemDesossa;
    bool achou = false;
    for (int i = 0; i < ordens->recordCount() && !achou; ++i) {
        ordens->moveTo(i);
        achou = ordens->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString() == QLatin1String("Iniciada");
    }
    if (!achou) {
        state.SkipWithError("no started order on the day");
        F_PesagemDesossa = nullptr;
        return;
    }
    int pesagens = 0;
    for (auto _ : state) {
        auto* estacao = new TF_PesagemDesossaDetalhe();
        F_PesagemDesossaDetalhe = estacao;
        estacao->show();
        QCoreApplication::processEvents();
        pesagens = estacao->Q_Principal->recordCount();
        F_PesagemDesossaDetalhe = nullptr;
        delete estacao;
        while (balanca.hasPendingConnections())
            delete balanca.nextPendingConnection();
    }
    state.counters["pesagens_op"] = pesagens;
    F_PesagemDesossa = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    filtrarAvisosDaPlataforma();
    if (!Fumaca::inicia(&argc, argv))
        return 1;

    std::vector<std::unique_ptr<Planta>> plantas;
    QTemporaryDir pasta;
    std::unique_ptr<BancoPg> bancoPg;
    const QString pgAdmin = qEnvironmentVariable("PESAGEM_TEST_PG_URL");
    try {
        auto sqlite = std::make_unique<Planta>();
        sqlite->url = QStringLiteral("sqlite:") + pasta.path();
        sqlite->segundosCarga = carregaPlanta(sqlite->url, sqlite->pesagens);
        std::fprintf(stderr, "plant loaded on sqlite in %.1f s (%lld weighings)\n", sqlite->segundosCarga,
                     sqlite->pesagens);
        benchmark::RegisterBenchmark("AbreQuadro/sqlite", abreQuadro, sqlite.get())->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("PesquisaDiaCheio/sqlite", pesquisaDiaCheio, sqlite.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("AbreEstacao/sqlite", abreEstacao, sqlite.get())->Unit(benchmark::kMillisecond);
        plantas.push_back(std::move(sqlite));

        if (!pgAdmin.isEmpty()) {
            bancoPg = std::make_unique<BancoPg>(QStringLiteral("bench_board"));
            auto pg = std::make_unique<Planta>();
            pg->url = bancoPg->url();
            pg->segundosCarga = carregaPlanta(pg->url, pg->pesagens);
            std::fprintf(stderr, "plant loaded on postgresql in %.1f s (%lld weighings)\n", pg->segundosCarga,
                         pg->pesagens);
            benchmark::RegisterBenchmark("AbreQuadro/postgresql", abreQuadro, pg.get())->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("PesquisaDiaCheio/postgresql", pesquisaDiaCheio, pg.get())
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("AbreEstacao/postgresql", abreEstacao, pg.get())
                ->Unit(benchmark::kMillisecond);
            plantas.push_back(std::move(pg));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_board: %s\n", e.what());
        return 1;
    }

    Fumaca::Relator relator;
    const int saida = relator.roda();

    return saida;
}
