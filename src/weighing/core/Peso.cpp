/*
 * Turns text and column values into whole grams and back, and cuts a total into pieces. Parsing
 * works on the digits, without floating point.
 */
#include "weighing/core/Peso.h"

#include <QRegularExpression>

std::optional<Peso> Peso::deTexto(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral(R"(^\s*([-+]?)(\d{1,12})(?:[.,](\d{0,3}))?\s*$)"));
    const auto m = numero.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    std::int64_t g = m.captured(2).toLongLong() * 1000;
    QString fracao = m.captured(3);
    // Pads the decimals to three digits so they read as grams: "2,5" gives "500", hence 2500 g.
    while (fracao.size() < 3)
        fracao.append(u'0');
    g += fracao.toLongLong();
    return Peso(m.captured(1) == QLatin1String("-") ? -g : g);
}

Peso Peso::deColuna(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return Peso();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        if (const auto p = deTexto(v.toString()))
            return *p;
    }
    // Numeric columns land here, and so does text that deTexto refuses.
    return kg(v.toDouble());
}

QString Peso::texto() const
{
    const std::int64_t a = g_ < 0 ? -g_ : g_;
    return QStringLiteral("%1%2.%3")
        .arg(g_ < 0 ? QStringLiteral("-") : QString())
        .arg(a / 1000)
        .arg(a % 1000, 3, 10, QLatin1Char('0'));
}

std::vector<Peso> divideEmPecas(Peso total, int n)
{
    // A count of zero or less gives one piece holding the whole total, which also avoids dividing
    // by zero.
    if (n < 1)
        n = 1;
    // Truncation toward zero, as the weighing has always cut a piece.
    const Peso cada = Peso::gramas(total.g() / n);
    std::vector<Peso> pecas(std::size_t(n), cada);
    pecas.back() = total - Peso::gramas(cada.g() * (n - 1));
    return pecas;
}
