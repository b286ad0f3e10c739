/*
 * Sends message boxes, modal dialogs and beeps through one exchangeable presenter. warn, inform
 * and askYesNo fix the caption and buttons and end in showMessage, which packs its arguments into
 * a request for the presenter held by current(). That is a ScreenPresenter with real Qt boxes
 * until setDialogPresenter puts another in its place.
 */
#include "controls/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace orvi {
namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Real message boxes with Turkish buttons (the translations of Qt are loaded at start too, but
// the captions are set here so that they never depend on it).
class ScreenPresenter : public DialogPresenter {
public:
    MessageAnswer showMessage(const MessageRequest& r) override
    {
        // The program words line breaks as Windows did ("\r\n", sometimes "\n\r"); server texts
        // may contain "<", which must never be read as markup.
        QString text = r.text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n\r"), QLatin1String("\n"));
        // What is left is a lone "\r", which goes without leaving a break: "a\rb" becomes "ab",
        // while "a\r\nb" and "a\n\rb" have both become "a\nb" above.
        text.remove(QLatin1Char('\r'));
        QMessageBox box(qtIcon(r.icon), r.caption, text, QMessageBox::NoButton, r.owner);
        box.setTextFormat(Qt::PlainText);
        QPushButton* yes = nullptr;
        QPushButton* no = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
        switch (r.buttons) {
        case MessageButtons::Ok:
            ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
            // The escape button also stands for the Escape key and for closing the window, so
            // those answer Ok here, Cancel in an OkCancel box and No in a YesNo box.
            box.setEscapeButton(ok);
            break;
        case MessageButtons::OkCancel:
            ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
            cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
            box.setEscapeButton(cancel);
            break;
        case MessageButtons::YesNo:
            yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
            box.setEscapeButton(no);
            break;
        }
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        // Buttons that were not added are null, and clickedButton() can be null as well. Without
        // the second test, a null result in an Ok box would match yes and answer Yes.
        if (clicked == yes && yes) return MessageAnswer::Yes;
        if (clicked == no && no) return MessageAnswer::No;
        if (clicked == cancel && cancel) return MessageAnswer::Cancel;
        if (clicked == ok && ok) return MessageAnswer::Ok;
        // With no button to go by, the answer is the declining one.
        return r.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    }

    int execDialog(QDialog& dialog) override { return dialog.exec(); }

    void beep() override { QApplication::beep(); }
};

// The presenter is created on the first call, so it does not depend on the order in which static
// objects are initialised. It is returned by reference so that setDialogPresenter can swap it.
std::unique_ptr<DialogPresenter>& current()
{
    static std::unique_ptr<DialogPresenter> presenter = std::make_unique<ScreenPresenter>();
    return presenter;
}

} // namespace

DialogPresenter& dialogPresenter() { return *current(); }

std::unique_ptr<DialogPresenter> setDialogPresenter(std::unique_ptr<DialogPresenter> presenter)
{
    // After the swap the parameter owns the former presenter, which passes to the caller: keep it
    // to restore it later, or drop it and it is destroyed. The new one must not be null, because
    // dialogPresenter() dereferences it.
    std::swap(current(), presenter);
    return presenter;
}

MessageAnswer showMessage(const QString& caption, const QString& text, MessageIcon icon,
                          MessageButtons buttons, QWidget* owner)
{
    return dialogPresenter().showMessage({caption, text, icon, buttons, owner});
}

void warn(const QString& text, MessageIcon icon, QWidget* owner)
{
    showMessage(captionWarning, text, icon, MessageButtons::Ok, owner);
}

void inform(const QString& text, QWidget* owner)
{
    showMessage(captionInformation, text, MessageIcon::Information, MessageButtons::Ok, owner);
}

bool askYesNo(const QString& text, QWidget* owner, MessageIcon icon)
{
    // Only an explicit Yes gives true; Escape or closing the box counts as a no.
    return showMessage(captionWarning, text, icon, MessageButtons::YesNo, owner) == MessageAnswer::Yes;
}

int execDialog(QDialog& dialog) { return dialogPresenter().execDialog(dialog); }

void beep() { dialogPresenter().beep(); }

} // namespace orvi
