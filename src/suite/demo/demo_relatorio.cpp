// The closed orders of the demo day carry species and carcass quality, so their weighing report shows every
// group and subtotal.
#include "suite/Demo.h"

#include "platform/Dialect.h"
#include "platform/Errors.h"

#include <QSqlError>
#include <QSqlQuery>

void demoRelatorio(DemoContext& ctx)
{
    const QString sql = QStringLiteral(
        "UPDATE VALTA_PEC.PESAGEM_DESOSSA SET ID_ESPECIE_GADO = 1, ID_QUALIDADE_CARCACA = 1 + NUMERO % 3 "
        "WHERE ID_ORDEM_PRODUCAO IN (SELECT ID_ORDEM_PRODUCAO FROM VALTA_PCP.ORDEM_PRODUCAO WHERE SITUACAO = 'A' "
        "AND DATA = ?)");
    const QDate dia = ctx.hoje.isValid() ? ctx.hoje.date() : QDate::currentDate();
    QSqlQuery q(ctx.db);
    q.prepare(sql);
    q.addBindValue(Dialect::bindForm(QDateTime(dia, QTime(0, 0))));
    if (!q.exec())
        throw ErroBanco(q.lastError().text(), sql, {});
}
