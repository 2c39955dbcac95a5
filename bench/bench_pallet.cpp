// Feeding an ordinary pallet of 500 boxes (20 in smoke mode) in mode "Leitor", per engine: both passes over the
// boxes, the label check of every box, one weighing per box and the pallet dismantled, in one transaction. Beside
// it the floor: the same rows (weighings, consumed boxes, the dismantled pallet) written by plain statements in one
// transaction. Each iteration feeds a new pallet of its own; the time column is one feeding or one floor.
#include "BancoBench.h"
#include "Fumaca.h"
#include "PlantaRegistro.h"
#include "platform/TransactionGuard.h"
#include "weighing/core/AlimentacaoPallet.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace
{

// The registration tests' plant with barcode parameters that take an 8-character code as its box number.
struct Motor {
    explicit Motor(const QString& backend) : planta(backend), rotulo(Fumaca::rotuloFsync(planta.db().qdb()))
    {
        planta.exec(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, "
                                   "DESCRICAO, CAMPO_CHAVE) VALUES (1, 'CAIXA', 8)"));
        planta.exec(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS "
                                   "(ID_ITEM_PARAMETRO_CODIGO_BARRAS, ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, "
                                   "POSICAO, QTD_DIGITOS) VALUES (1, 1, 'NUMERO_CAIXA', 1, 8)"));
    }
    Planta planta;
    QString rotulo;
    qlonglong proximoPallet = 1000;
};

int caixasPorPallet()
{
    return Fumaca::ativa() ? 20 : 500;
}

// A new pallet of boxes of the cut; returns its id. Box ids (pallet × 1000 + i) and 8-digit numbers follow from it.
qlonglong criaPallet(Motor& m)
{
    const qlonglong pallet = m.proximoPallet++;
    Database& db = m.planta.db();
    db.startTransaction();
    Query(db, QStringLiteral("INSERT INTO VALTA_PCP.PALLET (ID_PALLET) VALUES (:P)"))
        .bind(QStringLiteral("P"), pallet)
        .exec();
    Query(db, QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                             "PESO, CODIGO_ALMOXARIFADO, QUANTIDADE, EXPEDIDO, CANCELADO, ID_PALLET) WITH RECURSIVE "
                             "N(I) AS (SELECT 0 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < :TOTAL - 1) SELECT "
                             ":BASE + I, '0' || CAST(:BASE + I AS VARCHAR(20)), 101, 12.5, 10, 1, 0, "
                             "0, CAST(:P AS INTEGER) FROM N"))
        .bind(QStringLiteral("TOTAL"), caixasPorPallet())
        .bind(QStringLiteral("BASE"), pallet * 1000)
        .bind(QStringLiteral("P"), pallet)
        .exec();
    db.commit();
    return pallet;
}

void alimenta(benchmark::State& state, Motor* m)
{
    ContextoLeitura ctx;
    ctx.codigoEmpresa = 1;
    ctx.idTabelaPcp = 50;
    ctx.idOrdemProducao = kOrdem;
    ctx.formaEntrada = EntradaLeitor;
    for (auto _ : state) {
        state.PauseTiming();
        PedidoAlimentacaoPallet p;
        p.idPallet = criaPallet(*m);
        p.pacote.idTabelaPcp = 50;
        p.pacote.nomeTerminal = QStringLiteral("BENCH");
        p.pacote.usuario = QStringLiteral("OPERADOR");
        p.progresso = [](int, int) { QCoreApplication::processEvents(); };
        state.ResumeTiming();
        EstadoLeitura estado;
        const ResultadoAlimentacaoPallet r = AlimentacaoPallet(m->planta.db(), ctx, estado).lerPallet(p);
        if (r.situacao != ResultadoAlimentacaoPallet::Alimentado || r.pesagens != caixasPorPallet()) {
            const QString motivo = r.mensagens.empty() ? r.erro : r.mensagens.front().texto;
            state.SkipWithError(("pallet not fed: " + motivo.toStdString()).c_str());
            return;
        }
    }
    state.SetLabel(m->rotulo.toStdString());
    state.counters["caixas"] = caixasPorPallet();
}

// The floor: the weighings, the consumed boxes and the dismantled pallet by plain statements, one transaction.
void piso(benchmark::State& state, Motor* m)
{
    Database& db = m->planta.db();
    for (auto _ : state) {
        state.PauseTiming();
        const qlonglong pallet = criaPallet(*m);
        state.ResumeTiming();
        TransactionGuard t(db);
        const int numero = RegistroPesagem::proximoNumero(db, kOrdem);
        Query(db, QStringLiteral(
                      "INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, "
                      "ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, ID_LOTE_ENTRADA, FORMA_ENTRADA, NOME_TERMINAL) "
                      "SELECT ID_LOTE_ENTRADA + 900000000, :NUMERO + ID_LOTE_ENTRADA - :BASE, PESO, CAST(:ORDEM AS "
                      "INTEGER), "
                      "SEQUENCIAL_PRODUTO, ID_LOTE_ENTRADA, 'L', 'PISO' FROM VALTA_PCP.LOTE_ENTRADA WHERE "
                      "ID_PALLET = :P"))
            .bind(QStringLiteral("NUMERO"), numero)
            .bind(QStringLiteral("BASE"), pallet * 1000)
            .bind(QStringLiteral("ORDEM"), kOrdem)
            .bind(QStringLiteral("P"), pallet)
            .exec();
        Query(db, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET CANCELADO = 1, ID_PALLET = NULL WHERE ID_PALLET = "
                                 ":P"))
            .bind(QStringLiteral("P"), pallet)
            .exec();
        Query(db, QStringLiteral("UPDATE VALTA_PCP.PALLET SET DATA_DESMONTAGEM = CURRENT_TIMESTAMP WHERE ID_PALLET = "
                                 ":P"))
            .bind(QStringLiteral("P"), pallet)
            .exec();
        t.commit();
    }
    state.SetLabel(m->rotulo.toStdString());
    state.counters["caixas"] = caixasPorPallet();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!Fumaca::inicia(&argc, argv))
        return 1;
    std::vector<std::unique_ptr<Motor>> motores;
    std::vector<std::string> nomes;
    nomes.reserve(8);
    try {
        QStringList backends{QStringLiteral("sqlite")};
        if (!qEnvironmentVariableIsEmpty("PESAGEM_TEST_PG_URL"))
            backends << QStringLiteral("postgresql");
        for (const QString& b : backends) {
            motores.push_back(std::make_unique<Motor>(b));
            Motor* m = motores.back().get();
            nomes.push_back("AlimentaPallet/" + b.toStdString());
            benchmark::RegisterBenchmark(nomes.back().c_str(), alimenta, m)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(Fumaca::iteracoes(10, 2));
            nomes.push_back("PisoPallet/" + b.toStdString());
            benchmark::RegisterBenchmark(nomes.back().c_str(), piso, m)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(Fumaca::iteracoes(10, 2));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_pallet: %s\n", e.what());
        return 1;
    }
    Fumaca::Relator relator;
    return relator.roda();
}
