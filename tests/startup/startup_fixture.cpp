/*
 * Builds the surroundings in which a whole program can run inside one test and be watched from
 * outside. Dialog requests pass through a tracing presenter to the scripted answers, user access
 * calls are recorded, and the check tool is a shell wrapper that logs its runs to a file; these
 * paths meet in one ordered trace. The program folder, key file, presenter, error reporter and
 * exit behaviour are set for the process, so constructors install them and destructors take them
 * back.
 */
#include "tests/startup/startup_fixture.h"

#include "common/program_folder.h"
#include "common/secret_protection.h"
#include "common/sha1_digest.h"
#include "common/unhandled_errors.h"
#include "settings/layout_file_check.h"
#include "shell/orvi_application.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/source_paths.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

namespace orvi::test {
namespace {

QString firstLine(const QString& text)
{
    // For example "Eğer sunucu \r\nbilgisayarı" gives "Eğer sunucu": cut at the line feed, then
    // the carriage return and the trailing space go.
    return text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')).trimmed();
}

// A path as a single-quoted shell word (the test folders hold no quote, but be safe).
QByteArray shellWord(const QString& path)
{
    QString quoted = path;
    // A quote cannot be escaped inside single quotes, so the word is closed, an escaped quote
    // added and the word reopened: a'b becomes 'a'\''b'.
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return (QLatin1Char('\'') + quoted + QLatin1Char('\'')).toUtf8();
}

} // namespace

// ---- Trace ------------------------------------------------------------------------------------

void Trace::pullToolRuns()
{
    // The log does not exist until the tool has run once, so a failed open means that there is
    // nothing to collect.
    QFile log(toolLog_);
    if (!log.open(QIODevice::ReadOnly))
        return;
    log.seek(consumed_);
    const QByteArray fresh = log.readAll();
    // consumed_ is a byte offset into the log; moving it on keeps a run from being reported twice.
    consumed_ += fresh.size();
    for (const QByteArray& line : fresh.split('\n'))
        if (!line.isEmpty())
            events_ << QString::fromUtf8(line);
}

void Trace::add(const QString& event)
{
    // Tool runs that happened since the last event are older than this one, so they must go in
    // first to keep the order.
    pullToolRuns();
    events_ << event;
}

QStringList Trace::events()
{
    pullToolRuns();
    return events_;
}

// ---- ProgramFolder ----------------------------------------------------------------------------

ProgramFolder::ProgramFolder()
{
    setProgramFolder(dir_.path());
    setSecretKeyFile(dir_.filePath(QStringLiteral("key/machine.key")));
}

ProgramFolder::~ProgramFolder()
{
    setSecretKeyFile(QString());
    setProgramFolder(QString());
}

void ProgramFolder::writeFile(const QString& name, const QByteArray& text) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + name.toStdString());
    file.write(text);
}

QByteArray ProgramFolder::readFile(const QString& name) const
{
    QFile file(path(name));
    // A missing file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProgramFolder::installFakeCheckTool(const QByteArray& body) const
{
    const QString tool = path(QStringLiteral("Sondar"));
    // The wrapper logs its first argument before the body runs, so a run is traced even when the
    // body fails or replaces the shell with exec.
    writeFile(QStringLiteral("Sondar"), "#!/bin/sh\nprintf 'tool %s\\n' \"$1\" >> " + shellWord(toolLog()) + "\n" + body);
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void ProgramFolder::installRealCheckTool() const
{
    const QString real = path(QStringLiteral("Sondar.real"));
    // QFile::copy refuses to overwrite, so a copy from an earlier call has to go first.
    QFile::remove(real);
    // A copy, not a link: the tool reads the settings file of its own folder (ConnectTimeout).
    if (!QFile::copy(orvi::test::binPath(QStringLiteral("Sondar")), real))
        throw std::runtime_error("cannot copy the check tool");
    // exec puts the real tool in place of the shell, so the caller gets its output and exit code
    // directly.
    installFakeCheckTool("exec " + shellWord(real) + " \"$1\"\n");
}

void ProgramFolder::writeLayout(const QStringList& leaveOut) const
{
    QByteArray text = "[frmInvoicePrintOut]\n";
    for (const QString& key : settings::layoutKeys())
        if (!leaveOut.contains(key))
            text += key.toUtf8() + "=10\n";
    writeFile(settings::layoutFileName, text);
}

// ---- RecordingUserAccess ----------------------------------------------------------------------

void RecordingUserAccess::record(const QString& call)
{
    // Recorded before the reaction runs, so that events caused by the reaction follow the call
    // that led to them.
    trace_.add(QStringLiteral("port ") + call);
    if (auto reaction = reactions.find(call); reaction != reactions.end() && reaction->second)
        reaction->second();
}

// ---- StartupFixture ---------------------------------------------------------------------------

// Writes every request to the trace, then lets the scripted dialogs answer it.
class StartupFixture::TracingPresenter : public DialogPresenter {
public:
    TracingPresenter(DialogPresenter& scripted, Trace& trace) : scripted_(scripted), trace_(trace) {}

    MessageAnswer showMessage(const MessageRequest& r) override
    {
        trace_.add(QStringLiteral("message ") + firstLine(r.text));
        return scripted_.showMessage(r);
    }
    int execDialog(QDialog& dialog) override
    {
        trace_.add(QStringLiteral("dialog ") + dialog.objectName());
        return scripted_.execDialog(dialog);
    }
    void beep() override
    {
        trace_.add(QStringLiteral("beep"));
        scripted_.beep();
    }

private:
    DialogPresenter& scripted_;
    Trace& trace_;
};

StartupFixture::StartupFixture()
{
    setExitThrows(true);
    // Taken before the swap. setDialogPresenter hands back the previous presenter, and keeping it
    // in scriptedPresenter_ keeps this reference valid for the tracing one.
    DialogPresenter& scripted = dialogPresenter();
    scriptedPresenter_ = setDialogPresenter(std::make_unique<TracingPresenter>(scripted, trace));
    mainWindow.attach(startup);
    setUnhandledErrorReporter([this](std::exception_ptr error) { applicationEvents.ApplicationEventsORVIException(error); });
    emptyAllTables();
}

StartupFixture::~StartupFixture()
{
    // The reporter captures this, so it must be gone before the members are destroyed; the same
    // holds for the tracing presenter, which refers to trace.
    setUnhandledErrorReporter({});
    setDialogPresenter(std::move(scriptedPresenter_));
    setExitThrows(false);
}

void StartupFixture::writeWorkingSettings(const QString& serverName)
{
    settings.setValue(settings::AdminPwdforApp, TextSHA1Hex(QStringLiteral("yönetici")));
    settings.setSysdbaPassword(sysdbaPassword());
    settings.setValue(settings::ServerNmV, serverName);
    settings.setValue(settings::FilePthandNmV, databasePath());
    settings.setValue(settings::DontShowInvoiceDialog, QStringLiteral("1"));
    folder.writeLayout();
}

int StartupFixture::exitCodeOf(const std::function<void()>& step)
{
    // Works because the constructor turned exits into a thrown ExitRequested. Other exceptions
    // pass through to the caller.
    try {
        step();
    } catch (const ExitRequested& exit) {
        return exit.code;
    }
    return -1;
}

void StartupFixture::type(QDialog& dialog, const char* box, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(box));
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_NE(edit, nullptr) << box;
    edit->selectAll();
    // Typing replaces the selected text, but an empty text sends no keys, so Backspace has to
    // clear the box.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    // One key per character; the text of the key carries letters outside ASCII too.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void StartupFixture::click(QDialog& dialog, const char* button)
{
    auto* found = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    ASSERT_TRUE(found->isVisible()) << button;
    QTest::mouseClick(found, Qt::LeftButton);
}

} // namespace orvi::test
