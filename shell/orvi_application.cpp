#include "shell/orvi_application.h"

#include "common/process_exit.h"
#include "shell/exception_handler.h"

#include <QtGlobal>

namespace orvi::shell {
namespace {

// How often an exception raised while handling an exception is handled in turn before the
// handler gives up on it (a handler that fails every time would otherwise never return).
constexpr int maxNestedReports = 4;

void writeToErrorOutput(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCritical("Unhandled exception %s: %s", qUtf8Printable(exceptionClassName(e)), e.what());
    } catch (...) {
        qCritical("Unhandled exception of unknown type");
    }
}

} // namespace

OrviApplication::OrviApplication(int& argc, char** argv) : QApplication(argc, argv) {}

OrviApplication::~OrviApplication() = default;

void OrviApplication::setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }

void OrviApplication::reportException(std::exception_ptr error)
{
    auto* app = qobject_cast<OrviApplication*>(QCoreApplication::instance());
    for (int round = 0; error; ++round) {
        if (!app || !app->handler_ || round == maxNestedReports) {
            writeToErrorOutput(error);
            return;
        }
        try {
            app->handler_(error);
            error = nullptr;
        } catch (const orvi::ExitRequested&) {
            throw;
        } catch (...) {
            error = std::current_exception();
        }
    }
}

bool OrviApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const orvi::ExitRequested&) {
        throw;
    } catch (...) {
        reportException(std::current_exception());
    }
    return false;
}

} // namespace orvi::shell
