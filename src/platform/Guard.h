#pragma once
// Exceptions never cross the event loop: every slot body runs inside guarded(), which swallows the silent abort
// and hands anything else to the application's exception handler (installed by DBSync).
#include "platform/Errors.h"

#include <functional>

using ExceptionHandler = std::function<void(const std::exception&)>;

void setExceptionHandler(ExceptionHandler handler);
// Shows the error through the installed handler (or logs it when none is installed yet).
void handleException(const std::exception& e);

// Slot bodies of the module on the UI thread's stack (nested event loops inside them included).
int guardedDepth();
// Runs `f` once the outermost guarded body has returned, or now when none is running. One pending call at most.
void afterOutermostGuarded(std::function<void()> f);

namespace detail
{
struct GuardedScope {
    GuardedScope();
    ~GuardedScope();
    GuardedScope(const GuardedScope&) = delete;
    GuardedScope& operator=(const GuardedScope&) = delete;
};
} // namespace detail

template <class F> void guarded(F&& body) noexcept
{
    const detail::GuardedScope scope;
    try {
        body();
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        handleException(e);
    } catch (...) {
        handleException(Erro(QStringLiteral("Erro desconhecido")));
    }
}
