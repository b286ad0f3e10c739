#pragma once
// Answers the program's message boxes and modal dialogs from a script, in order, and records
// every request so that a test can check what the program asked and in which order.

#include "controls/dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace orvi::test {

class ScriptedDialogs {
public:
    // Installs itself as the program's presenter until destroyed.
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Expect a message box with this caption and text (exactly), answer it.
    ScriptedDialogs& message(const QString& caption, const QString& text, MessageAnswer answer = MessageAnswer::Ok);
    // Expect a modal dialog with this object name; `handle` plays the user (may change fields,
    // press buttons) and returns the dialog's result code.
    ScriptedDialogs& dialog(const QString& objectName, std::function<int(QDialog&)> handle);

    // Every request seen so far, as "message <caption>: <text>", "dialog <name>" or "beep".
    const QStringList& log() const { return log_; }
    // True when every scripted step has been used.
    bool finished() const { return steps_.empty(); }
    int beeps() const { return beeps_; }

private:
    struct Step {
        bool isDialog = false;
        QString captionOrName;
        QString text;
        MessageAnswer answer = MessageAnswer::Ok;
        std::function<int(QDialog&)> handle;
    };
    class Presenter;
    friend class Presenter;

    std::deque<Step> steps_;
    QStringList log_;
    int beeps_ = 0;
    std::unique_ptr<DialogPresenter> previous_;
};

} // namespace orvi::test
