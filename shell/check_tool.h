#pragma once
// The check tool Sondar, which lives beside the program: before the program connects, the tool
// proves in a process of its own that the database opens with the configured server, path and
// SYSDBA password. The program judges by the tool's output alone.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>

class QThread;

namespace orvi::shell {

inline const QString checkToolFileName = QStringLiteral("Sondar");

// Program folder + "Sondar".
QString checkToolPath();

inline constexpr std::chrono::seconds checkToolGrace{5};

// What a run told to wait (see CheckToolRun) waits for at most: about as long as the server
// holds back a login beside another first one, so that longer would save nothing, while a
// login that ends only at the connect time-out (a server that does not answer) would otherwise
// double the wait for the tool's answer.
inline constexpr std::chrono::seconds afterWaitLimit{1};

// What the tool answered: accepted exactly when its standard output was "OK" and nothing else.
// The output is kept for a failure, whose line tells the cause ("<error class>: <message>"); it
// is empty when the tool could not be started, was stopped or gave up without a word.
struct CheckToolAnswer {
    bool accepted = false;
    QByteArray output;
};

// One run of the tool on `databaseName`, started when the run is made and judged by answer():
//   - The database name is the tool's one argument (no shell is involved, so no character of it
//     has a meaning of its own); the password goes to its standard input, followed by a line
//     break, and the input is closed. The password never appears on a command line.
//   - answer() waits for the tool to end without processing events, but not without a limit:
//     the tool gives up a connect after `connectTimeout` (it reads the same setting), and a
//     tool that has not ended `checkToolGrace` after that is killed and counts as a failure.
//   - Standard output must be exactly "OK": no line break, nothing else. The exit code and the
//     error output are not looked at; a tool that cannot be started counts as a failure.
// The tool runs on a thread of its own, so a run may be started ahead of the moment its answer
// is needed: the tool works while the program builds its window. Such a run may be told to let
// the tool log in only once something else has settled (`after`, whatever its value): the tool
// is started at once, and gets its password then, or after `afterWaitLimit` when that has not
// settled by then. A run whose answer is never asked for is stopped when it goes.
class CheckToolRun {
public:
    // The tool must exist (checkToolPath()); see runCheckTool for a missing one.
    CheckToolRun(const QString& databaseName, const QString& sysdbaPassword, std::chrono::seconds connectTimeout,
                 std::shared_future<bool> after = {});
    ~CheckToolRun();
    CheckToolRun(const CheckToolRun&) = delete;
    CheckToolRun& operator=(const CheckToolRun&) = delete;

    // This run tests exactly this database name with exactly this password.
    bool isFor(const QString& databaseName, const QString& sysdbaPassword) const
    {
        return databaseName == databaseName_ && sysdbaPassword == sysdbaPassword_;
    }
    // Waits for the tool's answer (asked once). `failedMeanwhile`, when given, is asked every few
    // milliseconds while the tool runs: true (the settings are known to fail already, so the
    // answer can only be a failure) stops the tool, and the answer is that failure, without output.
    CheckToolAnswer answer(const std::function<bool()>& failedMeanwhile = {});
    bool accepted() { return answer().accepted; }

private:
    CheckToolAnswer run(const QString& toolPath);

    QString databaseName_, sysdbaPassword_;
    std::chrono::milliseconds limit_;
    std::shared_future<bool> after_;
    std::atomic<bool> stop_{false};
    CheckToolAnswer answer_;  // written by the run's thread, read after it has ended
    std::unique_ptr<QThread> thread_;
};

// Runs the tool on `databaseName` and returns its answer (see CheckToolRun).
// A missing tool is fatal: "Sondar bulunamadı!..." and exit code 122.
CheckToolAnswer runCheckTool(const QString& databaseName, const QString& sysdbaPassword,
                             std::chrono::seconds connectTimeout);

} // namespace orvi::shell
