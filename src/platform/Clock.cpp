#include "platform/Clock.h"

namespace {
std::function<QDateTime()>& override()
{
    static std::function<QDateTime()> f;
    return f;
}
} // namespace

QDateTime relogioLocal()
{
    return override() ? override()() : QDateTime::currentDateTime();
}

void setRelogioLocalParaTeste(std::function<QDateTime()> clock)
{
    override() = std::move(clock);
}
