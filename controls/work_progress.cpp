#include "controls/work_progress.h"

#include "controls/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

namespace orvi {
namespace {

// Work that ends within this time shows no dialog at all (no flash for a small file).
constexpr int kDialogDelayMs = 200;
// How often the dialog shows the work's progress.
constexpr int kProgressRefreshMs = 50;
// Steps of the progress bar.
constexpr int kBarSteps = 1000;

// Before the dialog is up nothing is modal: a request to close a window (the main window, a
// wizard around the action that started the work) is refused then, since that action is still in
// the middle of its steps. Key presses and clicks wait for the dialog or the end of the work.
class CloseRequestsHeldBack : public QObject {
public:
    CloseRequestsHeldBack() { qApp->installEventFilter(this); }
    ~CloseRequestsHeldBack() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !event->spontaneous())
            return false;
        event->ignore();
        return true;
    }
};

class WorkProgressDialog : public QDialog {
public:
    WorkProgressDialog(const WorkTexts& texts, WorkProgress& progress, QWidget* owner)
        : QDialog(owner), progress_(progress)
    {
        setObjectName(QStringLiteral("frmWorkProgress"));
        setWindowTitle(texts.caption);
        setMinimumWidth(420);

        label_ = new QLabel(texts.label, this);
        label_->setObjectName(QStringLiteral("LabelWork"));
        label_->setWordWrap(true);
        label_->setTextFormat(Qt::PlainText);
        bar_ = new QProgressBar(this);
        bar_->setObjectName(QStringLiteral("ProgressBarWork"));
        bar_->setRange(0, kBarSteps);
        bar_->setValue(0);
        cancel_ = new QPushButton(QStringLiteral("İptal"), this);
        cancel_->setObjectName(QStringLiteral("btnIptal"));
        connect(cancel_, &QPushButton::clicked, this, &WorkProgressDialog::cancelWork);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(cancel_);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label_);
        layout->addWidget(bar_);
        layout->addLayout(buttons);

        refresh_.setInterval(kProgressRefreshMs);
        connect(&refresh_, &QTimer::timeout, this, &WorkProgressDialog::showProgress);
        refresh_.start();
    }

    // The work has stopped: the dialog closes, accepted unless it was cancelled.
    void workEnded()
    {
        ended_ = true;
        refresh_.stop();
        showProgress();
        done(progress_.cancelled() ? Rejected : Accepted);
    }

    // Escape and the window's close button cancel as "İptal" does; the dialog stays until the
    // work has stopped.
    void reject() override { cancelWork(); }

protected:
    // Shown (again) after the work has ended, as a test's script may do: it closes at once.
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (ended_)
            QTimer::singleShot(0, this, [this] { done(progress_.cancelled() ? Rejected : Accepted); });
    }

private:
    void cancelWork()
    {
        if (ended_) {
            QDialog::reject();
            return;
        }
        progress_.cancel();
        cancel_->setEnabled(false);
        label_->setText(QStringLiteral("İptal ediliyor..."));
    }

    void showProgress()
    {
        const qint64 total = progress_.total();
        const qint64 done = progress_.done();
        bar_->setValue(total > 0 ? int(std::min(done, total) * kBarSteps / total) : 0);
    }

    WorkProgress& progress_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer refresh_;
    bool ended_ = false;
};

} // namespace

bool runWithProgress(const WorkTexts& texts, const std::function<void(WorkProgress&)>& work, QWidget* owner)
{
    WorkProgress progress;
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    thread->setObjectName(QStringLiteral("WorkProgress"));

    WorkProgressDialog dialog(texts, progress, owner);
    QEventLoop firstMoments;
    bool ended = false;
    // Queued to this thread: delivered by whichever event loop runs when the work ends.
    QObject::connect(thread.get(), &QThread::finished, &dialog, [&] {
        ended = true;
        firstMoments.quit();
        dialog.workEnded();
    });
    // Whatever happens here (a dialog that closed early, an exception), the work stops before the
    // variables it uses go away.
    const auto join = qScopeGuard([&] {
        if (!thread->isFinished())
            progress.cancel();
        thread->wait();
    });
    thread->start();

    {
        const CloseRequestsHeldBack holdCloseRequests;
        QTimer dialogDelay;
        dialogDelay.setSingleShot(true);
        QObject::connect(&dialogDelay, &QTimer::timeout, &firstMoments, &QEventLoop::quit);
        dialogDelay.start(kDialogDelayMs);
        firstMoments.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!ended)
        execDialog(dialog);
    if (!ended)
        progress.cancel();  // the dialog was closed before the work ended
    thread->wait();

    if (progress.cancelled())
        return false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

} // namespace orvi
