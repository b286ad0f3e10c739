/*
 * Holds the program's one AlarmSwitch pointer, not owned, which a QuietAlarms reads once when it
 * is constructed.
 */
#include "forms/quiet_alarms.h"

namespace orvi::forms {

namespace {
AlarmSwitch*& installed()
{
    static AlarmSwitch* alarms = nullptr;
    return alarms;
}
} // namespace

AlarmSwitch* alarmSwitch() { return installed(); }

void installAlarmSwitch(AlarmSwitch* alarms) { installed() = alarms; }

} // namespace orvi::forms
