#pragma once
// The client library catches SIGINT and SIGTERM itself once a connection is open: a thread of
// its own then shuts every connection down while the program is still using them, which ends
// in a crash inside the library. The program stops in its own way on those signals (on its
// window's thread, connections closed by their owners), so the library is told to refuse a
// shutdown that a signal asks for. A shutdown at the end of the process is not affected.

namespace fb {

// Registers the refusal with the client library (once; later calls do nothing). Throws
// EIBClientError when the library cannot be loaded or refuses the registration.
void refuseShutdownOnSignals();

} // namespace fb
