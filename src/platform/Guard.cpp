#include "platform/Guard.h"

#include <QDebug>

namespace {
ExceptionHandler& installed()
{
    static ExceptionHandler h;
    return h;
}
bool inHandler = false;
} // namespace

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
