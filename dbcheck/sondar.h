#pragma once

#include <QString>
#include <chrono>
#include <istream>
#include <ostream>

namespace orvi::dbcheck {

// Opens the database `databaseName` as SYSDBA with the password read from the first line of
// `input` and reports on `output`: exactly "OK" (no line break) when the database opened and
// answered, otherwise one line "<error class>: <message>". A server that does not answer the
// connect within `connectTimeout` counts as an error. The caller ends with exit code 0 in every
// case; whoever runs the tool judges by the text alone.
void checkDatabase(const QString& databaseName, std::istream& input, std::ostream& output,
                   std::chrono::seconds connectTimeout);

// The connect time-out of the settings file beside the tool (ConnectTimeout, settings/wait_limits.h);
// its default when the file cannot be read.
std::chrono::seconds configuredConnectTimeout();

// The first line of the input without its line break (LF or CR LF); empty when the input ends
// before any character.
QString readPasswordLine(std::istream& input);

} // namespace orvi::dbcheck
