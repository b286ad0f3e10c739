#pragma once
// The program's way to end when a termination signal arrives (termination_signals.h), on the
// window's thread:
//   - during the start-up (until startupOver()): whatever dialog or question of the start-up is
//     open, the connections are closed (startupCleanup) and the process ends at once with exit
//     code 0. Nothing the user typed waits to be saved then, and the main window has not been
//     shown, so there is nothing else to end in order; answering the start-up's questions as
//     cancelled instead would take the start-up's exits for a declined question (513, 125445...).
//   - once the program runs: as if the user had cancelled whatever was open and closed the main
//     window:
//       - every dialog still to come is answered as cancelled (No, Cancel, rejected) without
//         being shown, and the modal dialogs on the screen are rejected, so that nothing waits
//         for a person;
//       - rows being edited are not posted: what the user has not saved is not saved half-done;
//       - the main window is closed (it keeps its placement as always) and the event loop ends
//         with exit code 0; the caller then closes the datasets and the connections
//         (store::TORVI_DM::closeAll) and returns from main().

#include "shell/termination_signals.h"

#include <QObject>
#include <functional>

namespace orvi::shell {

class OrderlyStop : public QObject {
    Q_OBJECT
public:
    // Installs the handlers (the start-up begins).
    explicit OrderlyStop(QObject* parent = nullptr);

    // What a signal during the start-up closes before the process ends (the data module's
    // connections, once they exist).
    void startupCleanup(std::function<void()> closeConnections) { closeConnections_ = std::move(closeConnections); }

    // The start-up is over: from now on a signal stops the running program. `closeWindows`
    // closes the program's windows (the main window); it runs on the window's thread after the
    // dialogs have been rejected. A signal that came while the start-up was busy and has not been
    // taken yet ends the process here, as during the start-up.
    void startupOver(std::function<void()> closeWindows);

private:
    void stop();

    TerminationSignals signals_;
    bool running_ = false;
    std::function<void()> closeConnections_;
    std::function<void()> closeWindows_;
};

} // namespace orvi::shell
