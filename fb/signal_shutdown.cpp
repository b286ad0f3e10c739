#include "fb/signal_shutdown.h"

#include "fb/client_library.h"
#include "fb/errors.h"

#include <ibase.h>

#include <mutex>

namespace fb {
namespace {

using ShutdownCallbackRegistration = ISC_STATUS (*)(ISC_STATUS*, FB_SHUTDOWN_CALLBACK, const int, void*);

// Asked before the library shuts down: a non-zero answer refuses. Only a shutdown the library
// starts on a signal is refused.
int refuseOnSignal(const int reason, const int, void*)
{
    return reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

void refuseShutdownOnSignals()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        auto reg = reinterpret_cast<ShutdownCallbackRegistration>(clientLibrarySymbol("fb_shutdown_callback"));
        if (!reg)
            throw EIBClientError(QStringLiteral("%1 does not offer fb_shutdown_callback").arg(clientLibraryFileName()));
        ISC_STATUS_ARRAY status{};
        if (reg(status, refuseOnSignal, fb_shut_confirmation, nullptr) != 0)
            throw EIBClientError(QStringLiteral("The client library refused the shutdown callback"));
    });
}

} // namespace fb
