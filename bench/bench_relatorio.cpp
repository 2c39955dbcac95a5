// The weighing report of a large order: 5,000 weighings over two species, five products and three qualities,
// from opening the analytic query to the PDF file written (band events, sums, layout and painting), with and
// without the quality break. SQLite in a temporary folder; PostgreSQL too when PESAGEM_TEST_PG_URL is set.
#include "BancoBench.h"
#include "Fumaca.h"
#include "SessaoBench.h"
#include "entry/PesagemDesossa.h"
#include "framework/PintorRelatorio.h"
#include "platform/Database.h"
#include "platform/FiltroMensagens.h"
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/Schema.h"
#include "weighing/core/RelatorioPesagem.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace
{

// Both the loader and the timed report use this id, and likewise kDia, which is the date stored on
// the order and the date the report is asked for.
constexpr int kOrdem = 90000;
// The row count drives the insert loop and is also what the "pesagens" counter shows; it is not
// counted back from the report.
constexpr int kPesagens = 5000;
const QDate kDia(2026, 3, 10);

void carrega(const QString& url)
{
    // The inner block that follows ends the life of each Query and of the dialect before the
    // connection handle is dropped.
    QSqlDatabase db = openConnection(url, QStringLiteral("bench-carga"));
    {
        auto dialect = Dialect::forDriver(db.driverName());
        migrate(db, *dialect);
        Query clock(db, *dialect, dialect->serverClockSql());
        DemoContext ctx{db, *dialect, false, QByteArray(), Dialect::toDateTime(clock.scalar())};
        loadDemo(ctx);
        // One transaction holds the order and its 5,000 weighings, so the load pays for a single
        // commit and leaves either the whole order or none of it.
        db.transaction();
        Query o(db, *dialect,
                QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, "
                               "CODIGO_EMPRESA, DATA, QUANTIDADE, SITUACAO, PLACA, ID_TABELA_PCP) VALUES (:O, 1, 1, "
                               ":D, 125000, 'A', 'BEN0C01', 1)"));
        o.bind(QStringLiteral("O"), kOrdem).bind(QStringLiteral("D"), QDateTime(kDia, QTime(0, 0))).exec();
        Query p(db, *dialect,
                QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, "
                               "ID_ORDEM_PRODUCAO, ID_ESPECIE_GADO, SEQUENCIAL_PRODUTO, ID_QUALIDADE_CARCACA, "
                               "TARA_GANCHEIRA, TARA_CARRETILHA) VALUES (:I, :N, :P, :O, :E, :S, :Q, 0.5, 1.8)"));
        // The remainders by 2, 5 and 3 repeat together only after 30 rows, so every combination of
        // species, product and quality occurs. Row 1 gets species 2, product 2 and quality 2; row
        // 30 gets 1, 1 and 1.
        for (int n = 1; n <= kPesagens; ++n)
            p.bind(QStringLiteral("I"), 9000000 + n)
                .bind(QStringLiteral("N"), n)
                .bind(QStringLiteral("P"), 20.0 + (n * 37 % 10000) / 1000.0)
                .bind(QStringLiteral("O"), kOrdem)
                .bind(QStringLiteral("E"), 1 + n % 2)
                .bind(QStringLiteral("S"), 1 + n % 5)
                .bind(QStringLiteral("Q"), 1 + n % 3)
                .exec();
        db.commit();
    }
    // Qt wants no handle or query left on a named connection when it is removed, so this copy is
    // emptied first.
    db = QSqlDatabase();
    closeConnection(QStringLiteral("bench-carga"));
}

void relatorioPdf(benchmark::State& state, const QString* url, bool quebra)
{
    // Session, folder and parameters are set up before the loop and stay out of the measured time.
    // Each iteration writes over the same PDF, so the page and size counters describe the last
    // one.
    Sessao sessao(*url);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relatorio.pdf"));
    ParametrosRelatorioPesagem p;
    p.codigoEmpresa = 1;
    p.ordemProducao = kOrdem;
    p.dataDesossa = kDia;
    p.quebraQualidade = quebra;
    int paginas = 0;
    for (auto _ : state) {
        RelatorioPesagem r;
        // The report must be open before gerar can build its pages. After SkipWithError the
        // function has to leave the loop itself, hence the return.
        if (!r.abrir(RelatorioPesagem::Tipo::Analitico, p)) {
            state.SkipWithError("the order has no weighings");
            return;
        }
        PintorRelatorio pintor(r.gerar(RelatorioPesagem::Tipo::Analitico, {}, QDateTime::currentDateTime()));
        pintor.gravaPdf(arquivo);
        paginas = pintor.paginasDiagramadas();
    }
    state.counters["pesagens"] = kPesagens;
    state.counters["paginas"] = paginas;
    state.counters["pdf_kb"] = double(QFileInfo(arquivo).size()) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform while it is constructed, so the default is set before it; a
    // value already given by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    filtrarAvisosDaPlataforma();
    if (!Fumaca::inicia(&argc, argv))
        return 1;
    QTemporaryDir pasta;
    // The benchmarks are registered with the addresses of these strings and run only in roda, so
    // the strings, the folder and bancoPg are declared outside the try block.
    QString sqlite = QStringLiteral("sqlite:") + pasta.path();
    QString pg;
    std::unique_ptr<BancoPg> bancoPg;
    const QString pgAdmin = qEnvironmentVariable("PESAGEM_TEST_PG_URL");
    try {
        // Loading comes before registration and outside any timing. If a load throws, main returns
        // 1 before roda, so benchmarks already registered do not run either.
        carrega(sqlite);
        benchmark::RegisterBenchmark("RelatorioAnaliticoPdf/sqlite", relatorioPdf, &sqlite, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("RelatorioAnaliticoPdfSemQuebra/sqlite", relatorioPdf, &sqlite, false)
            ->Unit(benchmark::kMillisecond);
        if (!pgAdmin.isEmpty()) {
            bancoPg = std::make_unique<BancoPg>(QStringLiteral("bench_relatorio"));
            pg = bancoPg->url();
            carrega(pg);
            benchmark::RegisterBenchmark("RelatorioAnaliticoPdf/postgresql", relatorioPdf, &pg, true)
                ->Unit(benchmark::kMillisecond);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_relatorio: %s\n", e.what());
        return 1;
    }
    Fumaca::Relator relator;
    return relator.roda();
}
