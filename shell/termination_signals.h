#pragma once
// SIGTERM (log-out, shut-down, kill), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal
// went away) end the program in order, on its window's thread: the signal handler only writes
// the signal's number into a pipe, and a socket notifier on the window's thread reads it and
// starts the stop there (the self-pipe way; nothing else is safe inside a signal handler).
//
// The client library would otherwise take SIGINT and SIGTERM for itself and shut every
// connection down from a thread of its own while the program is still using them; it is told to
// refuse that (fb/signal_shutdown.h), and its own handler, where it runs at all, changes nothing.

#include <QObject>

class QSocketNotifier;

namespace orvi::shell {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one instance at a time. The previous handlers come back when it goes.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // The first signal received (0: none yet).
    int received() const { return received_; }

signals:
    // Once, for the first signal; later ones are taken and ignored (the stop is under way).
    void stopRequested(int signal);

private:
    void readPipe();

    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
};

} // namespace orvi::shell
