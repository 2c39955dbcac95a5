#pragma once
// Substitute of the suite's routine that stores a scale item's serial port; runs inside the caller's
// transaction on the given component.
#include <QString>
#include <QVariant>

class Database;

namespace pkg_parametro_balanca_item
{
void setar_porta_serial_balanca(Database& db, const QVariant& idParametroBalancaItem, const QString& porta);
}
