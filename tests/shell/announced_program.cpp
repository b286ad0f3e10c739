// Test helper: the program itself (orvi::shell::runProgram) with the program folder given as
// first argument, on the platform the test chose (offscreen). Each message box and modal dialog
// is announced on standard output before it is shown, one line each:
//   "message <first line of the text>"  or  "dialog <object name>"
// followed by "showing" when it is then shown for real (its own event loop runs, a person could
// answer it). Those before the first whose line starts with the second argument are answered
// without being shown: a message with OK or No, a dialog as cancelled (rejected); from that one
// on, all are shown. Without a second argument every one is answered so, and none is shown.
#include "common/program_folder.h"
#include "controls/dialogs.h"
#include "shell/program.h"

#include <QDialog>

#include <iostream>
#include <memory>

namespace {

class AnnouncingPresenter : public orvi::DialogPresenter {
public:
    AnnouncingPresenter(QString target, std::unique_ptr<orvi::DialogPresenter> screen)
        : target_(std::move(target)), screen_(std::move(screen))
    {
    }

    orvi::MessageAnswer showMessage(const orvi::MessageRequest& r) override
    {
        if (!announce(QStringLiteral("message ") + r.text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'))))
            return r.buttons == orvi::MessageButtons::YesNo ? orvi::MessageAnswer::No : orvi::MessageAnswer::Ok;
        return screen_->showMessage(r);
    }
    int execDialog(QDialog& dialog) override
    {
        if (!announce(QStringLiteral("dialog ") + dialog.objectName()))
            return QDialog::Rejected;
        return screen_->execDialog(dialog);
    }
    void beep() override {}

private:
    // Writes the line; true when the request is to be shown.
    bool announce(const QString& line)
    {
        std::cout << line.toStdString() << std::endl;
        showing_ = showing_ || (!target_.isEmpty() && line.startsWith(target_));
        if (showing_)
            std::cout << "showing" << std::endl;
        return showing_;
    }

    QString target_;
    bool showing_ = false;
    std::unique_ptr<orvi::DialogPresenter> screen_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: announced_program <program folder> [first request to show]" << std::endl;
        return 2;
    }
    orvi::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    const QString target = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    std::unique_ptr<orvi::DialogPresenter> screen = orvi::setDialogPresenter(nullptr);
    orvi::setDialogPresenter(std::make_unique<AnnouncingPresenter>(target, std::move(screen)));
    int programArgc = 1;
    return orvi::shell::runProgram(programArgc, argv);
}
