/*
 * Opens the organizer on stored appointments, sets the clock by hand and ticks the alarm
 * component, then checks what a raised alarm does to the dialog, the calendar, the busy flag and
 * the database. The dialog runs inside the tick, so a test queues the user's answer first, ticks,
 * and then asks dialogs.finished() whether the answer was used up. Snoozes and seen marks carry
 * over from tick to tick, so the order of the ticks within a test matters.
 */
#include "data/dataset.h"
#include "organizer/alarm_handler.h"
#include "organizer/alarm_window.h"
#include "organizer/appointment_editing.h"
#include "organizer/appointment_wizard.h"
#include "organizer/month_view.h"
#include "organizer/organizer_busy.h"
#include "organizer/week_view.h"
#include "tests/organizer/organizer_window_fixture.h"

namespace orvi::organizer {
namespace {

// The helpers call tick() directly, so no test waits for the timer; whether it runs is checked
// through isTimerRunning().
class AlarmHandlerTest : public test::OrganizerWindowFixture {
protected:
    // Ticks the alarm component at a moment of the test's day.
    void tickAt(QTime time, QDate date = QDate(2024, 6, 3))
    {
        at(QDateTime(date, time));
        organizer->alarms().tick();
    }
    // Expects the alarm dialog; `answer` plays the user.
    void expectAlarm(std::function<int(TfrmAlarmWindow&)> answer)
    {
        // The answer is moved into the script because it runs later, when the dialog opens. The
        // cast is unchecked and relies on the name TfrmAlarmWindow belonging to that class. What
        // the answer returns becomes the dialog's result.
        dialogs.dialog(QStringLiteral("TfrmAlarmWindow"),
                       [answer = std::move(answer)](QDialog& d) { return answer(static_cast<TfrmAlarmWindow&>(d)); });
    }
    // Reads the mark from the table rather than from the appointment, so it proves that the change
    // was posted.
    QVariant seenOf(qint64 row)
    {
        return storedValue(QStringLiteral("TBL_SCHEDULE_ORG"), QStringLiteral("SCHDL_ORG_ALARM_SEEN"),
                           QStringLiteral("SCHDL_ORG_ID"), row);
    }
};

TEST_F(AlarmHandlerTest, DueAfterTheAdvanceThenEveryMinuteUntilSeenAndQuietAfterARestart)
{
    storeTranslatorAppointment(1, QStringLiteral("AT14"), QDate(2024, 6, 3), QTime(14, 0), QTime(14, 15), 1, 15);
    openWithOrganizer();
    tickAt(QTime(13, 45));   // not yet: due after 13:45
    expectAlarm([&](TfrmAlarmWindow& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("TRANSLATORS"));
        EXPECT_EQ(d.fields().start(), QDateTime(QDate(2024, 6, 3), QTime(14, 0)));
        EXPECT_FALSE(d.fields().alarmSeen()->isChecked());
        EXPECT_TRUE(organizer->busy().isSet());
        EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetSchedulesSchedulesForTranslators"));
        EXPECT_EQ(dayView(Schedule::Translators).selectionStart(), QTime(14, 0));
        return int(QDialog::Accepted);   // "Tamam" with "Görüldü" unticked
    });
    // Returns once the dialog is closed, so the busy flag seen inside it is clear again below.
    // Raised at 13:45:30, the alarm is put off to 13:46:30: the tick at 13:46:00 stays quiet and
    // the one at 13:46:31 raises it.
    tickAt(QTime(13, 45, 30));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_FALSE(organizer->busy().isSet());
    EXPECT_EQ(seenOf(1).toInt(), 0);
    tickAt(QTime(13, 46, 0));        // snoozed for a minute
    EXPECT_TRUE(dialogs.finished());
    expectAlarm([](TfrmAlarmWindow& d) {
        d.fields().alarmSeen()->setChecked(true);
        return int(QDialog::Accepted);
    });
    tickAt(QTime(13, 46, 31));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(seenOf(1).toInt(), 1);
    tickAt(QTime(13, 48));
    tickAt(QTime(14, 30));
    EXPECT_TRUE(dialogs.finished());

    // Started again: the stored seen mark keeps it quiet, even on a watched day.
    ScheduleManager manager;
    // A second manager, component and bridge over the same database play the restarted program,
    // with nothing carried over in memory. Watching the day makes the tick load it.
    AlarmComponent alarms(manager);
    OrganizerBusy busy;
    ScheduleBridge bridge(dm, manager, alarms, busy);
    int raised = 0;
    alarms.setAlarmHandler([&](Appointment&, int&, bool&) { ++raised; });
    alarms.watch(QStringLiteral("TRANSLATORS"), QDate(2024, 6, 3));
    at(QDateTime(QDate(2024, 6, 3), QTime(14, 5)));
    alarms.tick();
    // Proves that the appointment was loaded; otherwise 0 alarms could come from an empty manager.
    // At 14:05 its alarm time of 13:45 is past, so the stored mark holds it back.
    EXPECT_NE(manager.findAppointment(QStringLiteral("AT14")), nullptr);
    EXPECT_EQ(raised, 0);
}

TEST_F(AlarmHandlerTest, APastAppointmentComesBackAtEveryTick)
{
    // Sunday before the test's Monday: loaded by the month view, its day watched.
    storeTranslatorAppointment(1, QStringLiteral("SUN"), QDate(2024, 6, 2), QTime(16, 0), QTime(16, 30), 1, 15);
    openWithOrganizer();
    // The ticks are half a minute apart, less than the one minute snooze, and cancelling leaves
    // the alarm unseen, so the loop queues a new answer for each tick.
    for (QTime t : {QTime(9, 0, 30), QTime(9, 1), QTime(9, 1, 30)}) {
        expectAlarm([](TfrmAlarmWindow& d) {
            EXPECT_EQ(d.fields().start().date(), QDate(2024, 6, 2));
            return int(QDialog::Rejected);
        });
        tickAt(t);
        EXPECT_TRUE(dialogs.finished()) << t.toString().toStdString();
    }
    EXPECT_EQ(organizer->calendar().datePicker().date(), QDate(2024, 6, 2));
    EXPECT_EQ(dayView(Schedule::Personnel).date(), QDate(2024, 6, 2));   // all views follow the picker
}

TEST_F(AlarmHandlerTest, NoAlarmWhileAWizardIsOpenThenAtTheFirstTickAfter)
{
    storeTranslatorAppointment(1, QStringLiteral("SUN"), QDate(2024, 6, 2), QTime(16, 0), QTime(16, 30), 1, 15);
    openWithOrganizer();
    organizer->calendar().showSchedule(Schedule::Personnel);
    dayView(Schedule::Personnel).selectTime(QTime(15, 0));
    dialogs.dialog(QStringLiteral("TfrmAddEditApptWizardForPersonnel"), [&](QDialog&) {
        EXPECT_FALSE(organizer->alarms().isTimerRunning());
        return int(QDialog::Rejected);
    });
    organizer->editing().dayViewDoubleClicked(Schedule::Personnel);
    EXPECT_TRUE(organizer->alarms().isTimerRunning());
    {
        // What other modules hold while their handlers run (the order total, the tax rate).
        const forms::QuietAlarms quiet;
        EXPECT_FALSE(organizer->alarms().isTimerRunning());
        // Nested inside quiet, so it ends first at the closing brace; the timer must stay off
        // until quiet has ended too.
        const AlarmPause pause = organizer->pauseAlarms();
    }
    EXPECT_TRUE(organizer->alarms().isTimerRunning());
    expectAlarm([](TfrmAlarmWindow&) { return int(QDialog::Rejected); });
    tickAt(QTime(9, 0, 30));
    EXPECT_TRUE(dialogs.finished());
}

TEST_F(AlarmHandlerTest, AnAnniversaryAlarmShowsTheEventsYearAndGoesBackToThisYearAfterCancel)
{
    // 09:00 less 30 minutes makes the alarm due after 08:30, so one tick at 09:00:30 raises it.
    sql(QStringLiteral("insert into TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_TRANSL_ID, SCHDL_ANNV_APPT_ID, "
                       "SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_TO_DATE, SCHDL_ANNV_TO_TIME, "
                       "SCHDL_ANNV_APPT_ALARM, SCHDL_ANNV_ALARM_SEEN, SCHDL_ANNV_ALARM_ADVANCE, SCHDL_ANNV_NOTE) "
                       "values (1, 7, 'BDAY', '1980-06-03', '09:00:00', '1980-06-03', '09:15:00', 1, 0, 30, 'Doğum günü')"));
    openWithOrganizer();
    Appointment* a = organizer->manager().findAppointment(QStringLiteral("BDAY"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->startDate(), QDate(2024, 6, 3));
    expectAlarm([&](TfrmAlarmWindow& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ANNIVERSARIES"));
        EXPECT_EQ(d.fields().startDate()->date(), QDate(1980, 6, 3));
        EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetSchedulesSchedulesForAnniversaries"));
        return int(QDialog::Rejected);
    });
    tickAt(QTime(9, 0, 30));
    EXPECT_TRUE(dialogs.finished());
    // The dialog shows the date of 1980, the calendar that of 2024. After a cancel the appointment
    // must be back on the latter, not marked as modified and listed once for its day.
    EXPECT_EQ(a->startDate(), QDate(2024, 6, 3));
    EXPECT_FALSE(a->isModified());
    EXPECT_EQ(organizer->manager().appointmentsOn(QStringLiteral("ANNIVERSARIES"), QDate(2024, 6, 3)).size(), 1u);
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_SCHEDULE_ANNV where SCHDL_ANNV_FROM_DATE = '1980-06-03'")), 1);
}

// Seen on 18 December, an anniversary of 27 January is drawn on its day of this year, of the next
// year and of the year after; when its next day comes with the program still running, its alarm
// comes at its time less the advance and shows that day.
TEST_F(AlarmHandlerTest, AnAnniversaryPastThisYearIsShownEveryYearAndAlarmsOnItsNextDay)
{
    // Set before the window opens, so that loading works from December 2025 and not from the
    // fixture's day.
    at(QDateTime(QDate(2025, 12, 18), QTime(9, 0)));
    sql(QStringLiteral("insert into TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_CLIENT_ID_FR, SCHDL_ANNV_APPT_ID, "
                       "SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_TO_DATE, SCHDL_ANNV_TO_TIME, "
                       "SCHDL_ANNV_APPT_ALARM, SCHDL_ANNV_ALARM_SEEN, SCHDL_ANNV_ALARM_ADVANCE, SCHDL_ANNV_NOTE) "
                       "values (1, 1, 'FOUNDED', '1990-01-27', '10:00:00', '1990-01-27', '10:30:00', 1, 0, 30, "
                       "'Kuruluş yıldönümü')"));
    openWithOrganizer();
    tickAt(QTime(9, 0, 30), QDate(2025, 12, 18));   // the first tick, weeks before its day
    CalendarTab& calendar = organizer->calendar();
    calendar.showSchedule(Schedule::Anniversaries);
    DayView& day = dayView(Schedule::Anniversaries);
    // What the day view draws in the middle of the 10:00 row.
    const auto drawnAtTen = [&] {
        day.scrollToTime(QTime(10, 0));
        // The row number times the row height is a position in the whole day. Taking off the
        // scroll value turns it into one in the viewport, and half a row moves it off the row's
        // border.
        const int y = DayView::rowOfTime(QTime(10, 0)) * day.rowHeight() - day.verticalScrollBar()->value() +
                      day.rowHeight() / 2;
        return day.appointmentAt(QPoint(day.viewport()->width() / 2, y));
    };
    for (const QDate d : {QDate(2025, 1, 27), QDate(2026, 1, 27), QDate(2027, 1, 27)}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        calendar.datePicker().setDate(d);
        ASSERT_EQ(day.date(), d);
        const Appointment* drawn = drawnAtTen();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->id(), QStringLiteral("FOUNDED"));
        EXPECT_EQ(calendar.monthView(Schedule::Anniversaries).appointmentsOn(d).size(), 1u);
        EXPECT_EQ(calendar.weekView(Schedule::Anniversaries).appointmentsOn(d).size(), 1u);
    }
    // A day later the same spot must be empty, which shows that the loop above found the
    // appointment by its date.
    calendar.datePicker().setDate(QDate(2027, 1, 28));
    EXPECT_EQ(drawnAtTen(), nullptr);

    // Queued before the 09:00 tick on purpose: finished() is still false after it, so no alarm
    // came early. 10:00 less 30 minutes is 09:30, and the tick at 09:30:30 uses the answer up.
    expectAlarm([&](TfrmAlarmWindow& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ANNIVERSARIES"));
        EXPECT_EQ(d.fields().startDate()->date(), QDate(1990, 1, 27));   // the event's own date
        EXPECT_EQ(day.date(), QDate(2026, 1, 27));
        EXPECT_EQ(calendar.datePicker().date(), QDate(2026, 1, 27));
        return int(QDialog::Rejected);
    });
    tickAt(QTime(9, 0), QDate(2026, 1, 27));   // its day is watched now; due after 09:30
    EXPECT_FALSE(dialogs.finished());
    tickAt(QTime(9, 30, 30), QDate(2026, 1, 27));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_SCHEDULE_ANNV where SCHDL_ANNV_FROM_DATE = '1990-01-27'")), 1);
}

TEST_F(AlarmHandlerTest, ABusyOrganizerOrAnOpenDialogLetsAnAlarmGo)
{
    storeTranslatorAppointment(1, QStringLiteral("SUN"), QDate(2024, 6, 2), QTime(16, 0), QTime(16, 30), 1, 15);
    openWithOrganizer();
    // As if another operation of the organizer were under way. The alarm is dropped without a
    // dialog but clears the flag, so the next tick can raise it again.
    organizer->busy().set();
    tickAt(QTime(9, 0, 30));
    EXPECT_FALSE(organizer->busy().isSet());   // cleared by the alarm it let go
    EXPECT_TRUE(dialogs.log().isEmpty());
    // A second alarm while the dialog is open opens nothing.
    Appointment* sunday = organizer->manager().findAppointment(QStringLiteral("SUN"));
    expectAlarm([&](TfrmAlarmWindow&) {
        // Calls the handler again from within its own dialog. One answer is queued, and the second
        // call must return without asking for another.
        organizer->alarmHandler().alarm(*sunday);
        return int(QDialog::Rejected);
    });
    tickAt(QTime(9, 1));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_FALSE(sunday->isPersistent());
}

TEST_F(AlarmHandlerTest, AFutureAlarmMovesOnlyThePickerToItsDate)
{
    // At 10:00:30 the time of day has passed 09:45, but the date is two days ahead. The handler
    // then moves the picker without opening a dialog, and the day view stays on 3 June.
    storeTranslatorAppointment(1, QStringLiteral("WED"), QDate(2024, 6, 5), QTime(10, 0), QTime(10, 30), 1, 15);
    openWithOrganizer();
    tickAt(QTime(10, 0, 30));   // after 09:45 on another day: raised, not due
    EXPECT_TRUE(dialogs.log().isEmpty());
    EXPECT_EQ(organizer->calendar().datePicker().date(), QDate(2024, 6, 5));
    EXPECT_EQ(dayView(Schedule::Translators).date(), QDate(2024, 6, 3));
}

} // namespace
} // namespace orvi::organizer
