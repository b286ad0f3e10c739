#pragma once
// Long work (a file digest, a report over many rows) runs on a thread of its own while the window
// stays responsive; a Turkish progress dialog shows how far it has come and can cancel it.

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace orvi {

// Shared by the work (on its thread) and the dialog (on the user-interface thread).
class WorkProgress {
public:
    // The work tells how far it has come (in any unit; bytes for a file). Returns false once the
    // user has cancelled: the work should then stop and return.
    bool report(qint64 done, qint64 total) noexcept
    {
        done_.store(done, std::memory_order_relaxed);
        total_.store(total, std::memory_order_relaxed);
        return !cancelled();
    }
    bool cancelled() const noexcept { return cancelled_.load(std::memory_order_acquire); }
    void cancel() noexcept { cancelled_.store(true, std::memory_order_release); }
    qint64 done() const noexcept { return done_.load(std::memory_order_relaxed); }
    qint64 total() const noexcept { return total_.load(std::memory_order_relaxed); }

private:
    std::atomic<qint64> done_{0};
    std::atomic<qint64> total_{0};
    std::atomic<bool> cancelled_{false};
};

struct WorkTexts {
    QString caption;  // the dialog's title
    QString label;    // what is being done, above the progress bar
};

// Runs `work` on a worker thread and waits for it while the calling (user-interface) thread keeps
// processing events: the window repaints and timers fire. Work that ends within a moment shows no
// dialog (user input waits meanwhile, as it would behind a dialog); longer work brings up the
// modal dialog `frmWorkProgress` (through execDialog) with a progress bar and "İptal".
// Returns true when the work ran to its end, false when the user cancelled; a cancelled run's work
// has stopped by the time this returns. An exception the work throws is thrown here again (not
// after a cancel). The work must not touch widgets or the data module: it has only this thread.
bool runWithProgress(const WorkTexts& texts, const std::function<void(WorkProgress&)>& work,
                     QWidget* owner = nullptr);

} // namespace orvi
