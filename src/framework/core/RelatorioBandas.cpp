/*
 * Turns a report definition and a dataset into a finished document in one forward walk. Gera sets
 * up a Gerador, which watches the group fields for changes, runs the band events, resolves each
 * item to its text and appends the printed bands to the body. Running sums are kept as whole
 * millionths, so adding many rows brings no floating-point drift, and the number masks work on the
 * same scaled form. A group is known to be over only when the next row differs, so the dataset is
 * moved back to the group's last row for its footers and then forward again.
 */
#include "framework/core/RelatorioBandas.h"

#include "platform/Dataset.h"
#include "platform/Dialect.h"
#include "platform/Errors.h"
#include "platform/Formato.h"

#include <QCoreApplication>
#include <cmath>

namespace Relatorio
{

namespace
{

constexpr qint64 kMicro = 1000000;

// Rounds to the nearest millionth: 1.2345678 becomes 1234568.
qint64 emMicros(double v)
{
    return std::llround(v * double(kMicro));
}

// Booleans are left out, so FormataValor shows them as text and not through a mask.
bool ehNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

// A value scaled by 10^6, formatted by the mask.
QString formataMicros(qint64 micros, const QString& mascaraCompleta)
{
    const QStringList secoes = mascaraCompleta.split(u';');
    QString mascara = secoes.value(0);
    bool sinalDaMascara = false;
    // A second section after ';' serves negative values. Its leading '-' is taken off because the
    // sign is put in front at the end: -1234 under "#,0;-#,0" is formatted by "#,0".
    if (micros < 0 && secoes.size() > 1) {
        mascara = secoes[1];
        sinalDaMascara = mascara.startsWith(u'-');
        if (sinalDaMascara)
            mascara = mascara.mid(1);
    }
    const int ponto = mascara.indexOf(u'.');
    const bool agrupa = mascara.left(ponto < 0 ? mascara.size() : ponto).contains(u',');
    int decimais = 0;
    if (ponto >= 0)
        for (int i = ponto + 1; i < mascara.size() && (mascara[i] == u'0' || mascara[i] == u'#'); ++i)
            ++decimais;
    // The value carries six decimals, so a longer mask cannot show more.
    decimais = qMin(decimais, 6);
    // The millionths in one unit of the last printed decimal: 10000 for two decimals, 1 for six.
    qint64 passo = 1;
    for (int i = decimais; i < 6; ++i)
        passo *= 10;
    const bool negativo = micros < 0;
    // Adding 1 before changing the sign keeps the lowest qint64 from overflowing, since its
    // magnitude does not fit in the signed type.
    const quint64 absoluto = negativo ? quint64(-(micros + 1)) + 1 : quint64(micros);
    // With "0.00", 1.235 is 1235000; adding 5000 and dividing by 10000 gives 124, which splits
    // into 1 and 24.
    const quint64 unidades = (absoluto + quint64(passo / 2)) / quint64(passo); // halves away from zero
    quint64 divisor = 1;
    for (int i = 0; i < decimais; ++i)
        divisor *= 10;
    const quint64 inteiro = unidades / divisor;
    const quint64 fracao = unidades % divisor;

    const Separadores sep = SeparadoresAtuais();
    QString texto = QString::number(inteiro);
    // Working from the right keeps the positions still to come valid: "1234567" gets a separator
    // at 4, then at 1.
    if (agrupa)
        for (int i = texto.size() - 3; i > 0; i -= 3)
            texto.insert(i, sep.milhar);
    // The padding keeps leading zeros, so 5 hundredths print as "05".
    if (decimais > 0)
        texto += sep.decimal + QString::number(fracao).rightJustified(decimais, u'0');
    // A value that rounds to zero loses its sign: -0.001 under "0.00" prints as zero without '-'.
    if (negativo && unidades != 0)
        texto.prepend(u'-');
    return texto;
}

// Works on the caller's definition and dataset by reference, so what a band event changes in a
// band stays changed for the following rows.
struct Gerador {
    Definicao& d;
    Dataset& dados;
    QDateTime agora;
    Documento doc;
    std::vector<std::vector<qint64>> somasGrupo; // per group, per footer item
    std::vector<qint64> somasSumario;

    // "indice" is the item's position in its band, which is also its slot in the sums. A band
    // printed without sums shows a sum item as empty.
    QString texto(const Item& i, const std::vector<qint64>* somas, size_t indice) const
    {
        switch (i.tipo) {
        case Item::Tipo::Campo:
            return FormataValor(dados.value(i.campo), i.mascara);
        case Item::Tipo::Soma:
            return somas ? formataMicros((*somas)[indice], i.mascara) : QString();
        case Item::Tipo::DataHora:
            return agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        default:
            return i.texto;
        }
    }

    BandaImpressa resolve(const Banda& b, const std::vector<qint64>* somas) const
    {
        BandaImpressa r;
        r.nome = b.nome;
        r.tipo = b.tipo;
        r.altura = b.altura;
        for (size_t k = 0; k < b.itens.size(); ++k) {
            const Item& i = b.itens[k];
            ItemImpresso p;
            // Fields, sums and the date-time have their final text by now and become plain labels;
            // the other types stay as they are for the painter to tell apart.
            p.tipo = i.tipo == Item::Tipo::Campo || i.tipo == Item::Tipo::Soma || i.tipo == Item::Tipo::DataHora
                         ? Item::Tipo::Rotulo
                         : i.tipo;
            p.x = i.x;
            p.y = i.y;
            p.largura = i.largura;
            p.altura = i.altura;
            p.texto = texto(i, somas, k);
            p.fonte = i.fonte;
            p.alinhamento = i.alinhamento;
            p.imagem = i.imagem;
            r.itens.push_back(std::move(p));
        }
        return r;
    }

    // The before event runs ahead of the visibility test, so it can show or hide the band for the
    // current row. A hidden band does not run its after event.
    void emite(Banda& b, const std::vector<qint64>* somas = nullptr)
    {
        if (b.antesImprimir)
            b.antesImprimir(b);
        if (!b.visivel)
            return;
        doc.corpo.push_back(resolve(b, somas));
        if (b.depoisImprimir)
            b.depoisImprimir(b);
    }

    // Each value is rounded to millionths before it is added, and a null adds zero. Slots of items
    // that are not sums stay at zero.
    static void acumula(const Banda& b, std::vector<qint64>& somas, const Dataset& dados)
    {
        for (size_t k = 0; k < b.itens.size(); ++k)
            if (b.itens[k].tipo == Item::Tipo::Soma)
                somas[k] += emMicros(dados.value(b.itens[k].campo).toDouble());
    }

    // Closes groups from the innermost out to "ate": with three groups and ate = 1, group 2 prints
    // first, then group 1. Each group's sums restart at zero once its footer is out.
    void rodapes(size_t ate)
    {
        for (size_t g = d.grupos.size(); g-- > ate;) {
            emite(d.grupos[g].rodape, &somasGrupo[g]);
            std::fill(somasGrupo[g].begin(), somasGrupo[g].end(), 0);
        }
    }

    void gera()
    {
        doc.titulo = d.titulo;
        doc.larguraPagina = d.larguraPagina;
        doc.alturaPagina = d.alturaPagina;
        doc.margem = d.margem;
        doc.geradoEm = agora;
        // Runs before the empty test, so rows it loads are counted. Title and page sizes are
        // already copied by now.
        if (d.antesGerar)
            d.antesGerar();
        if (dados.isEmpty())
            return;
        // Sized after antesGerar, which may therefore still add groups or items. From here on the
        // footers and the summary must keep their item count, because the sums are indexed by item
        // position.
        somasGrupo.clear();
        for (const Grupo& g : d.grupos)
            somasGrupo.emplace_back(g.rodape.itens.size(), 0);
        somasSumario.assign(d.sumario.itens.size(), 0);

        dados.first();
        if (d.cabecalho.antesImprimir)
            d.cabecalho.antesImprimir(d.cabecalho);
        doc.cabecalho = resolve(d.cabecalho, nullptr);
        if (!d.cabecalho.visivel)
            doc.cabecalho = {};
        if (d.rodape.antesImprimir)
            d.rodape.antesImprimir(d.rodape);
        doc.rodape = resolve(d.rodape, nullptr);
        if (!d.rodape.visivel)
            doc.rodape = {};

        std::vector<QVariant> chaves(d.grupos.size());
        int anterior = -1;
        do {
            const int atual = dados.recNo();
            // A value equal to the number of groups means no break; the first row has no
            // predecessor and opens them all. With two groups, a change in the inner field alone
            // gives 1, while a change in the outer gives 0 and reopens the inner group even if its
            // own value is the same.
            size_t quebra = anterior < 0 ? 0 : d.grupos.size();
            for (size_t g = 0; g < d.grupos.size(); ++g) {
                const QVariant v = dados.value(d.grupos[g].campo);
                if (quebra == d.grupos.size() && anterior >= 0 && v != chaves[g])
                    quebra = g;
                chaves[g] = v;
            }
            if (anterior >= 0 && quebra < d.grupos.size()) {
                // The footers and their events must see the last row of the group that ended, not
                // the row that ended it.
                dados.moveTo(anterior);
                rodapes(quebra);
                dados.moveTo(atual);
            }
            for (size_t g = quebra; g < d.grupos.size(); ++g)
                emite(d.grupos[g].cabecalho);
            // Added only after the old footers have printed and been reset, so this row counts
            // towards the new group.
            for (size_t g = 0; g < d.grupos.size(); ++g)
                acumula(d.grupos[g].rodape, somasGrupo[g], dados);
            acumula(d.sumario, somasSumario, dados);
            emite(d.detalhe);
            anterior = atual;
        } while (dados.next());
        // Brings the dataset back to the last row, on which the closing footers and the summary
        // are resolved.
        dados.moveTo(anterior);
        rodapes(0);
        emite(d.sumario, &somasSumario);
    }
};

} // namespace

Item& Banda::item(const QString& nomeItem)
{
    for (Item& i : itens)
        if (i.nome == nomeItem)
            return i;
    throw Erro(QStringLiteral("Banda %1 sem o item %2").arg(nome, nomeItem));
}

// The returned reference holds only until the next item is added, as the vector may move its
// items.
Item& Banda::adiciona(Item i)
{
    itens.push_back(std::move(i));
    return itens.back();
}

QStringList Documento::textos() const
{
    QStringList r;
    for (const BandaImpressa& b : corpo)
        for (const ItemImpresso& i : b.itens)
            if (!i.texto.isEmpty())
                r << i.texto;
    return r;
}

Documento Gera(Definicao& definicao, Dataset& dados, const QDateTime& agora)
{
    Gerador g{definicao, dados, agora, {}, {}, {}};
    g.gera();
    // A member is not moved out on return by itself; without std::move the whole document would be
    // copied.
    return std::move(g.doc);
}

QString FormataNumero(double valor, const QString& mascara)
{
    return formataMicros(emMicros(valor), mascara);
}

// One thousandth is 1000 millionths, so 12345 becomes 12.345 without passing through a double. The
// product fits up to about 9.2e15 thousandths.
QString FormataMilesimos(qint64 milesimos, const QString& mascara)
{
    return formataMicros(milesimos * 1000, mascara);
}

QString FormataValor(const QVariant& valor, const QString& mascara)
{
    if (valor.isNull())
        return {};
    if (ehNumero(valor))
        return mascara.isEmpty() ? ::FormataNumero(valor.toDouble()) : FormataNumero(valor.toDouble(), mascara);
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (tipo == QMetaType::QDateTime || tipo == QMetaType::QString) {
        // Text shorter than 10 characters cannot hold a full date, so a short number such as "123"
        // skips the date reading and can still reach the mask below.
        const QDateTime t =
            tipo == QMetaType::QString && valor.toString().size() < 10 ? QDateTime() : Dialect::toDateTime(valor);
        if (t.isValid())
            return t.time() == QTime(0, 0) ? t.toString(QStringLiteral("dd/MM/yyyy"))
                                           : t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (!mascara.isEmpty() && tipo == QMetaType::QString) {
        bool ok = false;
        const double v = valor.toString().toDouble(&ok);
        if (ok)
            return FormataNumero(v, mascara);
    }
    return valor.toString();
}

QString TextoPagina(int pagina, int total)
{
    return QCoreApplication::translate("Relatorio", "Página %1 de %2").arg(pagina).arg(total);
}

} // namespace Relatorio
