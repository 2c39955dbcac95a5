/*
 * Formats numbers, dates and padded text the way Oracle's TO_CHAR and RPAD do, so that SQL calling
 * them gives the same text on SQLite and PostgreSQL. For SQLite, registered callbacks read the
 * arguments, settle nulls, choose between date and number formatting and hand the work to plain Qt
 * functions. Numbers travel as digit strings rather than doubles: text is parsed into a sign and
 * two digit runs, rounded to the mask's fraction length, then laid out one character per mask
 * position. Bad masks and bad numbers are thrown as Erro and reach SQLite as SQL errors. For
 * PostgreSQL the same mask rules are written a second time in PL/pgSQL, so a change to number
 * masks has to be made in both places.
 */
#include "labels/core/FuncoesSql.h"

#include "platform/Errors.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>

namespace FuncoesSql
{

namespace
{

// A decimal number as digit strings: no leading zeros in the integer part, no exponent.
struct Decimal {
    // Kept apart from the digits, so rounding works on the magnitude and treats both signs alike.
    bool negativo = false;
    // Empty, not "0", when the value is below one; toCharNumero relies on this to recognise a zero
    // integer part.
    QString inteiro;
    // May carry trailing zeros, or be of any length, until arredondar brings it to the mask's
    // length.
    QString fracao;
};

// Joins the digits on both sides of the point and moves the point by the exponent, so no digit
// passes through floating point. "1.5e-3" gives digits "15" and point 1 - 3 = -2; two zeros go in
// front, leaving an empty integer part and the fraction "0015".
Decimal lerDecimal(const QString& texto)
{
    // The exponent is needed because sqliteToChar writes doubles in 'g' format, which turns
    // 0.00001 into "1e-05".
    static const QRegularExpression re(
        QStringLiteral("^\\s*([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?\\s*$"));
    const QRegularExpressionMatch m = re.match(texto);
    // Every part of the pattern is optional, so a blank text, a lone "." or "e5" would match; at
    // least one digit is required here.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        throw Erro(QStringLiteral("invalid number: %1").arg(texto));
    QString digitos = m.captured(2) + m.captured(3);
    // Position of the decimal point counted from the left of digitos; it may fall outside the
    // string until the two adjustments below pad it with zeros.
    int ponto = int(m.captured(2).size()) + (m.captured(4).isEmpty() ? 0 : m.captured(4).toInt());
    if (ponto < 0) {
        digitos = QString(-ponto, u'0') + digitos;
        ponto = 0;
    }
    // A positive exponent can move the point past the last digit: "12e3" has point 5 and becomes
    // "12000".
    if (ponto > digitos.size())
        digitos += QString(ponto - digitos.size(), u'0');
    Decimal d;
    d.negativo = m.captured(1) == QLatin1String("-");
    d.inteiro = digitos.left(ponto);
    d.fracao = digitos.mid(ponto);
    int z = 0;
    while (z < d.inteiro.size() && d.inteiro[z] == u'0')
        ++z;
    d.inteiro = d.inteiro.mid(z);
    return d;
}

// Rounds half away from zero to `casas` decimals.
void arredondar(Decimal& d, int casas)
{
    // Nothing to drop, so the fraction is only filled up with zeros. On every path the fraction
    // leaves with exactly `casas` digits, which the layout loop in toCharNumero counts on.
    if (d.fracao.size() <= casas) {
        d.fracao += QString(casas - d.fracao.size(), u'0');
        return;
    }
    // The first dropped digit alone decides: 5 or more means at least half a unit of the last kept
    // place, whatever follows it.
    const bool sobe = d.fracao[casas] >= u'5';
    QString digitos = d.inteiro + d.fracao.left(casas);
    if (sobe) {
        int i = int(digitos.size()) - 1;
        // Carries leftwards through the nines and stops at the first digit that can take the one.
        for (; i >= 0; --i) {
            if (digitos[i] == u'9') {
                digitos[i] = u'0';
            } else {
                digitos[i] = QChar(digitos[i].unicode() + 1);
                break;
            }
        }
        // The carry ran off the left end, so the number gains a digit: 9.99 to one decimal goes
        // "99", "00", "100" and is split into "10" and "0". The same path turns 0.5 with no
        // decimals into "1", as there are no kept digits at all.
        if (i < 0) {
            digitos.prepend(u'1');
            d.inteiro = digitos.left(digitos.size() - casas);
            d.fracao = digitos.right(casas);
            return;
        }
    }
    d.inteiro = digitos.left(digitos.size() - casas);
    d.fracao = digitos.right(casas);
    int z = 0;
    while (z < d.inteiro.size() && d.inteiro[z] == u'0')
        ++z;
    d.inteiro = d.inteiro.mid(z);
}

// Being noreturn, it lets the mask checks go on without a return of their own. Callers pass the
// mask as it was written, not the uppercased and shortened working copy, so the message shows what
// the layout contains.
[[noreturn]] void mascaraInvalida(const QString& mascara)
{
    throw Erro(QStringLiteral("invalid number format model: %1").arg(mascara));
}

// Elements of the server's number masks that a label cannot use: currency symbols taken from the server session's
// settings (L, C, U), which a label layout cannot rely on, and forms no label prints (scientific, hexadecimal,
// Roman numerals, text minimum).
const QRegularExpression& elementoRecusado()
{
    // Searched anywhere in the uppercased mask before any parsing, so the error can name the
    // element instead of reporting a generic invalid model.
    static const QRegularExpression re(QStringLiteral("EEEE|RN|TM|[LCUX]"));
    return re;
}

} // namespace

// Peels prefixes and sign elements off the mask, counts its positions, rounds the value to them,
// then writes the digits and finally the sign and dollar. With 1234.5, mask "9G999D00" and
// characters ",." the body is "1.234,50", and a blank in front holds the place of the sign.
QString toCharNumero(const QString& decimal, const QString& mascaraOriginal, const QString& nls)
{
    QChar separadorDecimal = u'.', separadorGrupo = u',';
    if (!nls.trimmed().isEmpty()) {
        // Exactly two characters, the decimal one first and the group one second, with optional
        // single quotes around them.
        static const QRegularExpression re(QStringLiteral("^\\s*NLS_NUMERIC_CHARACTERS\\s*=\\s*'?(.)(.)'?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = re.match(nls);
        if (!m.hasMatch())
            throw Erro(QStringLiteral("invalid NLS parameter string used in SQL function: %1").arg(nls));
        separadorDecimal = m.captured(1).at(0);
        separadorGrupo = m.captured(2).at(0);
    }
    // Elements are matched without regard to case; the original stays at hand for messages and for
    // the width of the overflow text.
    QString mascara = mascaraOriginal.toUpper();
    const QRegularExpressionMatch recusado = elementoRecusado().match(mascara);
    if (recusado.hasMatch())
        throw Erro(QStringLiteral("number format element %1 cannot be used on a label: %2")
                       .arg(recusado.captured(), mascaraOriginal));
    bool fm = false;
    // Prefixes are accepted only in the order FM, B, $, S. One written elsewhere stays in the mask
    // and is refused by the position loop below.
    if (mascara.startsWith(QLatin1String("FM"))) {
        fm = true;
        mascara = mascara.mid(2);
    }
    // B: a value that rounds to zero prints blank, a zero integer part prints no zeros. $: a dollar sign
    // floating before the number.
    bool branco = false, dolar = false;
    if (mascara.startsWith(u'B')) {
        branco = true;
        mascara = mascara.mid(1);
    }
    if (mascara.startsWith(u'$')) {
        dolar = true;
        mascara = mascara.mid(1);
    }
    enum { SemSinal, SinalInicio, SinalFim, SinalMI, SinalPR } sinal = SemSinal;
    if (mascara.startsWith(u'S')) {
        sinal = SinalInicio;
        mascara = mascara.mid(1);
    }
    // A sign may stand at one end only, so a leading S together with a trailing S, MI or PR is
    // invalid.
    if (mascara.endsWith(QLatin1String("MI")) || mascara.endsWith(QLatin1String("PR")) || mascara.endsWith(u'S')) {
        if (sinal != SemSinal)
            mascaraInvalida(mascaraOriginal);
        sinal = mascara.endsWith(u'S') ? SinalFim : mascara.endsWith(QLatin1String("MI")) ? SinalMI : SinalPR;
        mascara.chop(sinal == SinalFim ? 1 : 2);
    }
    // V: the value times ten to the number of digits after it, printed as a whole number.
    int multiplicador = -1;
    {
        const qsizetype v = mascara.indexOf(u'V');
        if (v >= 0) {
            if (mascara.indexOf(u'V', v + 1) >= 0 || mascara.contains(u'D') || mascara.contains(u'.'))
                mascaraInvalida(mascaraOriginal);
            // Measured before the V is removed, since afterwards its place is lost. "999V99" gives
            // a multiplier of 2 and leaves "99999" as the mask.
            multiplicador = int(mascara.size() - v - 1);
            mascara.remove(v, 1);
        }
    }
    // Integer positions, the decimal element and fraction positions.
    int posInteiras = 0, posFracao = 0, primeiroZero = -1, decimalEm = -1;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == u'9' || c == u'0') {
            if (decimalEm < 0) {
                // Only the first 0 matters: from that integer position on, missing digits print as
                // zeros, even where the mask has 9. In "9099" that is position 1.
                if (c == u'0' && primeiroZero < 0)
                    primeiroZero = posInteiras;
                ++posInteiras;
            } else {
                ++posFracao;
            }
        } else if (c == u'D' || c == u'.') {
            if (decimalEm >= 0)
                mascaraInvalida(mascaraOriginal);
            decimalEm = i;
        } else if (c == u'G' || c == u',') {
            // A group separator needs an integer position before it and may not stand in the
            // fraction.
            if (decimalEm >= 0 || posInteiras == 0)
                mascaraInvalida(mascaraOriginal);
        } else {
            mascaraInvalida(mascaraOriginal);
        }
    }
    if (posInteiras + posFracao == 0)
        mascaraInvalida(mascaraOriginal);

    Decimal d = lerDecimal(decimal);
    // Multiplies by moving digits across the point: 12.345 under "999V99" becomes 1234.5, which
    // then rounds to 1235. A short fraction is first filled with zeros so there are enough digits
    // to move.
    if (multiplicador > 0) {
        const QString fracao = d.fracao + QString(std::max(0, multiplicador - int(d.fracao.size())), u'0');
        d.inteiro += fracao.left(multiplicador);
        d.fracao = fracao.mid(multiplicador);
        int z = 0;
        while (z < d.inteiro.size() && d.inteiro[z] == u'0')
            ++z;
        d.inteiro = d.inteiro.mid(z);
    }
    // Rounding comes before the zero and overflow tests because it can change both: 999.6 under
    // "999" becomes 1000 and no longer fits.
    arredondar(d, posFracao);
    const bool zero = d.inteiro.isEmpty() && !d.fracao.contains(QRegularExpression(QStringLiteral("[1-9]")));
    // A negative value that rounds to zero loses its sign, so -0.004 under "0.00" prints without a
    // minus.
    if (zero)
        d.negativo = false;
    // Too many integer digits give a row of # instead of a truncated number, one longer than the
    // mask as written.
    if (d.inteiro.size() > posInteiras)
        return QString(int(mascaraOriginal.size()) + 1, u'#');
    // Drops the mask's leading zeros, so under B a value such as 0.5 prints its fraction with
    // blanks before the point.
    if (branco && d.inteiro.isEmpty())
        primeiroZero = -1;
    // A zero integer part shows as "0" only where the mask asks for it or when the mask has no fraction.
    if (d.inteiro.isEmpty() && primeiroZero < 0 && posFracao == 0 && posInteiras > 0 && !branco)
        d.inteiro = QStringLiteral("0");

    QString corpo;
    int posicao = 0, fracao = 0;
    bool impresso = false;
    // Adds exactly one character to corpo per mask character, which lets the fill mode step below
    // use the same index for both.
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if ((c == u'9' || c == u'0') && (decimalEm < 0 || i < decimalEm)) {
            // Aligns the digits to the right: with four integer positions and the value 42 the
            // index starts at -2, and the first two positions have no digit.
            const int indice = posicao - (posInteiras - int(d.inteiro.size()));
            if (indice >= 0) {
                corpo += d.inteiro[indice];
                impresso = true;
            } else if (primeiroZero >= 0 && posicao >= primeiroZero) {
                corpo += u'0';
                impresso = true;
            } else {
                corpo += u' ';
            }
            ++posicao;
        } else if (c == u'G' || c == u',') {
            // A separator shows only once a digit has been printed; before that it is a blank,
            // which keeps the width. G takes the NLS character, while a written comma stays a
            // comma.
            corpo += impresso ? (c == u'G' ? separadorGrupo : u',') : u' ';
        } else if (c == u'D' || c == u'.') {
            corpo += c == u'D' ? separadorDecimal : u'.';
        } else {
            corpo += d.fracao[fracao++];
        }
    }
    if (fm) {
        // Fill mode drops trailing zeros of the fraction where the mask has 9.
        int fim = int(corpo.size());
        // Walks back from the end and stops at a mask 0, at a digit other than zero or at the
        // decimal element, which itself stays: under "FM990.99" the value 5.5 gives "5.5" and 5
        // gives "5.".
        for (int i = int(mascara.size()) - 1; i > decimalEm && decimalEm >= 0; --i) {
            if (mascara[i] != u'9' || corpo[i] != u'0')
                break;
            fim = i;
        }
        corpo.truncate(fim);
    }
    QString r;
    if (sinal == SinalFim || sinal == SinalMI) {
        r = corpo + (d.negativo ? u'-' : (sinal == SinalFim ? u'+' : u' '));
    } else {
        // Mark for the place before the number: PR brackets a negative value with < and >, a
        // leading S shows plus or minus, and a mask with no sign element shows only a minus.
        const QChar marca =
            sinal == SinalPR ? (d.negativo ? u'<' : u' ') : (d.negativo ? u'-' : (sinal == SemSinal ? u' ' : u'+'));
        // The extra blank guarantees room for the mark, which then goes directly left of the first
        // printed character: -42 under "9999" gives "  -42".
        r = u' ' + corpo;
        int primeiro = 0;
        while (primeiro < r.size() && r[primeiro] == u' ')
            ++primeiro;
        if (primeiro > 0)
            r[primeiro - 1] = marca;
        if (sinal == SinalPR)
            r += d.negativo ? u'>' : u' ';
    }
    // Replaces whatever was laid out with blanks of the same width, counting the place the dollar
    // sign would have taken.
    if (branco && zero) {
        r = QString(r.size() + (dolar ? 1 : 0), u' ');
    } else if (dolar) {
        // The dollar goes after the blanks and the sign, so "  -42" becomes "  -$42".
        int antes = 0;
        while (antes < r.size() && (r[antes] == u' ' || r[antes] == u'+' || r[antes] == u'-' || r[antes] == u'<'))
            ++antes;
        r.insert(antes, u'$');
    }
    // Must come last: the blanks are needed until then to place the sign and the dollar.
    if (fm)
        r = r.trimmed();
    return r;
}

namespace
{

const char* const kMeses[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                              "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Starts on Sunday to match dayOfWeek() % 7, since Qt numbers Monday 1 to Sunday 7.
const char* const kDias[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// Oracle writes a name in the case of the element: "MON" upper, "Mon" capitalised, "mon" lower.
QString comCaixa(const QString& nome, const QString& elemento)
{
    // The second letter tells "MON" from "Mon", so the element must arrive as the mask wrote it,
    // not uppercased.
    if (elemento.size() > 1 && elemento[0].isUpper() && elemento[1].isUpper())
        return nome.toUpper();
    if (elemento[0].isUpper())
        return nome.left(1).toUpper() + nome.mid(1).toLower();
    return nome.toLower();
}

// Pads with zeros to `digitos`, or not at all in fill mode: 7 gives "07" or "7".
QString numero(qint64 v, int digitos, bool fm)
{
    return fm ? QString::number(v) : QStringLiteral("%1").arg(v, digitos, 10, QLatin1Char('0'));
}

} // namespace

// Reads the mask from left to right, taking quoted text, punctuation or one element at a time;
// anything else throws. Expects a valid date-time, which sqliteToChar checks before calling.
QString toCharData(const QDateTime& t, const QString& mascara)
{
    // The first match wins, so a longer element must stand before any that begins it: MONTH before
    // MON, HH24 before HH, DDD before DD before D. A new element has to keep to this order.
    static const QStringList elementos = {
        QStringLiteral("YYYY"),  QStringLiteral("RRRR"), QStringLiteral("HH24"), QStringLiteral("HH12"),
        QStringLiteral("MONTH"), QStringLiteral("A.M."), QStringLiteral("P.M."), QStringLiteral("YYY"),
        QStringLiteral("MON"),   QStringLiteral("DDD"),  QStringLiteral("DAY"),  QStringLiteral("YY"),
        QStringLiteral("RR"),    QStringLiteral("MM"),   QStringLiteral("DD"),   QStringLiteral("DY"),
        QStringLiteral("HH"),    QStringLiteral("MI"),   QStringLiteral("SS"),   QStringLiteral("AM"),
        QStringLiteral("PM"),    QStringLiteral("FM"),   QStringLiteral("WW"),   QStringLiteral("Y"),
        QStringLiteral("D"),     QStringLiteral("Q"),    QStringLiteral("W")};
    const QDate dia = t.date();
    const QTime hora = t.time();
    QString r;
    bool fm = false;
    int i = 0;
    while (i < mascara.size()) {
        const QChar c = mascara[i];
        // Quoted text is copied as it stands, without its quotes, and is not searched for
        // elements; a quote left open is an error.
        if (c == u'"') {
            const int fim = mascara.indexOf(u'"', i + 1);
            if (fim < 0)
                throw Erro(QStringLiteral("date format not recognized: %1").arg(mascara));
            r += mascara.mid(i + 1, fim - i - 1);
            i = fim + 1;
            continue;
        }
        if (QStringLiteral(" -/,.;:").contains(c)) {
            r += c;
            ++i;
            continue;
        }
        QString elemento;
        for (const QString& e : elementos) {
            if (mascara.mid(i, e.size()).compare(e, Qt::CaseInsensitive) == 0) {
                // Taken from the mask rather than the list, to keep the upper or lower case that
                // comCaixa reads.
                elemento = mascara.mid(i, e.size());
                break;
            }
        }
        if (elemento.isEmpty())
            throw Erro(QStringLiteral("date format not recognized: %1").arg(mascara));
        i += int(elemento.size());
        const QString e = elemento.toUpper();
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int h12 = hora.hour() % 12 == 0 ? 12 : hora.hour() % 12;
        // FM is a switch that holds until the next FM: 5 March 2024 under "DD/FMMM/YYYY" gives
        // "05/3/2024".
        if (e == QLatin1String("FM"))
            fm = !fm;
        else if (e == QLatin1String("YYYY") || e == QLatin1String("RRRR"))
            r += numero(dia.year(), 4, fm);
        else if (e == QLatin1String("YYY"))
            r += numero(dia.year() % 1000, 3, fm);
        else if (e == QLatin1String("YY") || e == QLatin1String("RR"))
            r += numero(dia.year() % 100, 2, fm);
        else if (e == QLatin1String("Y"))
            r += QString::number(dia.year() % 10);
        else if (e == QLatin1String("MM"))
            r += numero(dia.month(), 2, fm);
        else if (e == QLatin1String("MONTH")) {
            const QString n = comCaixa(QLatin1String(kMeses[dia.month() - 1]), elemento);
            // Padded to nine characters, the length of SEPTEMBER and WEDNESDAY, so that text after
            // the name stays aligned; fill mode leaves the padding out.
            r += fm ? n : n.leftJustified(9, u' ');
        } else if (e == QLatin1String("MON"))
            r += comCaixa(QLatin1String(kMeses[dia.month() - 1]).left(3), elemento);
        else if (e == QLatin1String("DDD"))
            r += numero(dia.dayOfYear(), 3, fm);
        else if (e == QLatin1String("DD"))
            r += numero(dia.day(), 2, fm);
        else if (e == QLatin1String("D"))
            r += QString::number(dia.dayOfWeek() % 7 + 1);
        else if (e == QLatin1String("DAY")) {
            const QString n = comCaixa(QLatin1String(kDias[dia.dayOfWeek() % 7]), elemento);
            r += fm ? n : n.leftJustified(9, u' ');
        } else if (e == QLatin1String("DY"))
            r += comCaixa(QLatin1String(kDias[dia.dayOfWeek() % 7]).left(3), elemento);
        else if (e == QLatin1String("HH24"))
            r += numero(hora.hour(), 2, fm);
        else if (e == QLatin1String("HH") || e == QLatin1String("HH12"))
            r += numero(h12, 2, fm);
        else if (e == QLatin1String("MI"))
            r += numero(hora.minute(), 2, fm);
        else if (e == QLatin1String("SS"))
            r += numero(hora.second(), 2, fm);
        else if (e == QLatin1String("AM") || e == QLatin1String("PM"))
            r += comCaixa(hora.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), elemento);
        else if (e == QLatin1String("A.M.") || e == QLatin1String("P.M."))
            r += comCaixa(hora.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), elemento);
        else if (e == QLatin1String("Q"))
            r += QString::number((dia.month() - 1) / 3 + 1);
        else if (e == QLatin1String("WW"))
            r += numero((dia.dayOfYear() - 1) / 7 + 1, 2, fm);
        else if (e == QLatin1String("W"))
            r += QString::number((dia.day() - 1) / 7 + 1);
    }
    return r;
}

// Appends whole copies of the fill and then cuts to the width: "AB" to 5 with "xy" grows to
// "ABxyxy" and returns "ABxyx". A width below 1 or an empty fill gives a null text, and the empty
// fill could never end the loop.
QString rpad(const QString& texto, int largura, const QString& preenchimento)
{
    if (texto.isNull() || largura < 1 || preenchimento.isEmpty())
        return {};
    if (texto.size() >= largura)
        return texto.left(largura);
    QString r = texto;
    while (r.size() < largura)
        r += preenchimento;
    return r.left(largura);
}

namespace
{

// The text must be fetched before its length, because that call may convert the value to UTF-8 and
// the length is that of the converted text. Both callbacks turn away SQL nulls before calling it.
QString textoSqlite(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

// Returns an invalid date-time when the text is not a date, which sqliteToChar takes as the sign
// to treat it as a number.
QDateTime lerDataHora(const QString& s)
{
    // Requires the full year-month-day shape, so plain numeric text such as "2024" is left to
    // number formatting.
    static const QRegularExpression re(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    if (!re.match(s).hasMatch())
        return {};
    for (const char* f :
         {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime t = QDateTime::fromString(s, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    return {};
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local buffer ends with
// this function.
void resultado(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Dates arrive as text, so text is tried as a date first and as a number only after that. With one
// argument there is no mask: text comes back unchanged and a number comes back as its decimal
// digits.
void sqliteToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        // A null in any argument makes the result null, and it is settled here before a value is
        // read.
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    // An empty mask is null on the suite's server, and so is the text formatted with it.
    if (argc > 1 && sqlite3_value_bytes(argv[1]) == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    try {
        const int tipo = sqlite3_value_type(argv[0]);
        QString decimal;
        // Integers skip the conversion to double, so large 64-bit values keep all their digits.
        if (tipo == SQLITE_INTEGER) {
            decimal = QString::number(sqlite3_value_int64(argv[0]));
        } else if (tipo == SQLITE_FLOAT) {
            // Fifteen significant digits, as the stored value was written.
            decimal = QString::number(sqlite3_value_double(argv[0]), 'g', 15);
        } else {
            const QString texto = textoSqlite(argv[0]);
            const QDateTime t = lerDataHora(texto.trimmed());
            if (t.isValid()) {
                resultado(ctx, argc == 1 ? texto : toCharData(t, textoSqlite(argv[1])));
                return;
            }
            if (argc == 1) {
                resultado(ctx, texto);
                return;
            }
            decimal = texto;
        }
        if (argc == 1) {
            resultado(ctx, decimal);
            return;
        }
        resultado(ctx, toCharNumero(decimal, textoSqlite(argv[1]), argc > 2 ? textoSqlite(argv[2]) : QString()));
    } catch (const Erro& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// Null in any argument gives null, and so does a null result from rpad; a missing third argument
// means padding with blanks.
void sqliteRpad(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const QString r = rpad(textoSqlite(argv[0]), int(sqlite3_value_int64(argv[1])),
                           argc > 2 ? textoSqlite(argv[2]) : QStringLiteral(" "));
    if (r.isNull())
        sqlite3_result_null(ctx);
    else
        resultado(ctx, r);
}

} // namespace

void registrarSqlite(sqlite3* handle)
{
    // The results depend on the arguments alone, which is what the deterministic flag promises to
    // SQLite.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // SQLite chooses an overload by its number of arguments, so each accepted count is registered
    // separately with the same callback, which then looks at argc.
    for (int n = 1; n <= 3; ++n)
        sqlite3_create_function_v2(handle, "TO_CHAR", n, flags, nullptr, sqliteToChar, nullptr, nullptr, nullptr);
    for (int n = 2; n <= 3; ++n)
        sqlite3_create_function_v2(handle, "RPAD", n, flags, nullptr, sqliteRpad, nullptr, nullptr, nullptr);
}

// The statements must run in this order, because the double precision form calls the numeric one.
// In the numeric form D and G pass through chr(1) and chr(2), so both separators can be swapped in
// one step: with ",." the text "1,234.50" becomes "1.234,50", where two direct replacements in
// turn would run into each other. V is applied by scaling the number and removing the letter, and
// overflow is widened to the same length of # that toCharNumero returns.
QStringList funcoesPostgres()
{
    // The built-in to_char formats the number in the C locale (D is ".", G is ","), then D and G take the NLS
    // characters while a "." or "," written in the mask stays as written. B and $ are applied around it, as the
    // formatter above applies them; an empty mask is null, as on the suite's server.
    return {
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.to_char(v numeric, fmt text, nls text) RETURNS text "
            "LANGUAGE plpgsql IMMUTABLE SET lc_numeric = 'C' AS $$\n"
            "DECLARE\n"
            "  dec text := '.'; grp text := ','; par text; r text; m text := upper(fmt); f text; el text;\n"
            "  corpo text; fracao int; escala int := 0; valor numeric; branco boolean; dolar boolean; i int;\n"
            "  n numeric := v;\n"
            "BEGIN\n"
            "  IF v IS NULL OR fmt IS NULL OR fmt = '' OR nls IS NULL THEN RETURN NULL; END IF;\n"
            "  par := substring(nls from '^\\s*[Nn][Ll][Ss]_[Nn][Uu][Mm][Ee][Rr][Ii][Cc]_[Cc][Hh][Aa][Rr][Aa][Cc]"
            "[Tt][Ee][Rr][Ss]\\s*=\\s*''?(..)''?\\s*$');\n"
            "  IF par IS NULL THEN\n"
            "    RAISE EXCEPTION 'invalid NLS parameter string used in SQL function: %', nls;\n"
            "  END IF;\n"
            "  el := substring(m from '(EEEE|RN|TM|[LCUX])');\n"
            "  IF el IS NOT NULL THEN\n"
            "    RAISE EXCEPTION 'number format element % cannot be used on a label: %', el, fmt;\n"
            "  END IF;\n"
            "  IF m !~ '^(FM)?B?\\$?S?[90DG.,V]+(S|MI|PR)?$' OR m ~ '^(FM)?B?\\$?S.*(S|MI|PR)$'\n"
            "     OR m ~ 'V.*V' OR (position('V' in m) > 0 AND m ~ '[D.]') OR m ~ '[D.].*[D.]'\n"
            "     OR m ~ '^(FM)?B?\\$?S?[G,]' OR m ~ '[D.].*[G,]' OR m !~ '[09]' THEN\n"
            "    RAISE EXCEPTION 'invalid number format model: %', fmt;\n"
            "  END IF;\n"
            "  dec := substr(par, 1, 1); grp := substr(par, 2, 1);\n"
            "  branco := position('B' in m) > 0; dolar := position('$' in m) > 0;\n"
            "  f := regexp_replace(fmt, '[Bb$]', '', 'g');\n"
            "  -- V: the value times ten to the digits after it, printed as a whole number\n"
            "  IF position('V' in m) > 0 THEN\n"
            "    escala := length(regexp_replace(substring(m from 'V(.*)$'), '[^09]', '', 'g'));\n"
            "    n := v * power(10::numeric, escala);\n"
            "    f := regexp_replace(f, '[Vv]', '', 'g');\n"
            "  END IF;\n"
            "  IF branco THEN\n"
            "    corpo := upper(regexp_replace(f, '^[Ff][Mm]', ''));\n"
            "    fracao := coalesce(length(regexp_replace(substring(corpo from '[D.](.*)$'), '[^09]', '', 'g')), 0);\n"
            "    valor := round(abs(n), fracao);\n"
            "    IF trunc(valor) = 0 THEN\n"
            "      -- a zero integer part prints no zeros: the integer part's 0 become 9\n"
            "      i := coalesce(nullif(position('D' in upper(f)), 0), nullif(position('.' in f), 0), length(f) + 1);\n"
            "      f := translate(substr(f, 1, i - 1), '0', '9') || substr(f, i);\n"
            "    END IF;\n"
            "  END IF;\n"
            "  r := pg_catalog.to_char(n, f);\n"
            "  IF position('#' in r) > 0 THEN RETURN repeat('#', length(fmt) + 1); END IF;\n"
            "  IF position('D' in m) > 0 THEN r := translate(r, '.', chr(1)); END IF;\n"
            "  IF position('G' in m) > 0 THEN r := translate(r, ',', chr(2)); END IF;\n"
            "  r := translate(r, chr(1) || chr(2), dec || grp);\n"
            "  IF branco AND valor = 0 THEN\n"
            "    r := repeat(' ', length(r) + CASE WHEN dolar THEN 1 ELSE 0 END);\n"
            "  ELSIF dolar THEN\n"
            "    i := length(substring(r from '^[ +<-]*'));\n"
            "    r := substr(r, 1, i) || '$' || substr(r, i + 1);\n"
            "  END IF;\n"
            "  IF m LIKE 'FM%' THEN r := btrim(r); END IF;\n"
            "  RETURN r;\n"
            "END $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.to_char(v double precision, fmt text, nls text) RETURNS "
                       "text LANGUAGE sql IMMUTABLE AS $$ SELECT public.to_char(CAST(v AS numeric), fmt, nls) $$"),
    };
}

} // namespace FuncoesSql
