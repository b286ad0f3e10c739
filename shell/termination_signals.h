#pragma once
// SIGTERM (log-out, shut-down, kill), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal
// went away) end the program in order, on its window's thread: the signal handler only writes
// the signal's number into a pipe, and a socket notifier on the window's thread reads it and
// starts the stop there (the self-pipe way; nothing else is safe inside a signal handler).
//
// The handlers are installed before anything loads the database client library: once loaded
// and connected, the library installs handlers of its own for SIGINT and SIGTERM, which call the
// handlers found before them, and would otherwise take the signal for itself and shut every
// connection down from a thread of its own while the program is still using them. It is told to
// refuse that (fb/signal_shutdown.h), and its own handler, where it runs at all, changes nothing.

#include <QObject>

class QSocketNotifier;

namespace orvi::shell {

// Installs the handlers and their pipe at once, without the notifier, which needs the
// application object: the first thing main() does. A signal received before a TerminationSignals
// exists waits in the pipe and is reported by it. Later calls do nothing.
void catchTerminationSignals();

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers (unless catchTerminationSignals did), then tells the client library
    // to refuse a shutdown on signals; one instance at a time. The handlers found before come
    // back when it goes.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // The first signal received (0: none yet).
    int received() const { return received_; }
    // Reads a signal that waits in the pipe now, without waiting for the event loop to look
    // (stopRequested is emitted from here then).
    void poll() { readPipe(); }

signals:
    // Once, for the first signal; later ones are taken and ignored (the stop is under way).
    void stopRequested(int signal);

private:
    void readPipe();

    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
};

} // namespace orvi::shell
