#pragma once
// The demo's data files run their statements through one query: each call sets the statement, binds its values as
// :V1, :V2, ... and runs it.
#include "platform/Query.h"

#include <QVariantList>

inline auto executorDemo(Query& q)
{
    return [&q](const QString& sql, const QVariantList& valores = {}) {
        q.sql(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.bind(QStringLiteral("V%1").arg(i + 1), valores[i]);
        q.exec();
    };
}
