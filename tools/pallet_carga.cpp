// Load driver for pallet feeding: one station feeds one ordinary pallet into deboning, as the station does when
// its code is read in mode "Leitor". Several run at once in the concurrency and crash tests. Prints "fed N" (N
// weighings created) when the pallet was committed, else "refused" or "failed" with the first message.
// "feeding" is printed when the feeding pass starts, inside the pallet's transaction; --pausa-por-caixa MS slows
// every box down so that a test can kill the process there.
#include "platform/Database.h"
#include "platform/Errors.h"
#include "weighing/core/AlimentacaoPallet.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Feeds one ordinary pallet.\n  pallet-carga --db URL --pallet ID --empresa N --tabela ID [--familia ID] "
        "[--terminal NAME] [--pausa-por-caixa MS]"));
    p.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("database URL"), QStringLiteral("URL"));
    const QCommandLineOption pallet(QStringLiteral("pallet"), QStringLiteral("pallet id"), QStringLiteral("ID"));
    const QCommandLineOption empresa(QStringLiteral("empresa"), QStringLiteral("company"), QStringLiteral("N"));
    const QCommandLineOption tabela(QStringLiteral("tabela"), QStringLiteral("production table"), QStringLiteral("ID"));
    const QCommandLineOption familia(QStringLiteral("familia"), QStringLiteral("order family"), QStringLiteral("ID"));
    const QCommandLineOption terminal(QStringLiteral("terminal"), QStringLiteral("terminal name"),
                                      QStringLiteral("NAME"), QStringLiteral("PALLET"));
    const QCommandLineOption pausa(QStringLiteral("pausa-por-caixa"), QStringLiteral("pause after each box, ms"),
                                   QStringLiteral("MS"));
    p.addOptions({db, pallet, empresa, tabela, familia, terminal, pausa});
    p.process(app);
    if (!p.isSet(db) || !p.isSet(pallet) || !p.isSet(empresa) || !p.isSet(tabela)) {
        std::fprintf(stderr, "pallet-carga: --db, --pallet, --empresa and --tabela are required\n");
        return 64;
    }
    try {
        Database banco(QStringLiteral("PalletCarga"));
        banco.open(p.value(db));
        ContextoLeitura ctx;
        ctx.codigoEmpresa = p.value(empresa).toLongLong();
        ctx.idTabelaPcp = p.value(tabela).toLongLong();
        ctx.formaEntrada = EntradaLeitor;
        ctx.nomeTerminal = p.value(terminal);
        EstadoLeitura estado;
        PedidoAlimentacaoPallet pedido;
        pedido.idPallet = p.value(pallet).toLongLong();
        pedido.idFamilia = p.isSet(familia) ? QVariant(p.value(familia).toLongLong()) : QVariant();
        pedido.pacote.idTabelaPcp = ctx.idTabelaPcp;
        pedido.pacote.nomeTerminal = p.value(terminal);
        pedido.pacote.usuario = QStringLiteral("CARGA");
        const int ms = p.isSet(pausa) ? p.value(pausa).toInt() : 0;
        // The feeding pass starts at 0, inside the pallet's transaction.
        pedido.progresso = [ms](int feitos, int) {
            if (feitos == 0) {
                std::printf("feeding\n");
                std::fflush(stdout);
            }
            if (ms > 0)
                QThread::msleep(ulong(ms));
        };
        const ResultadoAlimentacaoPallet r = AlimentacaoPallet(banco, ctx, estado).lerPallet(pedido);
        const QString primeira = r.mensagens.empty() ? r.erro : r.mensagens.front().texto;
        switch (r.situacao) {
        case ResultadoAlimentacaoPallet::Alimentado:
            std::printf("fed %d\n", r.pesagens);
            break;
        case ResultadoAlimentacaoPallet::Falhou:
            std::printf("failed %s\n", r.erro.toUtf8().constData());
            break;
        default:
            std::printf("refused %s\n", primeira.toUtf8().constData());
            break;
        }
        std::fflush(stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pallet-carga: %s\n", e.what());
        return 1;
    }
}
