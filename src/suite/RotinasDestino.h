#pragma once
// Substitutes of the suite's routines behind the destination-market checks. They run inside the caller's
// transaction on the given component.
#include "platform/Database.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Suite
{
// desclassifica_destino_abate: the abbreviations of the order's destinations for which the slaughter lot is
// disqualified, joined by ", "; empty when none (or when either id is null).
QString desclassificaDestinoAbate(Database& db, const QVariant& idLoteAbate, const QVariant& idOrdemProducao);
// HORAS(DIFERENCA_DATA_HORA(a, b)): whole hours from a to b, truncated toward zero; 0 when either is invalid.
qlonglong horasEntre(const QDateTime& a, const QDateTime& b);
// The destinations of an order (parameter :ID_ORDEM_PRODUCAO), as a subquery with columns ID_DESTINO_ABATE and
// ORDEM_DESTINO (0 for the sales orders' destinations, 1 for the domestic ones): the sales orders' destinations
// of the order's production-table items, and every domestic destination when an item has no sales order.
QString sqlDestinosOrdem();
} // namespace Suite
