#pragma once
// Exceptions never cross the event loop: every slot body runs inside guarded(), which swallows the silent abort
// and hands anything else to the application's exception handler (installed by DBSync).
#include "platform/Errors.h"

#include <functional>

using ExceptionHandler = std::function<void(const std::exception&)>;

void setExceptionHandler(ExceptionHandler handler);
// Shows the error through the installed handler (or logs it when none is installed yet).
void handleException(const std::exception& e);

template <class F> void guarded(F&& body) noexcept
{
    try {
        body();
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        handleException(e);
    } catch (...) {
        handleException(Erro(QStringLiteral("Erro desconhecido")));
    }
}
