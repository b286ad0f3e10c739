#pragma once

class QWidget;

namespace orvi::store { struct Session; }

namespace orvi::admin {

// Asks for a restart when one is required; Yes ends the process at once (exit code 0), No
// leaves the flag set so that the question comes again at the next call.
void RestartRequiredProc(const store::Session& session, QWidget* owner);

} // namespace orvi::admin
