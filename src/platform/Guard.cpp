/*
 * Keeps exceptions inside slot bodies and lets work wait until they have unwound. Each
 * GuardedScope raises a per-thread depth and lowers it on exit; the exit that reaches zero runs
 * the deferred call. Errors go to one installed handler, or to the log.
 */
#include "platform/Guard.h"

#include <QDebug>
#include <utility>

namespace
{
ExceptionHandler& installed()
{
    static ExceptionHandler h;
    return h;
}
bool inHandler = false;
thread_local int depth = 0;
std::function<void()>& pending()
{
    static std::function<void()> f;
    return f;
}
} // namespace

int guardedDepth()
{
    return depth;
}

void afterOutermostGuarded(std::function<void()> f)
{
    if (depth == 0) {
        f();
        return;
    }
    // A later call replaces one still waiting.
    pending() = std::move(f);
}

detail::GuardedScope::GuardedScope()
{
    ++depth;
}

detail::GuardedScope::~GuardedScope()
{
    if (--depth != 0 || !pending())
        return;
    // The slot is emptied before the call runs, so `f` can defer another without it being erased
    // afterwards. The depth is already zero here, so a guarded body inside `f` counts as
    // outermost.
    const std::function<void()> f = std::exchange(pending(), {});
    try {
        f();
    } catch (...) {
        qWarning("Error in a call deferred to the end of a handler");
    }
}

void setExceptionHandler(ExceptionHandler handler)
{
    installed() = std::move(handler);
}

void handleException(const std::exception& e)
{
    // An error raised while the handler itself runs is logged instead of recursing into another window.
    if (!installed() || inHandler) {
        qWarning().noquote() << "Unhandled error:" << QString::fromUtf8(e.what());
        return;
    }
    inHandler = true;
    try {
        installed()(e);
    } catch (const std::exception& inner) {
        qWarning().noquote() << "Error while presenting an error:" << QString::fromUtf8(inner.what())
                             << "original:" << QString::fromUtf8(e.what());
    } catch (...) {
        qWarning().noquote() << "Error while presenting an error; original:" << QString::fromUtf8(e.what());
    }
    inHandler = false;
}
