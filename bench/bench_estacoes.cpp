// Many stations on one production order, each a pesagem-carga process registering weighings as a confirmation
// does (one transaction each, half of them consuming a box, half creating an automatic quarter):
//   - at a plant's pace (one weighing per station every 1-3 s) with 2 to 20 stations on SQLite, to find how many
//     stations SQLite serves with every wait under 1 s, and with 20 stations on PostgreSQL;
//   - at saturation (no pause) with 20 stations on PostgreSQL.
// Each weighing is timed from the start of its transaction to its commit (waits for the other stations included):
// median, p99 and longest in milliseconds, weighings per second, and a check of the order's numbers (duplicates,
// gaps) and of every reported weighing being recorded. PostgreSQL runs as scripts/bench starts it, with fsync on
// (the label says so).
#include "Fumaca.h"
#include "PlantaRegistro.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace
{

const QString kCarga = QStringLiteral(PESAGEM_BIN_DIR "/pesagem-carga");
constexpr int kMaxPesagens = 200; // per station and run; half of them consume a box

// The registration tests' small plant (company, parameters, the warehouse, a cut 101 and a product 102 quartered
// automatically, a lot) on one engine; each run adds an order of its own.
struct Motor {
    explicit Motor(const QString& backend) : planta(backend), rotulo(Fumaca::rotuloFsync(planta.db().qdb())) {}
    Planta planta;
    QString rotulo;
    int proximaOrdem = 1000;
};

// A new order for one run, and the boxes its stations consume: station j starts at box base + j * 1000.
qlonglong preparaRodada(Motor& m, int ordem, int estacoes)
{
    const qlonglong base = qlonglong(ordem) * 100000;
    Database& db = m.planta.db();
    db.startTransaction();
    Query(db, QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, "
                             "CODIGO_EMPRESA, ID_TABELA_PCP) VALUES (:O, 1, 1, 50)"))
        .bind(QStringLiteral("O"), ordem)
        .exec();
    Query(db, QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                             "PESO, CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) WITH RECURSIVE N(I) AS (SELECT 0 FROM "
                             "DUAL UNION ALL SELECT I + 1 FROM N WHERE I < :TOTAL - 1) SELECT I / :POR * 1000 + I % "
                             ":POR * 2 + :BASE, 'C' || CAST(I / :POR * 1000 + I % :POR * 2 + :BASE AS VARCHAR(20)), "
                             "101, 10, 10, 0, 0 FROM N"))
        .bind(QStringLiteral("TOTAL"), estacoes * kMaxPesagens / 2)
        .bind(QStringLiteral("POR"), kMaxPesagens / 2)
        .bind(QStringLiteral("BASE"), base)
        .exec();
    db.commit();
    return base;
}

struct Rodada {
    int estacoes = 20;
    int pausaMin = 0, pausaMax = 0; // ms between one station's weighings; 0: saturation
    double segundos = 0;            // 0: until each station has done `pesagens`
    int pesagens = kMaxPesagens;
};

double percentil(std::vector<double>& v, int pct)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * size_t(pct) / 100)];
}

void estacoes(benchmark::State& state, Motor* motor, Rodada r)
{
    std::vector<double> ms;
    QSet<qlonglong> reportadas;
    int falhas = 0;
    double segundos = 0;
    QString primeiraFalha;
    qlonglong duplicadas = 0, lacunas = 0, perdidas = 0;
    try {
        for (auto _ : state) {
            const int ordem = motor->proximaOrdem++;
            const qlonglong base = preparaRodada(*motor, ordem, r.estacoes);
            std::vector<std::unique_ptr<QProcess>> processos;
            QElapsedTimer relogio;
            relogio.start();
            for (int j = 0; j < r.estacoes; ++j) {
                auto p = std::make_unique<QProcess>();
                QStringList args{
                    QStringLiteral("--db"),       motor->planta.url(),         QStringLiteral("--ordem"),
                    QString::number(ordem),       QStringLiteral("--caixa"),   QString::number(base + j * 1000),
                    QStringLiteral("--pesagens"), QString::number(r.pesagens), QStringLiteral("--terminal"),
                    QStringLiteral("E%1").arg(j), QStringLiteral("--tempos")};
                if (r.pausaMax > 0)
                    args << QStringLiteral("--ritmo") << QStringLiteral("%1:%2").arg(r.pausaMin).arg(r.pausaMax);
                if (r.segundos > 0)
                    args << QStringLiteral("--segundos") << QString::number(r.segundos);
                p->start(kCarga, args);
                processos.push_back(std::move(p));
            }
            for (auto& p : processos) {
                p->waitForFinished(600000);
                for (const QByteArray& linha : p->readAllStandardOutput().split('\n')) {
                    const QList<QByteArray> campos = linha.split(' ');
                    if (campos.size() == 3 && campos[0] == "ok") {
                        reportadas.insert(campos[1].toLongLong());
                        ms.push_back(campos[2].toDouble());
                    }
                }
                if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
                    ++falhas;
                    if (primeiraFalha.isEmpty())
                        primeiraFalha = QString::fromUtf8(p->readAllStandardError()).trimmed();
                }
            }
            segundos += relogio.elapsed() / 1000.0;
            state.SetIterationTime(relogio.elapsed() / 1000.0);

            Database& db = motor->planta.db();
            Query c(db, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT NUMERO), COALESCE(MAX(NUMERO), 0) - COUNT(*) "
                                       "FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O"));
            c.bind(QStringLiteral("O"), ordem).exec();
            c.next();
            duplicadas += c.value(0).toLongLong();
            lacunas += c.value(1).toLongLong();
            c.finish();
            QSet<qlonglong> gravadas;
            Query g(db, QStringLiteral("SELECT ID_PESAGEM_DESOSSA FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                       "ID_ORDEM_PRODUCAO = :O"));
            g.bind(QStringLiteral("O"), ordem).exec();
            while (g.next())
                gravadas.insert(g.value(0).toLongLong());
            for (qlonglong id : std::as_const(reportadas))
                perdidas += gravadas.contains(id) ? 0 : 1;
            reportadas.clear();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (duplicadas || lacunas || perdidas) {
        state.SkipWithError("duplicate, missing or lost weighing numbers");
        return;
    }
    // A station that gave up is the finding of a run beyond what the engine serves; in smoke mode none may.
    if (falhas > 0 && Fumaca::ativa()) {
        state.SkipWithError(qPrintable(primeiraFalha));
        return;
    }
    if (ms.empty()) {
        state.SkipWithError("no weighing was recorded");
        return;
    }
    state.SetLabel(motor->rotulo.toStdString() + (falhas ? " failed: " + primeiraFalha.left(80).toStdString() : ""));
    const double n = double(ms.size());
    state.counters["estacoes"] = r.estacoes;
    state.counters["pesagens"] = n;
    state.counters["por_s"] = n / segundos;
    state.counters["mediana_ms"] = percentil(ms, 50);
    state.counters["p99_ms"] = percentil(ms, 99);
    state.counters["max_ms"] = ms.back();
    state.counters["estacoes_falharam"] = falhas;
    state.counters["duplicadas"] = double(duplicadas);
    state.counters["lacunas"] = double(lacunas);
}

void registra(const char* nome, Motor* m, const Rodada& r)
{
    benchmark::RegisterBenchmark(nome, estacoes, m, r)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!Fumaca::inicia(&argc, argv))
        return 1;
    const bool fumaca = Fumaca::ativa();
    // A plant's pace: one weighing per station every 1-3 s for a minute (30 s per SQLite step); smoke: 2 s.
    Rodada ritmo;
    ritmo.pausaMin = fumaca ? 100 : 1000;
    ritmo.pausaMax = fumaca ? 300 : 3000;
    ritmo.segundos = fumaca ? 2 : 60;
    Rodada saturacao;
    saturacao.pesagens = fumaca ? 3 : 50;
    std::vector<std::unique_ptr<Motor>> motores;
    std::vector<std::string> nomes;
    nomes.reserve(8);
    try {
        motores.push_back(std::make_unique<Motor>(QStringLiteral("sqlite")));
        for (int n : fumaca ? std::vector<int>{2} : std::vector<int>{2, 4, 8, 12, 16, 20}) {
            Rodada r = ritmo;
            r.estacoes = n;
            r.segundos = fumaca ? 2 : 30;
            nomes.push_back("EstacoesRitmo/sqlite/" + std::to_string(n));
            registra(nomes.back().c_str(), motores.back().get(), r);
        }
        if (!qEnvironmentVariableIsEmpty("PESAGEM_TEST_PG_URL")) {
            motores.push_back(std::make_unique<Motor>(QStringLiteral("postgresql")));
            registra("EstacoesRitmo/postgresql/20", motores.back().get(), ritmo);
            registra("EstacoesSaturacao/postgresql/20", motores.back().get(), saturacao);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_estacoes: %s\n", e.what());
        return 1;
    }
    Fumaca::Relator relator;
    return relator.roda();
}
