/*
 * Carries one raised appointment from the alarm component through the calendar to the alarm dialog
 * and back. The dialog pointer and the shared busy flag keep a second alarm out while one is
 * handled, and the cleanup step releases both together with the hold on the appointment.
 */
#include "organizer/alarm_handler.h"

#include "common/clock.h"
#include "common/with_cleanup.h"
#include "controls/dialogs.h"
#include "forms/window_host.h"
#include "organizer/alarm_window.h"
#include "organizer/appointment.h"
#include "organizer/calendar_tab.h"
#include "organizer/day_view.h"
#include "organizer/organizer_busy.h"
#include "organizer/schedule_bridge.h"

namespace orvi::organizer {

AlarmHandler::AlarmHandler(ScheduleBridge& bridge, CalendarTab& calendar, OrganizerBusy& busy, forms::WindowHost& host)
    : bridge_(bridge), calendar_(calendar), busy_(busy), host_(host)
{
}

AlarmHandler::~AlarmHandler() = default;

void AlarmHandler::alarm(Appointment& a)
{
    // One dialog at a time; what arrives while the organizer is busy is let go.
    if (dialog_)
        return;
    if (busy_.isSet()) {
        busy_.clear();
        return;
    }
    a.setPersistent(true);   // not discarded while the handler runs
    // Created before the due check, so that a nested call already finds the dialog and returns.
    dialog_ = std::make_unique<TfrmAlarmWindow>(busy_, host_.window());
    busy_.set();
    withCleanup(
        [&] {
            // A yearly anniversary's alarm is that of its day nearest today.
            const Appointment::Occurrence shown = a.occurrenceNearest(today());
            calendar_.setPickerDate(shown.start.date());
            // A start at 10:00 with an advance of 15 is due at 09:45; the comparison is strict, so
            // exactly 09:45:00 does not open the dialog yet.
            const QDateTime due = shown.start.addSecs(-60 * qint64(a.alarmAdvance()));
            if (!(currentDateTime() > due && a.alarmEnabled() && !a.alarmSeen()))
                return;
            bringIntoView(a, shown.start.date());
            dialog_->setAppointment(&a);
            dialog_->setWindowTitle(a.scheduleName());
            // The result is applied while the dialog still exists and the appointment is still
            // marked persistent; the cleanup ends both.
            dialog_->closeWith(execDialog(*dialog_));
        },
        [&] {
            dialog_.reset();
            busy_.clear();
            a.setPersistent(false);
        });
}

void AlarmHandler::bringIntoView(Appointment& a, QDate shownOn)
{
    const Schedule schedule = scheduleOfName(a.scheduleName());
    calendar_.showSchedule(schedule);
    DayView& day = calendar_.dayView(schedule);
    day.goToDate(shownOn);
    calendar_.scrollDayViewTo(schedule, a.startTime());
    calendar_.datePicked();
    if (schedule != Schedule::Anniversaries)
        return;
    // This runs before the dialog takes its fields from the appointment, so they show the stored
    // dates. Only the dates change, the times are passed back as they were, and without a stored
    // record the appointment keeps its current dates.
    if (const auto stored = bridge_.storedAnniversary(a.id())) {
        a.setDoNotPostTemporarily(true);
        withCleanup([&] { a.setStartEnd(stored->fromDate, a.startTime(), stored->toDate, a.endTime()); },
                    [&] { a.setDoNotPostTemporarily(false); });
    }
}

} // namespace orvi::organizer
