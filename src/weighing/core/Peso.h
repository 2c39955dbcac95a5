#pragma once
// Weights as whole grams. A scale gives at most three decimals of a kilogram, so a gram count holds every
// weight exactly; splits, limits and remainders are integer arithmetic and never drift.
#include <QString>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

class Peso
{
public:
    constexpr Peso() = default;
    static constexpr Peso gramas(std::int64_t g) { return Peso(g); }
    // Kilograms as read from a display or a column: rounded to the nearest gram.
    static Peso kg(double quilos) { return Peso(std::llround(quilos * 1000.0)); }
    // "12.345", "12,345", "-0.5", " 7 ": null when the text is not a number with at most three decimals.
    static std::optional<Peso> deTexto(const QString& texto);
    // A NUMERIC column's value (string, integer or double); 0 for null.
    static Peso deColuna(const QVariant& v);

    constexpr std::int64_t g() const { return g_; }
    double emKg() const { return double(g_) / 1000.0; }
    // "12.345": the text bound into NUMERIC(15,3) columns, exact on both engines.
    QString texto() const;

    constexpr Peso operator+(Peso o) const { return Peso(g_ + o.g_); }
    constexpr Peso operator-(Peso o) const { return Peso(g_ - o.g_); }
    constexpr Peso operator-() const { return Peso(-g_); }
    Peso& operator+=(Peso o)
    {
        g_ += o.g_;
        return *this;
    }
    Peso& operator-=(Peso o)
    {
        g_ -= o.g_;
        return *this;
    }
    constexpr auto operator<=>(const Peso&) const = default;

private:
    constexpr explicit Peso(std::int64_t g) : g_(g) {}
    std::int64_t g_ = 0;
};

// n pieces of a total: each piece is total ÷ n cut down to the gram, the last takes the remainder, so the pieces
// add up to the total to the gram (3 of 2.000 kg: 0.666, 0.666, 0.668).
std::vector<Peso> divideEmPecas(Peso total, int n);
