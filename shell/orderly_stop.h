#pragma once
// The program's way to end when a termination signal arrives (termination_signals.h): on the
// window's thread, as if the user had cancelled whatever was open and closed the main window.
//   - every dialog still to come is answered as cancelled (No, Cancel, rejected) without being
//     shown, and the modal dialogs on the screen are rejected, so that nothing waits for a person;
//   - rows being edited are not posted: what the user has not saved is not saved half-done;
//   - the main window is closed (it keeps its placement as always) and the event loop ends with
//     exit code 0; the caller then closes the datasets and the connections
//     (store::TORVI_DM::closeAll) and returns from main().
// A signal during the start-up ends the start-up the same way: its dialogs count as cancelled.

#include "shell/termination_signals.h"

#include <QObject>
#include <functional>

namespace orvi::shell {

class OrderlyStop : public QObject {
    Q_OBJECT
public:
    // `closeWindows` closes the program's windows (the main window); it runs on the window's
    // thread after the dialogs have been rejected.
    explicit OrderlyStop(std::function<void()> closeWindows, QObject* parent = nullptr);

    bool requested() const { return signals_.received() != 0; }
    int signalNumber() const { return signals_.received(); }

private:
    void stop();

    TerminationSignals signals_;
    std::function<void()> closeWindows_;
};

} // namespace orvi::shell
