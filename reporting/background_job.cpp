/*
 * Runs a job on a worker thread and keeps the caller waiting in a local event loop until the
 * thread has ended. The wait has two stages: a short quiet one without a dialog, then, if the job
 * still runs, one with a progress dialog refreshed by a timer. The worker and the dialog share one
 * JobProgress, through which the label is worded and a cancel is passed on. Cancelling only asks
 * the job to stop, and the function still waits for it.
 */
#include "reporting/background_job.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <exception>

namespace orvi::reporting {
namespace {

// A job that is done within this does not show a dialog.
constexpr int quietMilliseconds = 400;

} // namespace

bool runInBackground(QWidget* owner, const QString& caption, const std::function<QString(const JobProgress&)>& label,
                     const std::function<void(JobProgress&)>& job)
{
    JobProgress progress;
    std::exception_ptr error;
    // The lambda refers to locals of this function, which holds because thread->wait() runs before
    // they go out of scope.
    QThread* thread = QThread::create([&] {
        try {
            job(progress);
        } catch (...) {
            // An exception leaving the thread's function would end the program, so it is kept and
            // thrown again on the calling thread.
            error = std::current_exception();
        }
    });
    QEventLoop loop;
    // Emitted on the worker: the quit arrives as an event, inside whichever wait is running.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();

    QTimer::singleShot(quietMilliseconds, &loop, &QEventLoop::quit);
    // No modal dialog shields the window yet, so user input is held back in the queue during the
    // quiet stage.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!thread->isFinished()) {
        QProgressDialog dialog(label(progress), QStringLiteral("İptal"), 0, 0, owner);
        dialog.setObjectName(progressDialogName);
        dialog.setWindowTitle(caption);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMinimumDuration(0);
        // Reaching the maximum must neither reset nor close the dialog, since the job may still
        // have work to finish.
        dialog.setAutoReset(false);
        dialog.setAutoClose(false);
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&progress, &dialog] {
            progress.cancel();
            dialog.setLabelText(QStringLiteral("İptal ediliyor..."));
        });
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
            if (dialog.wasCanceled() && !progress.cancelled()) {   // Escape, or closed by its title bar
                progress.cancel();
                dialog.setLabelText(QStringLiteral("İptal ediliyor..."));
            }
            // Once cancelled, the label keeps its cancelling text instead of going back to
            // progress.
            if (progress.cancelled())
                return;
            dialog.setLabelText(label(progress));
            const int total = progress.total();
            // A total of 0 gives the range 0 to 0, which Qt shows as a busy bar.
            dialog.setMaximum(total);
            if (total > 0)
                dialog.setValue(std::min(progress.done(), total));
        });
        tick.start(100);
        dialog.show();
        if (!thread->isFinished())
            loop.exec();
        tick.stop();
    }
    // error is read only after this, when the worker can no longer write it. A stored exception
    // goes before the cancelled result.
    thread->wait();
    delete thread;
    if (error)
        std::rethrow_exception(error);
    return !progress.cancelled();
}

} // namespace orvi::reporting
