// Field tool for the plant's IT people: what the station makes of label codes. For each code: its kind, the
// fields cut from it (slaughter record, side and piece type of a quarter code, the box number cut by the barcode
// parameters) and the stock box found; with --check ORDER_ID the result of the station's checks for that order,
// run inside a transaction that is rolled back, so nothing is written.
#include "devices/CodigoEtiqueta.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "weighing/core/DespachoLeitura.h"
#include "weighing/core/LeituraEtiqueta.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace
{

// Every code runs through one loop in main: it is trimmed, classified, cut into fields by the rule
// for its kind and, for quarters and boxes, looked up in stock. With --check, the trimmed code
// also goes into a copy of the order's context, and DespachoLeitura reads the label inside a
// transaction of its own. Refusals reach the output through Saida, which gathers them while the
// dispatcher runs. The database must be open and the station's company known before the first
// code, because the cuts and the stock lookup depend on that company.
const char* const kAjuda =
    R"(Prints for each CODE its kind (quarter, box, pallet, hook, grouped lot, empty), the fields cut from it and
the stock box it names, with the barcode parameters of the station's company.

  --db URL           the plant database: sqlite:DIR or postgresql://user@host:port/db (password from PGPASSWORD
                     or ~/.pgpass)
  --station NAME     the station (terminal name) whose company's parameters apply
  --check ORDER_ID   also run the station's label checks for that production order: "accepted" or the refusal
                     text. Nothing is written: the checks run in a transaction that is rolled back
  --mode MODE        entry mode for --check: balanca, manual, leitor, leitor-balanca (default)
)";

void linha(const QString& texto)
{
    // The text goes in as an argument and not as the format, so a percent sign in a label code is
    // printed as it stands. The temporary byte array lives until printf returns.
    std::printf("%s\n", texto.toLocal8Bit().constData());
}

// Control characters and anything outside printable ASCII shown as \xNN or \uNNNN.
QString visivel(const QString& s)
{
    QString r;
    for (QChar c : s) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            r += c;
        else if (c.unicode() < 0x100 && !c.isPrint())
            r += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else if (c.isPrint())
            r += c;
        else
            r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return r;
}

QString nomeTipo(TipoCodigo t)
{
    // There is no default branch, so a compiler with switch warnings on can point out a kind added
    // to the enum but not named here. Caixa leaves the switch and takes the final return, as would
    // a value outside the enum.
    switch (t) {
    case TipoCodigo::Vazio:
        return QStringLiteral("empty");
    case TipoCodigo::Quarteio:
        return QStringLiteral("quarter");
    case TipoCodigo::AgrupadoLote:
        return QStringLiteral("grouped lot");
    case TipoCodigo::Pallet:
        return QStringLiteral("pallet");
    case TipoCodigo::Gancheira:
        return QStringLiteral("hook");
    case TipoCodigo::Caixa:
        break;
    }
    return QStringLiteral("box");
}

// Receives the refusals raised during a check and keeps their texts in order of arrival. One
// object serves one code; reusing it would mix the messages of different codes.
class Saida : public InterfaceLeitura
{
public:
    void recusa(const Recusa& r) override { textos << r.texto; }
    QStringList textos;
};

} // namespace

// Exit status is 2 for wrong arguments, 1 for an unknown station or order or a caught Erro, and 0
// otherwise. A refused label is a normal result and still ends with 0.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QString::fromUtf8(kAjuda));
    p.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("database URL"), QStringLiteral("URL"));
    const QCommandLineOption estacao(QStringLiteral("station"), QStringLiteral("station"), QStringLiteral("NAME"));
    const QCommandLineOption verifica(QStringLiteral("check"), QStringLiteral("order"), QStringLiteral("ORDER_ID"));
    const QCommandLineOption modo(QStringLiteral("mode"), QStringLiteral("entry mode"), QStringLiteral("MODE"),
                                  QStringLiteral("leitor-balanca"));
    p.addOptions({db, estacao, verifica, modo});
    p.addPositionalArgument(QStringLiteral("CODE"), QStringLiteral("label codes"), QStringLiteral("CODE..."));
    p.process(app);
    if (!p.isSet(db) || !p.isSet(estacao) || p.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "usage: etiqueta-probe --db URL --station NAME [--check ORDER_ID] CODE...\n");
        return 2;
    }
    const QStringList modos{QStringLiteral("balanca"), QStringLiteral("manual"), QStringLiteral("leitor"),
                            QStringLiteral("leitor-balanca")};
    // The position in the list is itself the entry mode handed to contextoDaOrdem: balanca is 0,
    // leitor-balanca is 3. Reordering the names would change the mode used. An unknown name gives
    // -1 and stops the run.
    const int forma = int(modos.indexOf(p.value(modo)));
    if (forma < 0) {
        std::fprintf(stderr, "etiqueta-probe: --mode is one of balanca, manual, leitor, leitor-balanca\n");
        return 2;
    }
    // Starts true so that a run without --check passes the test below with order 0. With --check,
    // text such as "12a" fails the conversion and sets it to false.
    bool ordemValida = true;
    const qlonglong ordem = p.isSet(verifica) ? p.value(verifica).toLongLong(&ordemValida) : 0;
    if (!ordemValida) {
        std::fprintf(stderr, "etiqueta-probe: --check takes a production order id\n");
        return 2;
    }
    try {
        Database banco;
        banco.open(p.value(db));
        Query q(banco, QStringLiteral("SELECT CODIGO_EMPRESA FROM VALTA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = "
                                      ":ESTACAO ORDER BY ID_PARAMETRO_BALANCA"));
        // The name is trimmed and uppercased before the comparison, so " bal1 " looks for BAL1.
        q.bind(QStringLiteral("ESTACAO"), p.value(estacao).trimmed().toUpper());
        const QVariant empresa = q.scalar();
        if (empresa.isNull()) {
            std::fprintf(stderr, "etiqueta-probe: station %s is not registered\n",
                         p.value(estacao).toLocal8Bit().constData());
            return 1;
        }
        // Filled only with --check and left untouched afterwards; each code works on its own copy.
        ContextoLeitura ctx;
        if (p.isSet(verifica)) {
            ctx = contextoDaOrdem(banco, ordem, forma);
            if (ctx.codigoEmpresa.isNull()) {
                std::fprintf(stderr, "etiqueta-probe: production order %lld not found\n", ordem);
                return 1;
            }
        }
        for (const QString& lido : p.positionalArguments()) {
            const QString codigo = aparaCodigo(lido);
            const TipoCodigo tipo = classificaCodigo(codigo);
            // Passing both strings to a single arg call replaces them in one pass, so a "%2"
            // inside a scanned code is not taken for a placeholder.
            linha(QStringLiteral("%1: %2").arg(visivel(codigo), nomeTipo(tipo)));
            // Stays empty for pallets, hooks, grouped lots and empty codes, which skips the stock
            // lookup for them.
            std::optional<QString> numero;
            if (tipo == TipoCodigo::Quarteio) {
                const QString n = normalizaQuarteio(codigo);
                if (const auto qq = lerQuarteio(codigo))
                    linha(QStringLiteral("  slaughter record %1, side %2, piece type %3")
                              .arg(qq->idRegistroAbate)
                              .arg(visivel(QString(qq->banda)), visivel(QString(qq->tipoPeca))));
                else
                    linha(QStringLiteral("  not a 16-position quarter code"));
                // The normalized code is the search key even when lerQuarteio could not split it,
                // so the stock lookup still runs after the "not a 16-position" line.
                numero = n;
            } else if (tipo == TipoCodigo::Caixa) {
                // The cut is chosen by the company and the length of the code. It is fetched
                // besides the number so that the output can tell missing parameters for that
                // length from a cut that does not fit the code.
                const auto corte = LeituraEtiqueta::corteNumeroCaixa(banco, empresa, codigo.size());
                numero = LeituraEtiqueta::numeroCaixa(banco, empresa, codigo);
                if (!corte.parametrizado)
                    linha(QStringLiteral("  box number: none (no barcode parameters for %1 characters)")
                              .arg(codigo.size()));
                else if (!numero)
                    linha(QStringLiteral("  box number: none (position %1, %2 characters do not fit)")
                              .arg(corte.posicao)
                              .arg(corte.digitos));
                else
                    linha(QStringLiteral("  box number: %1 (position %2, %3 characters)")
                              .arg(visivel(*numero))
                              .arg(corte.posicao)
                              .arg(corte.digitos));
            } else if (tipo == TipoCodigo::Gancheira) {
                linha(QStringLiteral("  hook %1").arg(visivel(idGancheiraDoCodigo(codigo))));
            } else if (tipo == TipoCodigo::Pallet) {
                if (const auto pallet = idPalletDoCodigo(codigo))
                    linha(QStringLiteral("  pallet %1").arg(*pallet));
                else
                    linha(QStringLiteral("  not a pallet code (\"P\" and decimal digits)"));
            } else if (tipo == TipoCodigo::AgrupadoLote) {
                if (const auto g = lerAgrupadoLote(codigo))
                    linha(QStringLiteral("  %1 %2 %3, product %4")
                              .arg(g->tipo, g->tipo == QLatin1String("OP") ? QStringLiteral("production table")
                                                                           : QStringLiteral("reception"))
                              .arg(g->chave)
                              .arg(g->produto));
                else
                    linha(QStringLiteral("  not a grouped-lot code (\"OP\"/\"RP\", 9 and 8 digits)"));
            }
            if (numero) {
                const QVariantMap cx = LeituraEtiqueta::loteEntrada(banco, empresa, *numero);
                if (cx.isEmpty())
                    linha(QStringLiteral("  box: not in stock"));
                else
                    linha(QStringLiteral("  box: %1, product %2 - %3, %4 kg")
                              .arg(cx.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong())
                              .arg(cx.value(QStringLiteral("CODIGO_PRODUTO")).toString(),
                                   cx.value(QStringLiteral("DESC_PRODUTO")).toString())
                              .arg(cx.value(QStringLiteral("PESO")).toDouble(), 0, 'f', 3));
            }
            if (!p.isSet(verifica))
                continue;
            // One transaction per code, with fresh output, state and context, keeps a reading from
            // influencing the next: a box given twice is checked both times against the same
            // stored data, unless another session changes it.
            banco.startTransaction();
            Saida saida;
            EstadoLeitura estado;
            ContextoLeitura c = ctx;
            c.etiquetaEdit = codigo;
            ResultadoDespacho r;
            try {
                // The dispatcher receives the code as typed, while etiquetaEdit holds the trimmed
                // one.
                r = DespachoLeitura(banco, c, estado, saida).despachar(lido);
            } catch (...) {
                // The rollback comes before the rethrow so the transaction is closed on this path
                // too. An Erro then reaches the outer catch, and the remaining codes are not
                // examined.
                banco.rollback();
                throw;
            }
            banco.rollback();
            const AceiteEtiqueta& a = r.aceite;
            if (!r.processado) {
                linha(QStringLiteral("  check: nothing read"));
                continue;
            }
            // A hook code can bring several boxes, each with its own verdict, so a tally replaces
            // the single result: two accepted out of three prints "accepted 2 of 3", followed by
            // any refusal texts.
            if (!r.caixasGancheira.empty()) {
                int aceitas = 0;
                for (const CaixaGancheira& g : r.caixasGancheira)
                    aceitas += g.aceite.aceita ? 1 : 0;
                linha(QStringLiteral("  check: hook boxes accepted %1 of %2%3")
                          .arg(aceitas)
                          .arg(r.caixasGancheira.size())
                          .arg(saida.textos.isEmpty() ? QString() : QStringLiteral("; ") + saida.textos.join(u'/')));
                continue;
            }
            // A nonzero idLoteEntrada means a box was identified; otherwise the slaughter record
            // is shown. The product comes from the acceptance, or from the context's
            // codigoProdutoEdit when that is empty. In a refusal, visivel turns line breaks into
            // \x0a, which are then replaced by spaces to keep the message on one line.
            if (a.aceita)
                linha(QStringLiteral("  check: accepted (%1, product %2)")
                          .arg(estado.idLoteEntrada ? QStringLiteral("box %1").arg(estado.idLoteEntrada)
                                                    : QStringLiteral("slaughter record %1").arg(estado.idRegistroAbate))
                          .arg(a.codigoProduto.isEmpty() ? c.codigoProdutoEdit : a.codigoProduto));
            else
                linha(QStringLiteral("  check: refused: %1")
                          .arg(saida.textos.isEmpty() ? QStringLiteral("(no message)")
                                                      : visivel(saida.textos.join(QStringLiteral(" / ")))
                                                            .replace(QStringLiteral("\\x0a"), QStringLiteral(" "))));
        }
    } catch (const Erro& e) {
        std::fprintf(stderr, "etiqueta-probe: %s\n", e.mensagem().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
