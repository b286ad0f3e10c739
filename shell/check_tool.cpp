/*
 * Runs the check tool on a worker thread and hands its verdict to the caller. The constructor
 * starts the thread, run() drives the process and leaves its result in answer_, and answer() or
 * the destructor joins the thread. A shared stop flag lets either of them cut the run short.
 */
#include "shell/check_tool.h"

#include "common/process_exit.h"
#include "common/program_folder.h"
#include "controls/dialogs.h"
#include "shell/application_title.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace orvi::shell {

namespace {

// How often a waiting run looks whether it is still wanted; the waits themselves end as soon as
// what they wait for has happened.
constexpr std::chrono::milliseconds stopCheck{20};

} // namespace

QString checkToolPath() { return programFolder() + checkToolFileName; }

CheckToolRun::CheckToolRun(const QString& databaseName, const QString& sysdbaPassword,
                           std::chrono::seconds connectTimeout, std::shared_future<bool> after)
    : databaseName_(databaseName), sysdbaPassword_(sysdbaPassword),
      limit_(std::chrono::duration_cast<std::chrono::milliseconds>(connectTimeout + checkToolGrace)),
      after_(std::move(after))
{
    // Started in the constructor's body, when every member the thread uses has been initialized.
    thread_.reset(QThread::create([this, toolPath = checkToolPath()] { answer_ = run(toolPath); }));
    thread_->start();
}

CheckToolRun::~CheckToolRun()
{
    // The thread uses this object's members, so it must have ended before they go.
    stop_ = true;
    thread_->wait();
}

CheckToolAnswer CheckToolRun::answer(const std::function<bool()>& failedMeanwhile)
{
    if (failedMeanwhile) {
        while (!thread_->wait(QDeadlineTimer(stopCheck))) {
            if (failedMeanwhile()) {
                stop_ = true;
                thread_->wait();
                return {};
            }
        }
    }
    thread_->wait();
    // Needs no lock: the thread that wrote it has been joined.
    return answer_;
}

// Works without an event loop, so the waitFor calls move the data.
CheckToolAnswer CheckToolRun::run(const QString& toolPath)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(toolPath, {databaseName_}, QIODevice::ReadWrite);
    if (!process.waitForStarted(int(limit_.count())))
        return {};
    const auto giveUp = [&process] {
        process.kill();
        process.waitForFinished(-1);  // a killed process ends at once
        return CheckToolAnswer{};
    };
    // The tool loads itself meanwhile and logs in only once it has its password.
    if (after_.valid()) {
        // Only readiness counts; the future's value is never fetched.
        const auto waitUntil = std::chrono::steady_clock::now() + afterWaitLimit;
        while (after_.wait_for(stopCheck) != std::future_status::ready && std::chrono::steady_clock::now() < waitUntil)
            if (stop_)
                return giveUp();
    }
    process.write((sysdbaPassword_ + QLatin1Char('\n')).toUtf8());
    process.waitForBytesWritten(int(limit_.count()));
    process.closeWriteChannel();
    // The limit starts anew once the password is sent: a connect timeout of 10 seconds allows 15
    // from here.
    const auto deadline = std::chrono::steady_clock::now() + limit_;
    while (!process.waitForFinished(int(stopCheck.count()))) {
        if (stop_ || std::chrono::steady_clock::now() >= deadline || process.state() == QProcess::NotRunning)
            return giveUp();
    }
    const QByteArray output = process.readAllStandardOutput();
    return {.accepted = output == QByteArrayLiteral("OK"), .output = output};
}

CheckToolAnswer runCheckTool(const QString& databaseName, const QString& sysdbaPassword,
                             std::chrono::seconds connectTimeout)
{
    if (!QFileInfo::exists(checkToolPath())) {
        showMessage(applicationTitle, checkToolFileName + QStringLiteral(" bulunamadı!...\r\nProgram kapanacak!..."));
        exitProcess(ExitCode::CheckToolMissing);
    }
    // Without a future to wait for, the password goes out as soon as the tool has started.
    return CheckToolRun(databaseName, sysdbaPassword, connectTimeout).answer();
}

} // namespace orvi::shell
