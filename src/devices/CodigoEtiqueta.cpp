/*
 * Sorts label text by its leading characters and reads numeric fields from fixed positions in it.
 * The parsers check prefix and length before digits and give an empty optional when a check fails,
 * so a caller never sees a half-read label. Blanks are not skipped while parsing, so text goes
 * through aparaCodigo first.
 */
#include "devices/CodigoEtiqueta.h"

TipoCodigo classificaCodigo(const QString& codigo)
{
    if (codigo.isEmpty())
        return TipoCodigo::Vazio;
    // Tested before the single letters, since "RP" would otherwise be taken for a quarter code by
    // the 'R' case.
    if (codigo.startsWith(QLatin1String("OP")) || codigo.startsWith(QLatin1String("RP")))
        return TipoCodigo::AgrupadoLote;
    switch (codigo.at(0).unicode()) {
    case u'R':
        return TipoCodigo::Quarteio;
    case u'P':
        return TipoCodigo::Pallet;
    case u'G':
        return TipoCodigo::Gancheira;
    default:
        return TipoCodigo::Caixa;
    }
}

QString aparaCodigo(const QString& lido)
{
    return lido.trimmed();
}

QString normalizaQuarteio(const QString& codigo)
{
    // The side stands at index 14, so a shorter code has none to change.
    if (codigo.size() < 15)
        return codigo;
    QString c = codigo;
    if (c.at(14) == u'A')
        c[14] = u'1';
    else if (c.at(14) == u'B')
        c[14] = u'2';
    return c;
}

std::optional<qlonglong> registroAbateDoCodigo(const QString& codigo)
{
    if (codigo.size() < 14)
        return std::nullopt;
    qlonglong n = 0;
    // Starts at 1 because the leading letter is left for the caller to check.
    for (int i = 1; i < 14; ++i) {
        const QChar c = codigo.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

std::optional<CodigoQuarteio> lerQuarteio(const QString& codigo)
{
    // A 16-character "RP" code passes here but is refused below, because its 'P' stands where the
    // first digit is due.
    if (codigo.size() != 16 || codigo.at(0) != u'R')
        return std::nullopt;
    const auto registro = registroAbateDoCodigo(codigo);
    if (!registro)
        return std::nullopt;
    const QString n = normalizaQuarteio(codigo);
    return CodigoQuarteio{*registro, n.at(14), n.at(15)};
}

QString letraBanda(const QString& lado)
{
    if (lado == QLatin1String("1"))
        return QStringLiteral("A");
    if (lado == QLatin1String("2"))
        return QStringLiteral("B");
    return lado;
}

std::optional<QString> cortaNumeroCaixa(const QString& codigo, qlonglong posicao, qlonglong digitos)
{
    // Written as a subtraction so that a huge count cannot overflow. With 10 characters and
    // posicao 8, at most 10 - 7 = 3 digits can be cut.
    if (posicao < 1 || digitos < 1 || posicao > codigo.size() || digitos > codigo.size() - (posicao - 1))
        return std::nullopt;
    return codigo.mid(qsizetype(posicao - 1), qsizetype(digitos));
}

bool numeroCaixaPesquisavel(const QString& numero)
{
    if (numero.isEmpty() || numero.size() > 40)
        return false;
    for (QChar c : numero)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate())
            return false;
    return true;
}

QString idGancheiraDoCodigo(const QString& codigo)
{
    return codigo.mid(1, 15).trimmed();
}

namespace
{

// The decimal value of `n` digits from `inicio`; empty when one of them is not a digit.
std::optional<qlonglong> digitos(const QString& codigo, int inicio, int n)
{
    // Eighteen digits fit a qlonglong, nineteen might not. A bare "P" arrives with n = 0 and ends
    // here.
    if (n < 1 || n > 18 || inicio + n > codigo.size())
        return std::nullopt;
    qlonglong v = 0;
    for (int i = inicio; i < inicio + n; ++i) {
        const QChar c = codigo.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

} // namespace

std::optional<qlonglong> idPalletDoCodigo(const QString& codigo)
{
    if (!codigo.startsWith(u'P'))
        return std::nullopt;
    return digitos(codigo, 1, int(codigo.size()) - 1);
}

std::optional<CodigoAgrupadoLote> lerAgrupadoLote(const QString& codigo)
{
    if (codigo.size() != 19 || classificaCodigo(codigo) != TipoCodigo::AgrupadoLote)
        return std::nullopt;
    // The key fills indexes 2 to 10 and the product 11 to 18, which accounts for the 19
    // characters.
    const auto chave = digitos(codigo, 2, 9);
    const auto produto = digitos(codigo, 11, 8);
    if (!chave || !produto)
        return std::nullopt;
    return CodigoAgrupadoLote{codigo.left(2), *chave, *produto};
}

QString codigoAgrupadoLote(const QString& tipo, qlonglong chave, qlonglong produto)
{
    // "OP", 123 and 45 give "OP00000012300000045". Padding never cuts, so a longer key makes a
    // label that lerAgrupadoLote refuses.
    return tipo + QStringLiteral("%1").arg(chave, 9, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(produto, 8, 10, QLatin1Char('0'));
}
