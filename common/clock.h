#pragma once
// "Today" and "now" of the program; tests can stand the clock still.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

namespace orvi {

QDateTime currentDateTime();
inline QDate today() { return currentDateTime().date(); }
inline QTime timeNow() { return currentDateTime().time(); }

// Fixes the clock at the given moment (tests); an empty value lets it run again.
void setFixedDateTime(std::optional<QDateTime> moment);

} // namespace orvi
