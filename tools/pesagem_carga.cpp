// Load driver for the registration of weighings: one station registering weighing after weighing on one order,
// each in its own transaction, as a confirmation does. Several of these run at once in the concurrency and crash
// tests. Weighing k of a run consumes box FIRST+k (a cut) when k is even, and creates and consumes an automatic
// quarter of carcass FIRST+k (a quarter product) when k is odd. Prints "ok ID" once a weighing is committed ("ok ID
// MS" with --tempos: the milliseconds from the start of its transaction to its commit, waits for other stations
// included). --ritmo paces the station like an operator; --para-antes-do-commit stops the process (SIGSTOP) while it
// holds the order's lock, as a frozen terminal does.
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/TransactionGuard.h"
#include "weighing/core/RegistroPesagem.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <chrono>
#include <csignal>
#include <cstdio>

// Each pass of the loop builds a new request, opens a transaction, registers the pieces, commits,
// and only then prints the ids. A printed id therefore stands for a committed weighing, which is
// what a test can compare with the database after a crash. The exit status is 0 when the count or
// the time limit is reached, 64 when a required option is missing, 2 when the registration answers
// with a stop, and 1 for an exception.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Registers weighings on one order in a loop.\n  pesagem-carga --db URL "
        "--ordem ID --caixa FIRST [--pesagens N] [--pecas N] [--ritmo MIN:MAX] [--segundos S] [--tempos] "
        "[--para-antes-do-commit K]"));
    p.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("database URL"), QStringLiteral("URL"));
    const QCommandLineOption ordem(QStringLiteral("ordem"), QStringLiteral("production order"), QStringLiteral("ID"));
    const QCommandLineOption caixa(QStringLiteral("caixa"), QStringLiteral("first box / carcass id of this run"),
                                   QStringLiteral("FIRST"));
    const QCommandLineOption pesagens(QStringLiteral("pesagens"), QStringLiteral("weighings (default 50)"),
                                      QStringLiteral("N"), QStringLiteral("50"));
    const QCommandLineOption pecas(QStringLiteral("pecas"), QStringLiteral("pieces per weighing (default 1)"),
                                   QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption terminal(QStringLiteral("terminal"), QStringLiteral("terminal name"),
                                      QStringLiteral("NAME"), QStringLiteral("CARGA"));
    const QCommandLineOption corte(QStringLiteral("corte"), QStringLiteral("cut product SEQ:CODE (default 101:101)"),
                                   QStringLiteral("SEQ:CODE"), QStringLiteral("101:101"));
    const QCommandLineOption quarto(QStringLiteral("quarteio"),
                                    QStringLiteral("quarter product SEQ:CODE (default 102:102)"),
                                    QStringLiteral("SEQ:CODE"), QStringLiteral("102:102"));
    const QCommandLineOption ritmo(QStringLiteral("ritmo"),
                                   QStringLiteral("pause before each weighing, uniform between MIN and MAX ms"),
                                   QStringLiteral("MIN:MAX"));
    const QCommandLineOption segundos(QStringLiteral("segundos"),
                                      QStringLiteral("stop starting weighings after S seconds"), QStringLiteral("S"));
    const QCommandLineOption tempos(QStringLiteral("tempos"), QStringLiteral("print each weighing's time in ms"));
    const QCommandLineOption para(QStringLiteral("para-antes-do-commit"),
                                  QStringLiteral("stop the process (SIGSTOP) before committing weighing K"),
                                  QStringLiteral("K"));
    p.addOptions({db, ordem, caixa, pesagens, pecas, terminal, corte, quarto, ritmo, segundos, tempos, para});
    p.process(app);
    if (!p.isSet(db) || !p.isSet(ordem) || !p.isSet(caixa)) {
        std::fprintf(stderr, "pesagem-carga: --db, --ordem and --caixa are required\n");
        return 64;
    }
    // The run uses the ids from FIRST to FIRST+N-1. With FIRST 1000 and 50 weighings that is 1000
    // to 1049, so a parallel run that must not ask for the same ids starts at 1050 or later.
    const qlonglong primeira = p.value(caixa).toLongLong();
    const int n = p.value(pesagens).toInt();
    // Zero, a negative number or unreadable text all become one piece, so the weight is never
    // divided by less than one.
    const int nPecas = std::max(1, p.value(pecas).toInt());
    // "200:500" gives 200 and 500. Without the option both are 0 and there is no pause; "300"
    // alone leaves the upper part at 0, which is raised to 300, a fixed pause.
    const int pausaMin = p.value(ritmo).section(u':', 0, 0).toInt();
    const int pausaMax = std::max(pausaMin, p.value(ritmo).section(u':', 1, 1).toInt());
    // Fractions count, so 1.5 becomes 1500 ms. The value -1 means no limit.
    const qint64 limiteMs = p.isSet(segundos) ? qint64(p.value(segundos).toDouble() * 1000) : -1;
    // The loop counter starts at 0, so -1 matches no weighing and the process never stops itself.
    const int paraEm = p.isSet(para) ? p.value(para).toInt() : -1;
    QElapsedTimer relogio;
    // Started before the database is opened, so the connection time counts towards --segundos.
    relogio.start();
    try {
        Database banco;
        banco.open(p.value(db));
        for (int k = 0; k < n; ++k) {
            // bounded() excludes its upper limit, hence the +1. For 200:500 it draws 0 to 300, so
            // the pause runs from 200 to 500 ms, both ends included.
            if (pausaMax > 0)
                QThread::msleep(ulong(pausaMin + int(QRandomGenerator::global()->bounded(pausaMax - pausaMin + 1))));
            // Checked after the pause, so a limit that passes during the wait starts no further
            // weighing. One already under way is finished.
            if (limiteMs >= 0 && relogio.elapsed() >= limiteMs)
                break;
            // Taken after the pause, so the reported time leaves out the operator's rhythm.
            const auto inicio = std::chrono::steady_clock::now();
            const bool quarteio = k % 2 == 1;
            const QStringList produto = p.value(quarteio ? quarto : corte).split(u':');
            PedidoRegistro pedido;
            // The company, line, warehouse and address ids are fixed and have no option, so the
            // order given must belong to a plant set up with them.
            pedido.codigoEmpresa = 1;
            pedido.usuario = QStringLiteral("CARGA");
            pedido.nomeTerminal = p.value(terminal);
            pedido.idOrdemProducao = p.value(ordem).toLongLong();
            pedido.idLinhaProducao = 3;
            pedido.codigoAlmoxarifadoProducao = 10;
            pedido.idEnderecoAlmoxarifadoLinha = 31;
            pedido.operacaoOrdem = QStringLiteral("N");
            pedido.dataProducao = QDate::currentDate();
            pedido.formaEntrada = u'L';
            pedido.sequencialProduto = produto.value(0).toLongLong();
            pedido.codigoProduto = produto.value(1);
            pedido.idRegistroAbate = primeira + k;
            pedido.banda = 1;
            pedido.tipoPeca = 1;
            // The number is padded to 13 digits: 1234 gives "R0000000001234A1".
            pedido.etiquetaRastreabilidade = QStringLiteral("R%1A1").arg(primeira + k, 13, 10, QLatin1Char('0'));
            // A cut names the box it consumes. A quarter passes 0, since its piece is created
            // during the registration.
            pedido.idLoteEntrada = quarteio ? QVariant(0) : QVariant(primeira + k);
            // Declared inside the loop so that each weighing has a transaction of its own. The
            // stop below returns without reaching the commit.
            TransactionGuard transacao(banco);
            const ResultadoRegistro r =
                RegistroPesagem::registraPecas(banco, pedido, divideEmPecas(Peso::gramas(10000 + k), nPecas));
            if (r.parada) {
                std::fprintf(stderr, "pesagem-carga: stopped: %s\n", qPrintable(r.parada->texto));
                return 2;
            }
            // The line is flushed before the signal because a stopped process cannot empty its
            // buffer, and a test waiting for it would hang. After SIGCONT the run goes on to the
            // commit.
            if (k == paraEm) {
                std::printf("parado %d\n", k);
                std::fflush(stdout);
                std::raise(SIGSTOP);
            }
            transacao.commit();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
            // The time belongs to the whole weighing, so with several ids each line repeats the
            // same milliseconds.
            for (qlonglong id : r.idsPesagem) {
                if (p.isSet(tempos))
                    std::printf("ok %lld %.3f\n", id, ms);
                else
                    std::printf("ok %lld\n", id);
            }
            // Output to a pipe or file is buffered in blocks, so it is flushed after each weighing
            // and a later kill loses none of these lines. A kill between the commit and this point
            // leaves a committed weighing without its line.
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pesagem-carga: %s\n", e.what());
        return 1;
    }
    return 0;
}
