/*
 * Writes numbers through masks such as "#,##0.00" and reads typed numbers back, using the current
 * language's separators. secoes() cuts a mask at each ';' into positive, negative and zero
 * sections, le() breaks a section into pieces and digit counts, arredonda() turns the value into
 * rounded decimal digits, and escreve() merges the two. The language is one atomic number for the
 * whole process, and the overloads without a separators argument read it on each call.
 */
#include "platform/Formato.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace
{

std::atomic<int> idiomaAtual{1};

// A section of a mask, read once: its pieces in order and whether it groups thousands.
struct Secao {
    enum class Tipo { Texto, DigitoInteiro, Ponto, DigitoDecimal };
    struct Peca {
        Tipo tipo;
        QString texto;    // Texto
        bool obrigatorio; // digits: "0" rather than "#"
    };
    std::vector<Peca> pecas;
    bool agrupa = false;
    // Placeholders on each side of the point and the fewest digits to write there. "#,##0.0#"
    // gives 4 integer places with at least 1 written, and 2 decimals with at least 1 written.
    int inteiros = 0, minimoInteiros = 0, decimais = 0, minimoDecimais = 0;
};

QStringList secoes(const QString& mascara)
{
    // The list starts with one empty section, so the caller can read the first even for an empty
    // mask. Quotes are kept in the text because le() still needs them, and a ';' between quotes
    // does not split.
    QStringList r{QString()};
    QChar aspas;
    for (const QChar c : mascara) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == u'"' || c == u'\'') {
            aspas = c;
        } else if (c == u';') {
            r << QString();
            continue;
        }
        r.last() += c;
    }
    return r;
}

Secao le(const QString& s)
{
    Secao r;
    bool aposPonto = false;
    auto texto = [&r](const QString& t) {
        if (!r.pecas.empty() && r.pecas.back().tipo == Secao::Tipo::Texto)
            r.pecas.back().texto += t;
        else
            r.pecas.push_back({Secao::Tipo::Texto, t, false});
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype fim = s.indexOf(c, i + 1);
            texto(s.mid(i + 1, (fim < 0 ? s.size() : fim) - i - 1));
            // Moves to the closing quote, which the loop then steps over; a quote left open takes
            // the rest of the section as text.
            i = fim < 0 ? s.size() : fim;
        } else if (c == u'0' || c == u'#') {
            const bool obrigatorio = c == u'0';
            if (aposPonto) {
                ++r.decimais;
                // The last "0" decides the minimum, so ".#0" writes two decimals at least.
                if (obrigatorio)
                    r.minimoDecimais = r.decimais;
                r.pecas.push_back({Secao::Tipo::DigitoDecimal, {}, obrigatorio});
            } else {
                ++r.inteiros;
                if (obrigatorio && r.minimoInteiros == 0)
                    r.minimoInteiros = -r.inteiros; // position of the first "0", turned into a count below
                r.pecas.push_back({Secao::Tipo::DigitoInteiro, {}, obrigatorio});
            }
        } else if (c == u'.') {
            if (!aposPonto)
                r.pecas.push_back({Secao::Tipo::Ponto, {}, false});
            // A further point adds no piece, and digits after it still count as decimals.
            aposPonto = true;
        } else if (c == u',') {
            // A comma anywhere in the section turns grouping on; its position does not matter, as
            // escreve() always groups by three.
            r.agrupa = true;
        } else {
            texto(QString(c));
        }
    }
    // From the first "0" on every integer placeholder is written.
    if (r.minimoInteiros < 0)
        r.minimoInteiros = r.inteiros + r.minimoInteiros + 1;
    return r;
}

struct Decimal {
    QString inteira; // no leading zeros; empty for zero
    QString fracao;  // exactly the asked decimals
    bool zero() const
    {
        return inteira.isEmpty() && std::all_of(fracao.cbegin(), fracao.cend(), [](QChar c) { return c == u'0'; });
    }
};

// |valor| rounded half away from zero at `casas` decimals, from the 15 significant digits a double holds.
Decimal arredonda(double valor, int casas)
{
    // Fifteen digits hide the binary error of a double: 1.005 is stored slightly below that, but
    // reads here as 1.00500000000000 and so rounds to 1.01 at two decimals.
    const QString e = QString::number(std::fabs(valor), 'e', 14); // d.dddddddddddddde±XX, locale-free
    const qsizetype posE = e.indexOf(u'e');
    const QString digitos = e.left(1) + e.mid(2, posE - 2);
    const int expoente = e.mid(posE + 1).toInt();
    const int pontoEm = expoente + 1; // integer digits in `digitos`
    QString inteira, fracao;
    if (pontoEm <= 0) {
        // For 0.05 the exponent is -2 and pontoEm is -1, so one zero goes before the digits.
        fracao = QString(-pontoEm, u'0') + digitos;
    } else if (pontoEm >= digitos.size()) {
        inteira = digitos + QString(pontoEm - digitos.size(), u'0');
    } else {
        inteira = digitos.left(pontoEm);
        fracao = digitos.mid(pontoEm);
    }
    bool sobe = false;
    if (fracao.size() > casas) {
        sobe = fracao[casas] >= u'5';
        fracao.truncate(casas);
    } else {
        fracao += QString(casas - fracao.size(), u'0');
    }
    if (sobe) {
        // The carry runs through both parts as one string. 9.996 at two decimals is "999" here;
        // the nines turn to zeros and a 1 goes in front, giving "1000", which splits into 10 and
        // 00.
        QString tudo = inteira + fracao;
        qsizetype i = tudo.size() - 1;
        for (; i >= 0 && tudo[i] == u'9'; --i)
            tudo[i] = u'0';
        if (i >= 0)
            tudo[i] = QChar(tudo[i].unicode() + 1);
        else
            tudo.prepend(u'1');
        inteira = tudo.left(tudo.size() - casas);
        fracao = tudo.right(casas);
    }
    qsizetype zeros = 0;
    // A lone 0 is removed too, which zero() relies on and which lets a "#" place stay blank.
    while (zeros < inteira.size() && inteira[zeros] == u'0')
        ++zeros;
    inteira.remove(0, zeros);
    return {inteira, fracao};
}

QString escreve(const Secao& s, const Decimal& d, Separadores sep)
{
    QString fracao = d.fracao;
    // Zeros are cut only down to the mask's minimum: 2.50 under "0.0#" keeps one decimal.
    while (fracao.size() > s.minimoDecimais && fracao.endsWith(u'0'))
        fracao.chop(1);
    QString inteira = d.inteira;
    if (inteira.size() < s.minimoInteiros)
        inteira.prepend(QString(s.minimoInteiros - inteira.size(), u'0'));
    // Grouping follows the padding, so padded zeros are grouped too. It works from the right, so
    // an insertion does not shift the places still to come: 1234567 gets its separators at 4 and
    // then at 1.
    if (s.agrupa)
        for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
            inteira.insert(i, sep.milhar);
    QString r;
    bool inteiraEscrita = false;
    int decimal = 0;
    for (const Secao::Peca& p : s.pecas) {
        switch (p.tipo) {
        case Secao::Tipo::Texto:
            r += p.texto;
            break;
        case Secao::Tipo::DigitoInteiro:
            // The first integer place writes all the integer digits and later ones write nothing,
            // so a number longer than its mask is not cut.
            if (!inteiraEscrita)
                r += inteira;
            inteiraEscrita = true;
            break;
        case Secao::Tipo::Ponto:
            // A mask without integer placeholders still shows the integer digits there are.
            if (!inteiraEscrita)
                r += d.inteira;
            inteiraEscrita = true;
            // With no decimals left the separator goes as well: 3 under "0.##" is just 3.
            if (!fracao.isEmpty())
                r += sep.decimal;
            break;
        case Secao::Tipo::DigitoDecimal:
            if (decimal < fracao.size())
                r += fracao[decimal];
            ++decimal;
            break;
        }
    }
    return r;
}

} // namespace

Separadores SeparadoresDoIdioma(int idioma)
{
    if (idioma == 3)
        return {u'.', u','};
    return {u',', u'.'};
}

QLocale LocaleDoIdioma(int idioma)
{
    switch (idioma) {
    case 2:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    case 3:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    // A number other than 2 and 3 falls back to Brazilian Portuguese.
    default:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

void DefineIdiomaFormatos(int idioma)
{
    // Relaxed order is enough because no other data is published together with this number.
    idiomaAtual.store(idioma, std::memory_order_relaxed);
}

int IdiomaFormatos()
{
    return idiomaAtual.load(std::memory_order_relaxed);
}

Separadores SeparadoresAtuais()
{
    return SeparadoresDoIdioma(IdiomaFormatos());
}

QLocale LocaleAtual()
{
    return LocaleDoIdioma(IdiomaFormatos());
}

QString FormataMascara(const QString& mascara, double valor)
{
    return FormataMascara(mascara, valor, SeparadoresAtuais());
}

QString FormataMascara(const QString& mascara, double valor, Separadores separadores)
{
    // These values have no decimal digits for arredonda() to split, so they are answered before
    // the mask is read.
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const QStringList partes = secoes(mascara);
    const Secao positiva = le(partes[0]);
    const bool temNegativa = partes.size() > 1 && !partes[1].isEmpty();
    const Secao secao = valor < 0 && temNegativa ? le(partes[1]) : positiva;
    // Rounding comes before the test for zero, so -0.004 under "0.00" counts as zero and is
    // written without a minus sign.
    const Decimal d = arredonda(valor, secao.decimais);
    if (d.zero()) {
        if (partes.size() > 2 && !partes[2].isEmpty()) {
            const Secao zero = le(partes[2]);
            return escreve(zero, arredonda(0, zero.decimais), separadores);
        }
        // The digits are made again because the negative section may ask for a different number of
        // decimals than the positive one.
        return escreve(positiva, arredonda(0, positiva.decimais), separadores);
    }
    // The negative section carries its own sign.
    const bool sinal = valor < 0 && !temNegativa;
    return (sinal ? QStringLiteral("-") : QString()) + escreve(secao, d, separadores);
}

QString FormataNumero(double valor)
{
    return FormataNumero(valor, SeparadoresAtuais());
}

QString FormataNumero(double valor, Separadores separadores)
{
    // Fifteen significant digits without trailing zeros: 0.1 + 0.2 gives 0.3. From 1e15 upwards
    // the text turns to exponent form.
    QString s = QString::number(valor, 'g', 15);
    s.replace(u'.', separadores.decimal);
    return s;
}

double LeNumero(const QString& texto, bool* ok)
{
    return LeNumero(texto, SeparadoresAtuais(), ok);
}

double LeNumero(const QString& texto, Separadores separadores, bool* ok)
{
    QString s = texto.trimmed();
    // Thousands separators must go before the decimal one becomes a point. Where the point
    // separates thousands, "1.234,5" becomes "1234,5" and then "1234.5"; in the other order the
    // decimal point would be removed too.
    s.remove(separadores.milhar);
    s.replace(separadores.decimal, u'.');
    bool lido = false;
    const double v = s.toDouble(&lido);
    // Text that is not a number, including an empty one, returns 0, so only ok tells it from a
    // typed zero; ok may be null.
    if (ok)
        *ok = lido;
    return lido ? v : 0;
}
