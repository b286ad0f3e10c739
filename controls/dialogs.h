#pragma once
// Every message box and modal dialog of the program goes through here, so that tests can answer
// them from a script (caption, text and answer checked in order) instead of a person.

#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace orvi {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString caption;
    QString text;     // line breaks as "\r\n", exactly as the program words them
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QWidget* owner = nullptr;
};

// The active way of showing dialogs. The program uses the on-screen one; tests install their own.
class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    virtual MessageAnswer showMessage(const MessageRequest& request) = 0;
    // Shows a dialog modally and returns its result code (QDialog::Accepted / Rejected / done(n)).
    virtual int execDialog(QDialog& dialog) = 0;
    virtual void beep() = 0;
};

DialogPresenter& dialogPresenter();
// Installs another presenter (tests); the previous one is returned so it can be put back.
std::unique_ptr<DialogPresenter> setDialogPresenter(std::unique_ptr<DialogPresenter> presenter);

// The program's usual boxes: "Dikkat" for warnings, errors and questions, "Bilgi" for information.
inline const QString captionWarning = QStringLiteral("Dikkat");
inline const QString captionInformation = QStringLiteral("Bilgi");

MessageAnswer showMessage(const QString& caption, const QString& text, MessageIcon icon = MessageIcon::None,
                          MessageButtons buttons = MessageButtons::Ok, QWidget* owner = nullptr);
// "Dikkat", OK.
void warn(const QString& text, MessageIcon icon = MessageIcon::None, QWidget* owner = nullptr);
// "Bilgi", OK, information icon.
void inform(const QString& text, QWidget* owner = nullptr);
// "Dikkat", Yes/No; true for Yes.
bool askYesNo(const QString& text, QWidget* owner = nullptr, MessageIcon icon = MessageIcon::Question);
int execDialog(QDialog& dialog);
void beep();

} // namespace orvi
