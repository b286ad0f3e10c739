#include "common/unhandled_errors.h"

#include "common/error.h"

#include <QtGlobal>

namespace orvi {
namespace {

// How often an exception raised while reporting an exception is reported in turn before the
// reporter is given up on.
constexpr int maxNestedReports = 4;

UnhandledErrorReporter& installedReporter()
{
    static UnhandledErrorReporter reporter;
    return reporter;
}

void writeToErrorOutput(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCritical("Unhandled exception %s: %s", qUtf8Printable(errorClassName(e)), e.what());
    } catch (...) {
        qCritical("Unhandled exception of unknown type");
    }
}

} // namespace

void setUnhandledErrorReporter(UnhandledErrorReporter reporter) { installedReporter() = std::move(reporter); }

void reportUnhandled(std::exception_ptr error)
{
    for (int round = 0; error; ++round) {
        const UnhandledErrorReporter reporter = installedReporter();  // it may replace itself
        if (!reporter || round == maxNestedReports) {
            writeToErrorOutput(error);
            return;
        }
        try {
            reporter(error);
            error = nullptr;
        } catch (const ExitRequested&) {
            throw;
        } catch (...) {
            error = std::current_exception();
        }
    }
}

} // namespace orvi
