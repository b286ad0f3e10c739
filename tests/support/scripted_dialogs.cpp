/*
 * Plays the user for message boxes and modal dialogs. Steps queued by message() and dialog() are
 * taken front first by a presenter that stays installed for the object's lifetime. A request of
 * the wrong kind, or one that meets an empty queue, fails the test and uses up no step; steps left
 * over at destruction fail it too.
 */
#include "tests/support/scripted_dialogs.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace orvi::test {

class ScriptedDialogs::Presenter : public DialogPresenter {
public:
    explicit Presenter(ScriptedDialogs& owner) : owner_(owner) {}

    MessageAnswer showMessage(const MessageRequest& r) override
    {
        // Logged before it is matched, so that an unexpected request shows in the log as well.
        owner_.log_ << QStringLiteral("message %1: %2").arg(r.caption, r.text);
        if (owner_.steps_.empty() || owner_.steps_.front().isDialog) {
            ADD_FAILURE() << "unexpected message box \"" << r.caption.toStdString() << "\": "
                          << r.text.toStdString();
            // A refusing answer lets the program run on to the end of the test after the failure
            // is recorded.
            return r.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
        }
        Step step = std::move(owner_.steps_.front());
        owner_.steps_.pop_front();
        EXPECT_EQ(r.caption.toStdString(), step.captionOrName.toStdString());
        EXPECT_EQ(r.text.toStdString(), step.text.toStdString());
        return step.answer;
    }

    int execDialog(QDialog& dialog) override
    {
        owner_.log_ << QStringLiteral("dialog %1").arg(dialog.objectName());
        if (owner_.steps_.empty() || !owner_.steps_.front().isDialog) {
            ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
            return QDialog::Rejected;
        }
        // Taken off the queue before its handler runs: a message box raised while the dialog is
        // open must meet the next step, not this one.
        Step step = std::move(owner_.steps_.front());
        owner_.steps_.pop_front();
        EXPECT_EQ(dialog.objectName().toStdString(), step.captionOrName.toStdString());
        dialog.show();  // shown (offscreen) so that focus and visibility behave as for a person
        const int result = step.handle(dialog);
        dialog.hide();
        return result;
    }

    void beep() override
    {
        owner_.log_ << QStringLiteral("beep");
        ++owner_.beeps_;
    }

private:
    ScriptedDialogs& owner_;
};

ScriptedDialogs::ScriptedDialogs()
{
    previous_ = setDialogPresenter(std::make_unique<Presenter>(*this));
}

ScriptedDialogs::~ScriptedDialogs()
{
    // The presenter installed here refers to this object, so the previous one goes back before the
    // members are destroyed.
    setDialogPresenter(std::move(previous_));
    if (!steps_.empty())
        ADD_FAILURE() << steps_.size() << " scripted dialog step(s) never came; first: "
                      << steps_.front().captionOrName.toStdString() << " "
                      << steps_.front().text.toStdString();
}

ScriptedDialogs& ScriptedDialogs::message(const QString& caption, const QString& text, MessageAnswer answer)
{
    steps_.push_back({false, caption, text, answer, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::dialog(const QString& objectName, std::function<int(QDialog&)> handle)
{
    steps_.push_back({true, objectName, QString(), MessageAnswer::Ok, std::move(handle)});
    return *this;
}

} // namespace orvi::test
