#pragma once
// Smoke mode (PESAGEM_BENCH_FUMACA=1, set by the CTest entries of bench/CMakeLists.txt that scripts/test runs):
// every benchmark runs a few iterations on a small data set, so a benchmark that can no longer run fails the tests.
// Figures come from scripts/bench only. Every benchmark binary reports through Relator, which makes the binary exit
// with 1 when a benchmark stopped with an error.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtGlobal>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace Fumaca
{

inline bool ativa()
{
    return qEnvironmentVariableIntValue("PESAGEM_BENCH_FUMACA") == 1;
}

// `n` in a real run, at most `poucas` in smoke mode.
inline int iteracoes(int n, int poucas = 3)
{
    return ativa() ? std::min(n, poucas) : n;
}

// A run that must cover PostgreSQL (scripts/test sets PESAGEM_TEST_REQUIRE_PG=1) but has no server fails.
inline bool faltaPostgres()
{
    if (qEnvironmentVariable("PESAGEM_TEST_REQUIRE_PG") != QLatin1String("1") ||
        !qEnvironmentVariableIsEmpty("PESAGEM_TEST_PG_URL"))
        return false;
    std::fprintf(stderr, "PostgreSQL is required (PESAGEM_TEST_REQUIRE_PG=1) but PESAGEM_TEST_PG_URL is not set\n");
    return true;
}

// "fsync=on" or "fsync=off" on PostgreSQL (whether commits are durable, as a plant runs them), empty on SQLite.
inline QString rotuloFsync(const QSqlDatabase& db)
{
    if (!db.driverName().startsWith(QLatin1String("QPSQL")))
        return {};
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SHOW fsync")) && q.next() ? QStringLiteral("fsync=") + q.value(0).toString()
                                                            : QString();
}

// Google Benchmark's own arguments; false (the binary then exits with 1) when the run must cover PostgreSQL but has
// no server.
inline bool inicia(int* argc, char** argv)
{
    benchmark::Initialize(argc, argv);
    return !faltaPostgres();
}

class Relator : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred) {
                ++falhas_;
                std::fprintf(stderr, "%s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
            }
        }
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
    // The benchmarks, then the exit code of the binary.
    int roda()
    {
        const size_t n = benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        if (n == 0 && ativa()) {
            std::fprintf(stderr, "no benchmark ran\n");
            return 1;
        }
        return falhas_ > 0 ? 1 : 0;
    }

private:
    int falhas_ = 0;
};

} // namespace Fumaca
