/*
 * Answers the station's questions about its current rows. QuadroConsultas calls quadro_ at each
 * read of a board row, so a replaced or absent board is noticed at once; a null dataset pointer
 * reads as a null value.
 */
#include "weighing/core/QuadroEstacao.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Dataset.h"

QVariant QuadroEstacao::ordemAtual(const QString& campo) const
{
    // Falls back per column: a station row whose column is null still takes that one value from
    // the board's order.
    const QVariant v = ordemEstacao(campo);
    return v.isNull() ? ordem(campo) : v;
}

QVariant QuadroEstacao::empresa() const
{
    const QVariant daLinha = linha(QStringLiteral("CODIGO_EMPRESA"));
    return daLinha.isNull() ? EmpresaAtual() : daLinha;
}

int QuadroEstacao::linhaDaOrdem(const Dataset* d, const QVariant& idOrdemProducao)
{
    // A closed dataset or an absent column leaves col negative, so the loop never runs and the
    // result is -1.
    const int col = d->isOpen() ? d->indexOf(QStringLiteral("ID_ORDEM_PRODUCAO")) : -1;
    for (int i = 0; col >= 0 && i < d->recordCount(); ++i)
        if (d->rows()[i].values[col].toDouble() == idOrdemProducao.toDouble())
            return i;
    return -1;
}

QuadroConsultas::QuadroConsultas(const Dataset& ordemEstacao, std::function<Quadro()> quadro, std::function<Dia()> dia)
    : ordemEstacao_(ordemEstacao), quadro_(std::move(quadro)), dia_(std::move(dia))
{
}

namespace
{
QVariant valor(const Dataset* d, const QString& campo)
{
    return d ? d->valorAtual(campo) : QVariant();
}
} // namespace

QVariant QuadroConsultas::linha(const QString& campo) const
{
    return valor(quadro_().linha, campo);
}

QVariant QuadroConsultas::ordem(const QString& campo) const
{
    return valor(quadro_().ordem, campo);
}

QVariant QuadroConsultas::parametro(const QString& campo) const
{
    return valor(quadro_().parametros, campo);
}

QVariant QuadroConsultas::ordemEstacao(const QString& campo) const
{
    return ordemEstacao_.valorAtual(campo);
}
