#pragma once
// The check tool Sondar, which lives beside the program: before the program connects, the tool
// proves in a process of its own that the database opens with the configured server, path and
// SYSDBA password. The program judges by the tool's output alone.

#include <QString>

#include <atomic>
#include <chrono>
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

// One run of the tool on `databaseName`, started when the run is made and judged by accepted():
//   - The database name is the tool's one argument (no shell is involved, so no character of it
//     has a meaning of its own); the password goes to its standard input, followed by a line
//     break, and the input is closed. The password never appears on a command line.
//   - accepted() waits for the tool to end without processing events, but not without a limit:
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
    // The tool must exist (checkToolPath()); see checkToolAccepts for a missing one.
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
    // Whether the tool answered exactly "OK" (waits for it; asked once).
    bool accepted();

private:
    bool run(const QString& toolPath);

    QString databaseName_, sysdbaPassword_;
    std::chrono::milliseconds limit_;
    std::shared_future<bool> after_;
    std::atomic<bool> stop_{false};
    bool accepted_ = false;  // written by the run's thread, read after it has ended
    std::unique_ptr<QThread> thread_;
};

// Runs the tool on `databaseName` and tells whether it answered exactly "OK" (see CheckToolRun).
// A missing tool is fatal: "Sondar bulunamadı!..." and exit code 122.
bool checkToolAccepts(const QString& databaseName, const QString& sysdbaPassword,
                      std::chrono::seconds connectTimeout);

} // namespace orvi::shell
