/*
 * Reads the time from the local computer, unless a replacement function is set, or from the
 * database server by query.
 */
#include "platform/Clock.h"

#include "platform/Database.h"
#include "platform/Dialect.h"
#include "platform/Query.h"

namespace
{
std::function<QDateTime()>& override()
{
    static std::function<QDateTime()> f;
    return f;
}
} // namespace

QDateTime relogioLocal()
{
    // An empty std::function tests false, so the system clock answers.
    return override() ? override()() : QDateTime::currentDateTime();
}

void setRelogioLocalParaTeste(std::function<QDateTime()> clock)
{
    override() = std::move(clock);
}

QDateTime relogioServidor(Database& db)
{
    Query q(db, db.dialect().serverClockSql());
    return Dialect::toDateTime(q.scalar());
}
