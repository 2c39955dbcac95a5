// One weighing end to end through the real station window on a plant-sized database: from a stable frame written on
// the scale's serial line (a pseudo-terminal standing for COM1) to the weighing committed and the label's last byte
// read back at the printer's port (a second pseudo-terminal standing for LPT1), with automatic weighing in mode
// Balança (the scale item's fixed-model routine weighs on the second equal stable frame; both are written at once).
// Beside it, alternating with it, the floor: the same weighing row written by plain statements in one transaction and
// the same label bytes written to the port and read back. Both end when the label's last byte arrives at the port, as
// a thread reading the port sees it (the station prints after its commit); the station's own figure "pronta" ends
// later, when its window has also refreshed its totals and grid and is back in its event loop. Median and p99 of each
// in milliseconds and the ratio of the medians. PostgreSQL runs as scripts/bench starts it, with fsync on (the label
// says so).
#include "BancoBench.h"
#include "Fumaca.h"
#include "SessaoBench.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/Schema.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace
{

using Relogio = std::chrono::steady_clock;

double msDesde(Relogio::time_point inicio)
{
    return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
}

struct Planta {
    QString url;
    QString rotulo;
};

void carregaPlanta(Planta& p)
{
    QSqlDatabase db = openConnection(p.url, QStringLiteral("bench-carga"));
    carregaDemo(db);
    p.rotulo = Fumaca::rotuloFsync(db);
    db = QSqlDatabase();
    closeConnection(QStringLiteral("bench-carga"));
    ::sync(); // the load's dirty pages are on disk before any commit is timed
}

// A serial line: the benchmark holds the master side, the station opens the slave by its path.
struct Linha {
    int mestre = -1, escravo = -1;
    Linha()
    {
        if (openpty(&mestre, &escravo, nullptr, nullptr, nullptr) != 0)
            throw Erro(QStringLiteral("openpty failed"));
        termios t{};
        tcgetattr(escravo, &t);
        cfmakeraw(&t);
        tcsetattr(escravo, TCSANOW, &t);
        fcntl(mestre, F_SETFL, fcntl(mestre, F_GETFL) | O_NONBLOCK);
    }
    ~Linha()
    {
        ::close(mestre);
        ::close(escravo);
    }
    QByteArray caminho() const { return QByteArray(ttyname(escravo)); }
    void escreve(const QByteArray& b) const
    {
        if (::write(mestre, b.constData(), size_t(b.size())) != b.size())
            throw Erro(QStringLiteral("short write on the scale line"));
    }
};

// The printer's line read by a thread of its own, so the arrival of each byte is timed as it happens, whatever the
// window's thread is doing then.
class LeitorPorta
{
public:
    explicit LeitorPorta(int fd) : fd_(fd), fio_([this] { roda(); }) {}
    ~LeitorPorta()
    {
        fim_ = true;
        fio_.join();
    }
    // Appends the bytes that arrived since the last call; `ultimo` becomes the arrival time of the last of them.
    void toma(QByteArray& destino, Relogio::time_point& ultimo)
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        if (bytes_.isEmpty())
            return;
        destino += bytes_;
        bytes_.clear();
        ultimo = ultimo_;
    }

private:
    void roda()
    {
        char buf[4096];
        while (!fim_) {
            pollfd f{fd_, POLLIN, 0};
            if (::poll(&f, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            const auto agora = Relogio::now();
            if (n <= 0)
                continue;
            const std::lock_guard<std::mutex> trava(mutex_);
            bytes_.append(buf, int(n));
            ultimo_ = agora;
        }
    }
    int fd_;
    std::atomic<bool> fim_{false};
    std::mutex mutex_;
    QByteArray bytes_;
    Relogio::time_point ultimo_;
    std::thread fio_;
};

// The scale item on COM1 frames its weight as STX, "1", "0" stable or "8" moving, "0", 6 digits, 6 tare digits, CR.
QByteArray quadro(int gramas, bool estavel)
{
    return "\x02"
           "1" +
           QByteArray(estavel ? "0" : "8") + "0" + QByteArray::number(gramas).rightJustified(6, '0') + "000000\r";
}

// The floor's rows: the weighing row of the station's order by plain statements in one transaction.
class Piso
{
public:
    Piso(Database& db, const QVariant& ordem, const QVariant& produto)
        : db_(db), ordem_(ordem), produto_(produto), seq_(db, db.dialect().nextValueSql()),
          numero_(db, QStringLiteral("SELECT MAX(NUMERO) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O")),
          insere_(db, QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, "
                                     "ID_ORDEM_PRODUCAO, USUARIO, SEQUENCIAL_PRODUTO, DATA_MOVIMENTO, FORMA_ENTRADA, "
                                     "NOME_TERMINAL) VALUES (:ID, :N, :PESO, :O, 'OPERADOR', :PRODUTO, :DATA, 'B', "
                                     "'BENCH')"))
    {
    }
    void grava()
    {
        db_.startTransaction();
        const QVariant id = seq_.bind(QStringLiteral("SEQ"), QStringLiteral("VALTA_PEC.SQ_PESAGEM_DESOSSA")).scalar();
        const QVariant max = numero_.bind(QStringLiteral("O"), ordem_).scalar();
        insere_.bind(QStringLiteral("ID"), id)
            .bind(QStringLiteral("N"), max.toInt() + 1)
            .bind(QStringLiteral("PESO"), QStringLiteral("12.345"))
            .bind(QStringLiteral("O"), ordem_)
            .bind(QStringLiteral("PRODUTO"), produto_)
            .bind(QStringLiteral("DATA"), QDateTime::currentDateTime())
            .exec();
        db_.commit();
    }

private:
    Database& db_;
    QVariant ordem_, produto_;
    Query seq_, numero_, insere_;
};

double percentil(std::vector<double> v, int pct)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * size_t(pct) / 100)];
}

void pontaAPonta(benchmark::State& state, const Planta* planta)
{
    QTemporaryDir pasta;
    const QString antes = QDir::currentPath();
    QDir::setCurrent(pasta.path()); // the station's PORT.INI
    std::vector<double> estacao, pronta, piso;
    try {
        Linha balanca, impressora;
        qputenv("PESAGEM_PORTAS_COM1", balanca.caminho());
        qputenv("PESAGEM_PORTAS_LPT1", impressora.caminho());
        Sessao sessao(planta->url);
        Database& db = Database::dataBase();
        // The operator may weigh automatically.
        Query(db, QStringLiteral("DELETE FROM VALTA_RH.FUNCIONARIO WHERE USERNAME = :U"))
            .bind(QStringLiteral("U"), UsuarioBanco())
            .exec();
        Query(db,
              QStringLiteral("INSERT INTO VALTA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, "
                             "PERMITE_PESAGEM_DESOSSA_MANUAL, PERMITIR_PESAGEM_DESOSSA_AUT, PESAGEM_DESOSSA_MANUAL, "
                             "PESAGEM_DESOSSA_LEITOR) SELECT COALESCE(MAX(ID_FUNCIONARIO), 0) + 1, :U, 1, 1, 1, 1 "
                             "FROM VALTA_RH.FUNCIONARIO"))
            .bind(QStringLiteral("U"), UsuarioBanco())
            .exec();
        // The serial item is the station's default scale: the window opens on it, not on the TCP item.
        Query(db, QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET PADRAO = CASE WHEN "
                                 "ID_PARAMETRO_BALANCA_ITEM = 2 THEN 1 ELSE 0 END"))
            .exec();
        auto board = std::make_unique<TF_PesagemDesossa>();
        F_PesagemDesossa = board.get();
        board->show();
        QCoreApplication::processEvents();
        Dataset* ordens = board->Q_PesagemDesossa;
        int ordem = 0;
        for (int i = 0; i < ordens->recordCount() && !ordem; ++i) {
            ordens->moveTo(i);
            if (ordens->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString() == QLatin1String("Iniciada"))
                ordem = ordens->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt();
        }
        if (!ordem)
            throw Erro(QStringLiteral("no started order on the day"));
        auto janela = std::make_unique<TF_PesagemDesossaDetalhe>();
        TF_PesagemDesossaDetalhe* t = janela.get();
        F_PesagemDesossaDetalhe = t;
        struct Fecha {
            std::unique_ptr<TF_PesagemDesossaDetalhe>& j;
            std::unique_ptr<TF_PesagemDesossa>& b;
            ~Fecha()
            {
                j.reset();
                F_PesagemDesossaDetalhe = nullptr;
                F_PesagemDesossa = nullptr;
                b.reset();
            }
        } fecha{janela, board};
        t->show();
        QCoreApplication::processEvents();
        // The serial scale item, picked as the operator does.
        const int item = t->cmbBalanca->findData(2);
        if (item < 0)
            throw Erro(QStringLiteral("the serial scale item is not offered"));
        t->cmbBalanca->setCurrentIndex(item);
        emit t->cmbBalanca->activated(item);
        Query produto(db,
                      QStringLiteral("SELECT P.CODIGO_PRODUTO, P.SEQUENCIAL_PRODUTO FROM VALTA_PCP.ORDEM_PRODUCAO O "
                                     "JOIN VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO "
                                     "WHERE O.ID_ORDEM_PRODUCAO = :O"));
        produto.bind(QStringLiteral("O"), ordem).exec();
        produto.next();
        t->Edit3->setText(produto.value(0).toString());
        const QVariant sequencial = produto.value(1);
        produto.finish();
        t->entrada().saiProduto();
        t->CheckBox1->setChecked(true);
        if (t->f1Abrir())
            t->SpeedButton10->click();
        if (!t->sessao().pesando())
            throw Erro(QStringLiteral("the weighing did not open"));
        Piso chao(db, ordem, sequencial);

        // A message window the station opens would hold the benchmark in its own loop: it is closed at once and
        // its text ends the run.
        QString janelaAberta;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                const auto rotulos = m->findChildren<QLabel*>();
                janelaAberta = QLatin1String(m->metaObject()->className());
                for (QLabel* l : rotulos)
                    if (!l->text().isEmpty())
                        janelaAberta += QStringLiteral(": ") + l->text();
                m->close();
            }
        });
        vigia.start(100);
        auto esperaAte = [&](const std::function<bool()>& pronto, int ms) {
            QElapsedTimer e;
            e.start();
            while (!pronto()) {
                if (e.elapsed() > ms || !janelaAberta.isEmpty())
                    return false;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            return true;
        };
        QByteArray rotulo;
        LeitorPorta porta(impressora.mestre);
        Relogio::time_point ultimoByte;
        for (auto _ : state) {
            // The scale emptied: the station re-arms for the next box (not timed).
            balanca.escreve(quadro(0, true));
            esperaAte([] { return false; }, 60);
            QByteArray lixo;
            porta.toma(lixo, ultimoByte);
            balanca.escreve(quadro(200, false));
            esperaAte([] { return false; }, 20);
            const int numero = t->sessao().pesagem().numeroCarcaca;
            const auto inicio = Relogio::now();
            // The fixed-model routine takes a weight on its second equal stable frame: both leave at once, as from a
            // scale sending fast.
            balanca.escreve(quadro(12345, true) + quadro(12345, true));
            QByteArray recebido;
            const bool ok = esperaAte(
                [&] {
                    porta.toma(recebido, ultimoByte);
                    return recebido.endsWith("^XZ\r\n") && t->sessao().pesagem().numeroCarcaca != numero;
                },
                10000);
            if (!janelaAberta.isEmpty())
                throw Erro(QStringLiteral("the station showed a message window: %1").arg(janelaAberta.simplified()));
            if (!ok)
                throw Erro(QStringLiteral("no weighing and label within 10 s (%1 label bytes; scale shows %2, confirm "
                                          "%3, weighing open %4, notice \"%5\", link \"%6\")")
                               .arg(recebido.size())
                               .arg(t->Label8->text())
                               .arg(t->B_Confirma->isEnabled())
                               .arg(t->sessao().pesando())
                               .arg(t->lblAviso->isVisible() ? t->lblAviso->text() : QString())
                               .arg(t->lblConexao->isVisible() ? t->lblConexao->text() : QString()));
            pronta.push_back(msDesde(inicio));
            estacao.push_back(std::chrono::duration<double, std::milli>(ultimoByte - inicio).count());
            rotulo = recebido;

            // The floor: the same row by plain statements, the same bytes through the same port.
            const auto inicioPiso = Relogio::now();
            chao.grava();
            if (::write(impressora.escravo, rotulo.constData(), size_t(rotulo.size())) != rotulo.size())
                throw Erro(QStringLiteral("short write on the printer line"));
            QByteArray eco;
            while (eco.size() < rotulo.size()) {
                if (msDesde(inicioPiso) > 2000)
                    throw Erro(QStringLiteral("the floor's label did not arrive"));
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                porta.toma(eco, ultimoByte);
            }
            piso.push_back(std::chrono::duration<double, std::milli>(ultimoByte - inicioPiso).count());
        }
    } catch (const std::exception& e) {
        QDir::setCurrent(antes);
        state.SkipWithError(e.what());
        return;
    }
    QDir::setCurrent(antes);
    state.SetLabel(planta->rotulo.toStdString());
    state.counters["estacao_mediana_ms"] = percentil(estacao, 50);
    state.counters["estacao_p99_ms"] = percentil(estacao, 99);
    state.counters["pronta_mediana_ms"] = percentil(pronta, 50);
    state.counters["pronta_p99_ms"] = percentil(pronta, 99);
    state.counters["piso_mediana_ms"] = percentil(piso, 50);
    state.counters["piso_p99_ms"] = percentil(piso, 99);
    state.counters["razao_mediana"] = percentil(estacao, 50) / percentil(piso, 50);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!Fumaca::inicia(&argc, argv))
        return 1;
    qputenv("PESAGEM_CONFIG", "/nonexistent/pesagem.conf");
    // The benchmark writes frames only when it weighs: the silence watch of a continuously sending scale is off.
    qputenv("PESAGEM_BALANCA_SILENCIO_MS", "0");
    QTemporaryDir pasta;
    auto sqlite = std::make_unique<Planta>();
    auto pg = std::make_unique<Planta>();
    std::unique_ptr<BancoPg> bancoPg;
    const int iteracoes = Fumaca::iteracoes(200);
    try {
        sqlite->url = QStringLiteral("sqlite:") + pasta.path();
        carregaPlanta(*sqlite);
        benchmark::RegisterBenchmark("PontaAPonta/sqlite", pontaAPonta, sqlite.get())
            ->Iterations(iteracoes)
            ->Unit(benchmark::kMillisecond);
        bancoPg = std::make_unique<BancoPg>(QStringLiteral("bench_ponta"));
        if (!bancoPg->url().isEmpty()) {
            pg->url = bancoPg->url();
            carregaPlanta(*pg);
            benchmark::RegisterBenchmark("PontaAPonta/postgresql", pontaAPonta, pg.get())
                ->Iterations(iteracoes)
                ->Unit(benchmark::kMillisecond);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_ponta_a_ponta: %s\n", e.what());
        return 1;
    }
    Fumaca::Relator relator;
    return relator.roda();
}
