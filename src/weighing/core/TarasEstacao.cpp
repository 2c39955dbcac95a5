/*
 * Works out the station's tares and the reasons to refuse them, without touching any window.
 * tarasProduto() reads a product's two tares from the database, and taraGancheiraF8() builds on it
 * to choose the hook-rack tare. The other two functions decide from their arguments alone. Nothing
 * is kept between calls: the caller applies the result or shows the text returned.
 */
#include "weighing/core/TarasEstacao.h"

#include "platform/Database.h"
#include "platform/Query.h"

#include <QCoreApplication>

namespace
{
QString tr(const char* texto)
{
    return QCoreApplication::translate("TarasEstacao", texto);
}
} // namespace

namespace TarasEstacao
{

std::optional<QString> taraNegativa(Peso tara, bool gancheira)
{
    // Zero is accepted; only a value below it produces a message.
    if (tara >= Peso())
        return std::nullopt;
    return gancheira ? tr("Valor da tara gancheira não pode ser menor que zero!")
                     : tr("Valor da tara carretilha não pode ser menor que zero!");
}

TarasProduto tarasProduto(Database& db, const QString& codigoProduto)
{
    Query q(db);
    q.sql(QStringLiteral("select p.tara_gancheira, p.tara_balancim from valta_ven.produto p where p.codigo_produto "
                         "= :codigo_produto"))
        .bind(QStringLiteral("codigo_produto"), codigoProduto.trimmed())
        .exec();
    // Both tares start at zero and stay so when the product has no row, so callers cannot tell an
    // unknown product from one without tares.
    TarasProduto t;
    if (q.next()) {
        t.gancheira = Peso::deColuna(q.value(0));
        t.balancim = Peso::deColuna(q.value(1));
    }
    return t;
}

TaraGancheira taraGancheiraF8(Database& db, const QString& codigoProduto, bool taraFixa, bool comoBotao,
                              Peso taraGancheiraEmpresa)
{
    const TarasProduto p = tarasProduto(db, codigoProduto);
    TaraGancheira t;
    t.balancim = p.balancim;
    // The product's own tare wins over the company's. With a product tare of 0 and a company tare
    // of 3.5, the result is 3.5 only if taraFixa and comoBotao are both true; otherwise it stays 0
    // and aviso stays empty. The beam tare is returned in every case.
    if (p.gancheira > Peso()) {
        t.tara = p.gancheira;
        t.aviso = tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto "
                     "informado!");
    } else if (taraFixa && comoBotao) {
        t.tara = taraGancheiraEmpresa;
        t.aviso = tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual!");
    }
    return t;
}

Balancim balancim(const QString& codigoProduto, Peso taraBalancimProduto)
{
    Balancim b;
    // A code of "0" counts as no product, also with spaces around it. On either refusal b.tara
    // stays zero.
    if (codigoProduto.trimmed().isEmpty() || codigoProduto.trimmed() == QLatin1String("0"))
        b.recusa = tr("É Necessário informar o produto!");
    else if (taraBalancimProduto <= Peso())
        b.recusa = tr("Produto não possui tara balancim cadastrada!");
    else
        b.tara = taraBalancimProduto;
    return b;
}

} // namespace TarasEstacao
