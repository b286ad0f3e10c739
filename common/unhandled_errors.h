#pragma once
// Where an exception ends that no code on its way caught: at the boundary where Qt called into
// the program (a slot, an event handler, a timer). Qt documents an exception that leaves a slot
// or an event handler as undefined behaviour, so every such boundary stops it with guarded() or
// reportingErrors() and hands it to the reporter that the program installs (the application-wide
// exception handler, shell/exception_handler.h).
//
// orvi::ExitRequested (tests' stand-in for the process ending) is never reported: it passes on.

#include "common/process_exit.h"

#include <concepts>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace orvi {

using UnhandledErrorReporter = std::function<void(std::exception_ptr)>;

// Installs the reporter; an empty one removes it (errors then go to the error output, and the
// program goes on).
void setUnhandledErrorReporter(UnhandledErrorReporter reporter);

// Hands an error to the reporter. An exception the reporter raises itself is reported in turn, a
// few times at most (a reporter that fails every time would otherwise never return).
// ExitRequested from the reporter is thrown on.
void reportUnhandled(std::exception_ptr error);

// Runs f now; what it throws is reported instead of leaving (event handlers use it).
template <typename F>
void reportingErrors(F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (const ExitRequested&) {
        throw;
    } catch (...) {
        reportUnhandled(std::current_exception());
    }
}

// A callable that runs f with the signal's arguments and reports what f throws: what connect()
// is given in place of a slot that may throw. It takes as many of the signal's arguments as f
// does, as a plain lambda would.
template <typename F>
class Guarded {
public:
    explicit Guarded(F f) : f_(std::move(f)) {}

    template <typename... Args>
        requires std::invocable<F&, Args...>
    void operator()(Args&&... args)
    {
        reportingErrors([&] { std::invoke(f_, std::forward<Args>(args)...); });
    }

private:
    F f_;
};

template <typename F>
Guarded<std::decay_t<F>> guarded(F&& f)
{
    return Guarded<std::decay_t<F>>(std::forward<F>(f));
}

} // namespace orvi
