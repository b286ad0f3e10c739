/*
 * Turns two settings into wait times, each falling back to its own default.
 */
#include "settings/wait_limits.h"

#include "settings/settings_file.h"

namespace orvi::settings {
namespace {

std::chrono::seconds secondsOf(const std::optional<QString>& text, std::chrono::seconds whenAbsent)
{
    if (!text)
        return whenAbsent;
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    // "600" gives 600 seconds; "0", "601", "5s" and an empty text all give the default.
    return ok && value >= 1 && value <= 600 ? std::chrono::seconds(value) : whenAbsent;
}

} // namespace

WaitLimits waitLimits(const SettingsFile& settings)
{
    const WaitLimits defaults;
    const auto values = settings.values({ConnectTimeout, LockTimeout});
    // The indexes follow the order of the keys requested above.
    return {.connect = secondsOf(values[0], defaults.connect), .lockWait = secondsOf(values[1], defaults.lockWait)};
}

} // namespace orvi::settings
