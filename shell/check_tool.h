#pragma once
// The check tool Sondar, which lives beside the program: before the program connects, the tool
// proves in a process of its own that the database opens with the configured server, path and
// SYSDBA password. The program judges by the tool's output alone.

#include <QString>
#include <chrono>

namespace orvi::shell {

inline const QString checkToolFileName = QStringLiteral("Sondar");

// Program folder + "Sondar".
QString checkToolPath();

// Runs the tool on `databaseName` and tells whether it answered exactly "OK".
//   - A missing tool is fatal: "Sondar bulunamadı!..." and exit code 122.
//   - The database name is the tool's one argument (no shell is involved, so no character of it
//     has a meaning of its own); the password goes to its standard input, followed by a line
//     break, and the input is closed. The password never appears on a command line.
//   - The call waits for the tool to end without processing events, but not without a limit:
//     the tool gives up a connect after `connectTimeout` (it reads the same setting), and a
//     tool that has not ended `checkToolGrace` after that is killed and counts as a failure.
//   - Standard output must be exactly "OK": no line break, nothing else. The exit code and the
//     error output are not looked at; a tool that cannot be started counts as a failure.
bool checkToolAccepts(const QString& databaseName, const QString& sysdbaPassword,
                      std::chrono::seconds connectTimeout);

inline constexpr std::chrono::seconds checkToolGrace{5};

} // namespace orvi::shell
