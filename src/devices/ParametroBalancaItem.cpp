#include "devices/ParametroBalancaItem.h"

#include "platform/Query.h"

#include <cmath>

namespace pkg_parametro_balanca_item
{

void setar_porta_serial_balanca(Database& db, const QVariant& idParametroBalancaItem, const QString& porta)
{
    Query(db, QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = :P_PORTA WHERE "
                             "ID_PARAMETRO_BALANCA_ITEM = :P_ID_PARAMETRO_BALANCA_ITEM"))
        .bind(QStringLiteral("P_PORTA"), porta)
        .bind(QStringLiteral("P_ID_PARAMETRO_BALANCA_ITEM"), qlonglong(std::llround(idParametroBalancaItem.toDouble())))
        .exec();
}

} // namespace pkg_parametro_balanca_item
