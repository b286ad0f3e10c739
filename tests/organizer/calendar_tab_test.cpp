/*
 * Drives the calendar through the main window on the test database and checks that the date
 * picker, the date buttons and the views of the schedules agree on one date. Stored rows and a
 * different clock have to be in place before openWithOrganizer(), because that call runs the first
 * show, which takes its date from the clock and loads the day's appointments. Clicks, window
 * actions and direct calls on CalendarTab then move the date, and results are read from the views,
 * the shared ScheduleManager and the tables. The last test opens no window and checks the heading
 * texts alone.
 */
#include "organizer/month_view.h"
#include "organizer/organizer_busy.h"
#include "organizer/week_view.h"
#include "tests/organizer/organizer_window_fixture.h"

#include <QPushButton>

namespace orvi::organizer {
namespace {

using test::OrganizerWindowFixture;

class CalendarTabTest : public OrganizerWindowFixture {};

TEST_F(CalendarTabTest, TheFirstShowPreparesTheSchedulesAndReturnsToTheWelcomeTab)
{
    // Stored for the day the fixture's clock stands at, so the first show has one appointment to
    // find. The 0 turns its alarm off; 15 is the advance.
    storeTranslatorAppointment(1, QStringLiteral("TODAY"), QDate(2024, 6, 3), QTime(10, 0), QTime(11, 0), 0, 15);
    openWithOrganizer();
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetWelcomeWelcome"));
    CalendarTab& calendar = organizer->calendar();
    EXPECT_EQ(calendar.datePicker().date(), QDate(2024, 6, 3));
    for (Schedule s : allSchedules) {
        SCOPED_TRACE(scheduleName(s).toStdString());
        EXPECT_EQ(calendar.dayView(s).scheduleName(), scheduleName(s));
        EXPECT_EQ(calendar.dayView(s).date(), QDate(2024, 6, 3));
        EXPECT_EQ(calendar.weekView(s).scheduleNames(), QStringList{scheduleName(s)});
        EXPECT_EQ(calendar.monthView(s).displayDate(), QDate(2024, 6, 3));
    }
    EXPECT_TRUE(organizer->alarms().isTimerRunning());
    // The busy mark must be released once the first show is over.
    EXPECT_FALSE(organizer->busy().isSet());
    // The views asked for their days: today's appointment is held and shown.
    EXPECT_EQ(organizer->manager().appointmentsOn(QStringLiteral("TRANSLATORS"), QDate(2024, 6, 3)).size(), 1u);
    // The month view keeps its own answer per day, so it is checked apart from the manager it
    // draws from.
    EXPECT_EQ(calendar.monthView(Schedule::Translators).appointmentsOn(QDate(2024, 6, 3)).size(), 1u);
    EXPECT_EQ(widget<QTabWidget>(QStringLiteral("JvPageControlForScheduleForPersonnelPages"))->currentIndex(), 0);
}

TEST_F(CalendarTabTest, NextDateOnTheLastDayOfTheYearMovesEveryViewToTheFirstOfJanuary)
{
    // Replaces the 3 June set by SetUp. It must come before the window opens, as the calendar
    // starts on the clock's date.
    at(QDateTime(QDate(2024, 12, 31), QTime(9, 0)));
    openWithOrganizer();
    CalendarTab& calendar = organizer->calendar();
    QTest::mouseClick(widget<QPushButton>(QStringLiteral("ButtonNextDate")), Qt::LeftButton);
    const QDate newYear(2025, 1, 1);
    EXPECT_EQ(calendar.datePicker().date(), newYear);
    for (Schedule s : allSchedules) {
        EXPECT_EQ(calendar.dayView(s).date(), newYear);
        EXPECT_EQ(calendar.weekView(s).displayDate(), newYear);
        EXPECT_EQ(calendar.monthView(s).displayDate(), newYear);
        EXPECT_EQ(calendar.monthView(s).firstShownDate(), QDate(2024, 12, 30));   // the Monday before
    }
    // Two steps back from 1 January cross the year again: 31 December, then 30 December. The Today
    // button then has to move forward by one day, to the clock's 31 December.
    QTest::mouseClick(widget<QPushButton>(QStringLiteral("ButtonPreviousDate")), Qt::LeftButton);
    QTest::mouseClick(widget<QPushButton>(QStringLiteral("ButtonPreviousDate")), Qt::LeftButton);
    EXPECT_EQ(calendar.dayView(Schedule::Anniversaries).date(), QDate(2024, 12, 30));
    EXPECT_EQ(calendar.datePicker().date(), QDate(2024, 12, 30));
    QTest::mouseClick(widget<QPushButton>(QStringLiteral("ButtonToday")), Qt::LeftButton);
    EXPECT_EQ(calendar.dayView(Schedule::Personnel).date(), QDate(2024, 12, 31));
    EXPECT_EQ(calendar.datePicker().date(), QDate(2024, 12, 31));
}

TEST_F(CalendarTabTest, ThePickerMovesTheViewsAndRestartsTheAlarms)
{
    storeTranslatorAppointment(1, QStringLiteral("AUG"), QDate(2024, 8, 20), QTime(10, 0), QTime(11, 0), 0, 15);
    openWithOrganizer();
    CalendarTab& calendar = organizer->calendar();
    // Setting the date on the picker itself counts as the user's choice and carries the views
    // along, unlike setPickerDate() at the end of this test.
    calendar.datePicker().setDate(QDate(2024, 8, 20));
    for (Schedule s : allSchedules) {
        EXPECT_EQ(calendar.dayView(s).date(), QDate(2024, 8, 20));
        EXPECT_EQ(calendar.weekView(s).displayDate(), QDate(2024, 8, 20));
    }
    // The window opened in June, so this shows that the move made the August row available in the
    // manager.
    EXPECT_EQ(organizer->manager().appointmentsOn(QStringLiteral("TRANSLATORS"), QDate(2024, 8, 20)).size(), 1u);
    EXPECT_TRUE(organizer->alarms().isTimerRunning());
    // Set by the alarm handler, the picker moves no view.
    calendar.setPickerDate(QDate(2024, 9, 1));
    EXPECT_EQ(calendar.dayView(Schedule::Translators).date(), QDate(2024, 8, 20));
}

TEST_F(CalendarTabTest, ModifiedAppointmentsArePostedBeforeADayViewChangesItsDate)
{
    openWithOrganizer();
    Appointment& a = organizer->manager().createAppointment();
    // The update stays open over the following setters, so the half-filled appointment is not
    // stored; the count of 0 below confirms it.
    a.beginUpdate();
    a.setScheduleName(QStringLiteral("PERSONNEL"));
    a.setStartEnd(QDate(2024, 6, 3), QTime(15, 0), QDate(2024, 6, 3), QTime(15, 30));
    a.setDescription(QStringLiteral("Toplantı"));
    a.setPersonId(5);
    a.addSchedule(QStringLiteral("PERSONNEL"));
    EXPECT_EQ(storedCount(QStringLiteral("TBL_SCHEDULE_APPT")), 0);
    // The click changes the date of the day views, and the pending appointment has to reach the
    // table before that happens.
    QTest::mouseClick(widget<QPushButton>(QStringLiteral("ButtonNextDate")), Qt::LeftButton);
    EXPECT_EQ(storedCount(QStringLiteral("TBL_SCHEDULE_APPT")), 1);
    EXPECT_FALSE(a.isModified());
    // Closes the update begun above. The reference is still used after the post, so the test
    // relies on the manager keeping the object alive through the date change.
    a.abandonUpdate();
}

TEST_F(CalendarTabTest, TheCalendarActionsShowTheDayViewAndSayHowToAdd)
{
    openWithOrganizer();
    const QString help = QStringLiteral(
        "Lütfen randevu/hatırlatıcı/yıldönümü eklemek istediğiniz tarihi seçiniz ve ilgili saate çift tıklayınız!...");
    struct Case {
        const char* action;
        const char* card;
        const char* pages;
    } const cases[] = {
        {"AC_AddApptToTranslator", "TabSheetSchedulesSchedulesForTranslators", "JvPageControlForScheduleForTranslatorsPages"},
        {"AC_AddApptToPersonnel", "TabSheetSchedulesSchedulesForPersonnel", "JvPageControlForScheduleForPersonnelPages"},
        {"AC_AddAnniversary", "TabSheetSchedulesSchedulesForAnniversaries", "JvPageControlForScheduleForAnniversariesPages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Starting from page 2 makes the later check for page 0 prove that the action switched the
        // page.
        widget<QTabWidget>(QString::fromLatin1(c.pages))->setCurrentIndex(2);   // on "Aylık" before
        // Scripted before the action runs, because the message is answered while executeAction()
        // is still under way.
        dialogs.message(QStringLiteral("Dikkat"), help);
        window.executeAction(QString::fromLatin1(c.action));
        EXPECT_EQ(visibleCard(), QString::fromLatin1(c.card));
        EXPECT_EQ(widget<QTabWidget>(QString::fromLatin1(c.pages))->currentIndex(), 0);
        EXPECT_EQ(navigatorSource(), QString());
    }
    EXPECT_TRUE(dialogs.finished());
}

TEST_F(CalendarTabTest, ShowingAScheduleScrollsItsDayViewToTheCurrentTime)
{
    at(QDateTime(QDate(2024, 6, 3), QTime(10, 40)));
    openWithOrganizer();
    DayView& day = dayView(Schedule::Personnel);
    // Moves the view and its selection away from the current time, so that the values checked
    // below can come only from showing the schedule.
    day.scrollToTime(QTime(0, 0));
    day.selectTime(QTime(1, 0));
    window.showPage(QStringLiteral("TabSheetMainScheduleForTranslatorsandPersonnel"),
                    QStringLiteral("TabSheetSchedulesSchedulesForPersonnel"));
    // Lets events still waiting after the page change run before the rows are read.
    QCoreApplication::processEvents();
    // Rows last half an hour: 10:40 falls in row 21, which starts at 10:30 and ends at 10:59:59.
    // The view scrolls to that row and selects it.
    EXPECT_EQ(day.topRow(), DayView::rowOfTime(QTime(10, 30)));
    EXPECT_EQ(day.selectionFirstRow(), DayView::rowOfTime(QTime(10, 40)));
    EXPECT_EQ(day.selectionStart(), QTime(10, 30));
    EXPECT_EQ(day.selectionEnd(), QTime(10, 59, 59));
}

TEST_F(CalendarTabTest, MonthAndWeekViewsWriteTheirDaysAsGiven)
{
    // The default locale belongs to the whole process, so it is set back to C at the end;
    // otherwise later tests would inherit Turkish names.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The first of a month is headed by the short month name and the day, other days by the full
    // numeric date.
    EXPECT_EQ(MonthView::heading(QDate(2024, 6, 1)), QStringLiteral("Haz 1"));
    EXPECT_EQ(MonthView::heading(QDate(2024, 6, 3)), QStringLiteral("03/06/2024"));
    // Weekdays count from 1 for Monday to 7 for Sunday, as in QDate::dayOfWeek().
    EXPECT_EQ(MonthView::weekdayName(1), QStringLiteral("Pzt"));
    EXPECT_EQ(MonthView::weekdayName(7), QStringLiteral("Paz"));
    EXPECT_EQ(WeekView::heading(QDate(2024, 6, 3)), QStringLiteral("Pazartesi, 3 Haziran 2024"));
    QLocale::setDefault(QLocale::c());
}

} // namespace
} // namespace orvi::organizer
