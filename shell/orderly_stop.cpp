#include "shell/orderly_stop.h"

#include "common/process_exit.h"
#include "controls/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace orvi::shell {
namespace {

// Answers every message box as cancelled and rejects every dialog, showing nothing.
class DecliningPresenter : public DialogPresenter {
public:
    MessageAnswer showMessage(const MessageRequest& request) override
    {
        switch (request.buttons) {
        case MessageButtons::YesNo: return MessageAnswer::No;
        case MessageButtons::OkCancel: return MessageAnswer::Cancel;
        case MessageButtons::Ok: break;
        }
        return MessageAnswer::Ok;
    }
    int execDialog(QDialog&) override { return QDialog::Rejected; }
    void beep() override {}
};

void rejectModalDialogs()
{
    // A rejected dialog's caller goes on as after a cancel and may open another one, which the
    // declining presenter answers; a dialog shown without the presenter is rejected here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
}

} // namespace

OrderlyStop::OrderlyStop(QObject* parent) : QObject(parent)
{
    connect(&signals_, &TerminationSignals::stopRequested, this, [this](int) { stop(); });
}

void OrderlyStop::startupOver(std::function<void()> closeWindows)
{
    signals_.poll();
    closeWindows_ = std::move(closeWindows);
    running_ = true;
}

void OrderlyStop::stop()
{
    if (!running_) {
        if (closeConnections_)
            closeConnections_();
        exitProcess(ExitCode::StoppedBySignal);
    }
    setDialogPresenter(std::make_unique<DecliningPresenter>());
    rejectModalDialogs();
    // Once the dialogs' own loops have returned to the main loop.
    QTimer::singleShot(0, this, [this] {
        rejectModalDialogs();
        if (closeWindows_)
            closeWindows_();
        QCoreApplication::exit(0);
    });
}

} // namespace orvi::shell
