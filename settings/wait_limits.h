#pragma once
// How long the program waits for the database server, two settings in the section frmMain of
// the settings file (whole seconds):
//   ConnectTimeout   a connect (the program's and the check tool's) gives up after this long
//                    (10 when absent); it also bounds the check of whether the server still
//                    answers while a call hangs
//   LockTimeout      a record that another workstation is changing is waited for this long
//                    before the user is told so and may try again (5 when absent)
// A value that is not a whole number from 1 to 600 counts as absent.

#include <QString>
#include <chrono>

namespace orvi::settings {

class SettingsFile;

inline const QString ConnectTimeout = QStringLiteral("ConnectTimeout");
inline const QString LockTimeout = QStringLiteral("LockTimeout");

struct WaitLimits {
    std::chrono::seconds connect{10};
    std::chrono::seconds lockWait{5};
};

WaitLimits waitLimits(const SettingsFile& settings);

} // namespace orvi::settings
