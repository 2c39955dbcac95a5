#pragma once
// The station's tare rules without its window: negative tares refused, the hook-rack tare F8 sets, the balance-beam
// tare of the "Balancim" check box. The handlers of the window show what these return. UI thread.
#include "weighing/core/Peso.h"

#include <QString>
#include <optional>

class Database;

namespace TarasEstacao
{
// A tare left negative: its message (font 20, OK only, error sound).
std::optional<QString> taraNegativa(Peso tara, bool gancheira);

// The product's hook-rack and balance-beam tares (0 for an unknown product).
struct TarasProduto {
    Peso gancheira, balancim;
};
TarasProduto tarasProduto(Database& db, const QString& codigoProduto);

// F8 checking the hook rack: the product's hook-rack tare when positive, else the company's fixed one when the key
// was pressed as a button with fixed tares, else 0; with the information shown for the first two.
struct TaraGancheira {
    Peso tara, balancim;
    QString aviso;
};
TaraGancheira taraGancheiraF8(Database& db, const QString& codigoProduto, bool taraFixa, bool comoBotao,
                              Peso taraGancheiraEmpresa);

// "Balancim" checked: the product's balance-beam tare, or the refusal (font 18) that unchecks the box.
struct Balancim {
    Peso tara;
    std::optional<QString> recusa;
};
Balancim balancim(const QString& codigoProduto, Peso taraBalancimProduto);
} // namespace TarasEstacao
