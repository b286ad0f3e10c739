#include "shell/orvi_application.h"

#include "common/process_exit.h"
#include "common/unhandled_errors.h"

namespace orvi::shell {

OrviApplication::OrviApplication(int& argc, char** argv) : QApplication(argc, argv) {}

OrviApplication::~OrviApplication() = default;

bool OrviApplication::notify(QObject* receiver, QEvent* event)
{
    // The last resort: slots and event handlers report their own errors (guarded(),
    // reportingErrors()). An exception that arrives here has left one of them anyway; it is
    // reported rather than let into Qt's event loop, which cannot unwind it.
    try {
        return QApplication::notify(receiver, event);
    } catch (const orvi::ExitRequested&) {
        throw;
    } catch (...) {
        reportUnhandled(std::current_exception());
    }
    return false;
}

} // namespace orvi::shell
