// From "confirmed" to "committed weighing" on a plant-sized database (a year of orders, about a million weighings,
// with a stock of boxes and quarters added here): the transaction, the registration of one piece read in mode
// Leitor (its box consumed) and the commit, per engine; and beside it the floor, the same rows written by plain
// INSERT/UPDATE statements without the registration, the two alternating. Each piece is timed on its own: the
// counters give the median and the 99th percentile in milliseconds. The time column is one registration plus one
// floor. The stock added here keeps its ids far above the demo plant's own.
#include "BancoBench.h"
#include "Fumaca.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"
#include "suite/Demo.h"
#include "suite/RotinasEstoque.h"
#include "suite/Schema.h"
#include "weighing/core/RegistroPesagem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace
{

constexpr qlonglong kPrimeiraCaixa = 50000000; // the boxes the benchmark consumes
constexpr qlonglong kEstoque = 70000000;       // the rest of the stock and its quarters
constexpr int kCaixas = 20000;
constexpr int kIteracoes = 1000;

struct Planta {
    QString url;
    QVariant ordem, empresa, linha, produto, codigoProduto;
    qlonglong proximaCaixa = kPrimeiraCaixa;
    QVariant regra; // the station's automatic-quarter rule of the product, read once as the station does
    QString rotulo; // "fsync=on" on PostgreSQL: whether the figures are durable commits
};

// Schema, plant demo and a stock: 20,000 boxes for the benchmark plus 100,000 boxes of which half belong to
// quarters of 25,000 carcasses.
void carregaPlanta(Planta& planta)
{
    QSqlDatabase db = openConnection(planta.url, QStringLiteral("bench-carga"));
    {
        auto dialect = Dialect::forDriver(db.driverName());
        QElapsedTimer t;
        t.start();
        migrate(db, *dialect);
        Query clock(db, *dialect, dialect->serverClockSql());
        DemoContext ctx{db, *dialect, !Fumaca::ativa(), QByteArray("\x89PNG bench", 10),
                        Dialect::toDateTime(clock.scalar())};
        loadDemo(ctx);
        // In smoke mode a small stock: the boxes a few iterations consume and a few thousand others.
        const int resto = Fumaca::ativa() ? 2000 : 100000;
        db.transaction();
        Query caixas(
            db, *dialect,
            QStringLiteral(
                "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
                "CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL UNION "
                "ALL SELECT I + 1 FROM N WHERE I < :TOTAL) SELECT CASE WHEN I <= :CAIXAS THEN I - 1 + :PRIMEIRA "
                "ELSE I + :ESTOQUE END, 'B' || CAST(I AS VARCHAR(12)), 1, 20, 10, CASE WHEN I > :CAIXAS AND "
                "I % 7 = 0 THEN 1 ELSE 0 END, 0 FROM N"));
        caixas.bind(QStringLiteral("TOTAL"), kCaixas + resto)
            .bind(QStringLiteral("CAIXAS"), kCaixas)
            .bind(QStringLiteral("PRIMEIRA"), kPrimeiraCaixa)
            .bind(QStringLiteral("ESTOQUE"), kEstoque)
            .exec();
        Query quarteios(db, *dialect,
                        QStringLiteral("INSERT INTO VALTA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, BANDA, "
                                       "TIPO_PECA, ID_LOTE_ENTRADA, ORIGEM) WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL "
                                       "UNION ALL SELECT I + 1 FROM N WHERE I < :TOTAL) SELECT I + :ESTOQUE, 1000 + (I "
                                       "+ 1) / 2, 1 + I % 2, 1, 2 * I + :ESTOQUE + :CAIXAS, 'D' FROM N"));
        quarteios.bind(QStringLiteral("TOTAL"), resto / 2)
            .bind(QStringLiteral("ESTOQUE"), kEstoque)
            .bind(QStringLiteral("CAIXAS"), kCaixas)
            .exec();
        db.commit();
        ::sync(); // the load's dirty pages are on disk before any commit is timed
        planta.rotulo = Fumaca::rotuloFsync(db);
        std::fprintf(stderr, "plant loaded on %s in %.1f s\n", qPrintable(db.driverName()), t.elapsed() / 1000.0);
        // The order of the day with the most weighings so far.
        Query o(
            db, *dialect,
            QStringLiteral("SELECT O.ID_ORDEM_PRODUCAO, O.CODIGO_EMPRESA, T.ID_LINHA_PRODUCAO, P.SEQUENCIAL_PRODUTO, "
                           "P.CODIGO_PRODUTO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN VALTA_PCP.TABELA_PCP T ON "
                           "T.ID_TABELA_PCP = O.ID_TABELA_PCP JOIN VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
                           "O.SEQUENCIAL_PRODUTO WHERE O.ID_ORDEM_PRODUCAO = (SELECT MAX(ID_ORDEM_PRODUCAO) FROM "
                           "VALTA_PEC.PESAGEM_DESOSSA)"));
        o.exec();
        if (!o.next())
            throw Erro(QStringLiteral("no order with weighings in the plant"));
        planta.ordem = o.value(0);
        planta.empresa = o.value(1);
        planta.linha = o.value(2);
        planta.produto = o.value(3);
        planta.codigoProduto = o.value(4);
    }
    db = QSqlDatabase();
    closeConnection(QStringLiteral("bench-carga"));
}

PedidoRegistro pedido(const Planta& p, qlonglong caixa)
{
    PedidoRegistro r;
    r.codigoEmpresa = p.empresa;
    r.usuario = QStringLiteral("OPERADOR");
    r.nomeTerminal = QStringLiteral("BENCH");
    r.idOrdemProducao = p.ordem;
    r.idLinhaProducao = p.linha;
    r.codigoAlmoxarifadoProducao = 10;
    r.operacaoOrdem = QStringLiteral("N");
    r.dataProducao = QDate::currentDate();
    r.formaEntrada = u'L';
    r.codigoProduto = p.codigoProduto.toString();
    r.sequencialProduto = p.produto;
    r.etiquetaRastreabilidade = QStringLiteral("B%1").arg(caixa);
    r.numeroCaixaLido = r.etiquetaRastreabilidade;
    r.idLoteEntrada = caixa;
    r.idRegistroAbate = 1000 + caixa % 20000;
    r.banda = 1;
    r.tipoPeca = 1;
    r.taraCarretilha = Peso::gramas(3300);
    r.quarteioAutomatico = p.regra;
    return r;
}

struct Tempos {
    std::vector<double> ms;
    double mediana() { return at(50); }
    double p99() { return at(99); }
    double at(int pct)
    {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, ms.size() * std::size_t(pct) / 100)];
    }
};

// One confirmed piece through the registration: transaction, registraPecas, commit.
void registraUma(Database& db, Planta& planta, Tempos& t)
{
    const PedidoRegistro p = pedido(planta, planta.proximaCaixa++);
    const auto inicio = std::chrono::steady_clock::now();
    TransactionGuard transacao(db);
    const ResultadoRegistro r = RegistroPesagem::registraPecas(db, p, {Peso::gramas(12345)});
    transacao.commit();
    t.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    if (r.idsPesagem.size() != 1)
        throw Erro(QStringLiteral("the piece was not registered"));
}

// The floor: the same rows by plain statements (the weighing id, the next number, the weighing row and the
// consumed box), prepared once.
class Piso
{
public:
    explicit Piso(Database& db)
        : db_(db), seq_(db, db.dialect().nextValueSql()),
          numero_(db, QStringLiteral("SELECT MAX(NUMERO) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O")),
          insere_(db,
                  QStringLiteral(
                      "INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, ID_ORDEM_PRODUCAO, "
                      "USUARIO, SEQUENCIAL_PRODUTO, DATA_MOVIMENTO, FORMA_ENTRADA, ID_LOTE_ENTRADA, "
                      "ID_REGISTRO_ABATE, ETIQUETA_RASTREABILIDADE, BANDA, TARA_GANCHEIRA, TARA_CARRETILHA, "
                      "TARA_GANCHEIRA_PRODUTO, TARA_CARRETILHA_PRODUTO, NOME_TERMINAL, QTDE_VARA, TARA_TOTAL_VARA, "
                      "TARA_BALANCIM) VALUES (:ID, :N, :PESO, :O, 'OPERADOR', :PRODUTO, :DATA, 'L', :CAIXA, :ABATE, "
                      ":ETIQUETA, 1, 0, 3.3, 0, 0, 'BENCH', 0, 0, 0)")),
          consome_(db,
                   QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET DATA_CANCELAMENTO = :HOJE, "
                                  "USUARIO_CANCELAMENTO = 'OPERADOR', CANCELADO = 1 WHERE ID_LOTE_ENTRADA = :CAIXA"))
    {
    }
    void uma(Planta& planta, Tempos& t)
    {
        const qlonglong caixa = planta.proximaCaixa++;
        const auto inicio = std::chrono::steady_clock::now();
        db_.startTransaction();
        const QVariant id = seq_.bind(QStringLiteral("SEQ"), QStringLiteral("VALTA_PEC.SQ_PESAGEM_DESOSSA")).scalar();
        const QVariant max = numero_.bind(QStringLiteral("O"), planta.ordem).scalar();
        const QDateTime agora = QDateTime::currentDateTime();
        insere_.bind(QStringLiteral("ID"), id)
            .bind(QStringLiteral("N"), max.toInt() + 1)
            .bind(QStringLiteral("PESO"), QStringLiteral("12.345"))
            .bind(QStringLiteral("O"), planta.ordem)
            .bind(QStringLiteral("PRODUTO"), planta.produto)
            .bind(QStringLiteral("DATA"), agora)
            .bind(QStringLiteral("CAIXA"), caixa)
            .bind(QStringLiteral("ABATE"), 1000 + caixa % 20000)
            .bind(QStringLiteral("ETIQUETA"), QStringLiteral("B%1").arg(caixa))
            .exec();
        consome_.bind(QStringLiteral("HOJE"), QDateTime(agora.date(), QTime(0, 0)))
            .bind(QStringLiteral("CAIXA"), caixa)
            .exec();
        numero_.finish();
        seq_.finish();
        db_.commit();
        t.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    }

private:
    Database& db_;
    Query seq_, numero_, insere_, consome_;
};

// Registration and floor alternate, so both see the same state of the machine and of the database.
void registra(benchmark::State& state, Planta* planta)
{
    Database db(QStringLiteral("Data_Base"));
    db.open(planta->url);
    Piso piso(db);
    planta->regra = Suite::produtoQuarteioAutomatico(db, planta->produto);
    Tempos registro, chao;
    try {
        bool primeiro = true;
        for (auto _ : state) {
            if (primeiro)
                registraUma(db, *planta, registro);
            piso.uma(*planta, chao);
            if (!primeiro)
                registraUma(db, *planta, registro);
            primeiro = !primeiro;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.SetLabel(planta->rotulo.toStdString());
    state.counters["registro_mediana_ms"] = registro.mediana();
    state.counters["registro_p99_ms"] = registro.p99();
    state.counters["piso_mediana_ms"] = chao.mediana();
    state.counters["piso_p99_ms"] = chao.p99();
    state.counters["razao_mediana"] = registro.mediana() / chao.mediana();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!Fumaca::inicia(&argc, argv))
        return 1;
    std::vector<std::unique_ptr<Planta>> plantas;
    QTemporaryDir pasta;
    std::unique_ptr<BancoPg> bancoPg;
    const QString pgAdmin = qEnvironmentVariable("PESAGEM_TEST_PG_URL");
    try {
        auto sqlite = std::make_unique<Planta>();
        sqlite->url = QStringLiteral("sqlite:") + pasta.path();
        carregaPlanta(*sqlite);
        plantas.push_back(std::move(sqlite));
        if (!pgAdmin.isEmpty()) {
            bancoPg = std::make_unique<BancoPg>(QStringLiteral("bench_registro"));
            auto pg = std::make_unique<Planta>();
            pg->url = bancoPg->url();
            carregaPlanta(*pg);
            plantas.push_back(std::move(pg));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_registro: %s\n", e.what());
        return 1;
    }
    for (const auto& p : plantas) {
        const QString motor =
            p->url.startsWith(QLatin1String("sqlite")) ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("RegistroPesagem/") + motor), registra, p.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(Fumaca::iteracoes(kIteracoes));
    }
    static_assert(2 * kIteracoes * 1 <= kCaixas, "each iteration consumes a box of its own");
    Fumaca::Relator relator;
    const int saida = relator.roda();
    return saida;
}
