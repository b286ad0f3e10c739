/*
 * Checks how a day view turns rows into times and appointments into selected rows. The day has 48
 * half-hour rows, 0 to 47, and a selection ends one second before the next row starts. Both tests
 * put the view on a plain ScheduleManager, with no window or database.
 */
#include "organizer/day_view.h"
#include "organizer/schedule_manager.h"

#include <gtest/gtest.h>

namespace orvi::organizer {
namespace {

TEST(DayView, TheSelectionRunsFromTheFirstRowsStartToTheLastRowsLastSecond)
{
    struct Case {
        int first, last;
        QTime start, end;
    } const cases[] = {
        {20, 20, QTime(10, 0), QTime(10, 29, 59)},
        {21, 20, QTime(10, 0), QTime(11, 0, 0).addSecs(-1)},   // dragged upwards
        {0, 0, QTime(0, 0), QTime(0, 29, 59)},
        {47, 47, QTime(23, 30), QTime(23, 59, 59)},
        {46, 99, QTime(23, 0), QTime(23, 59, 59)},             // kept within the day
    };
    ScheduleManager manager;
    DayView day(QStringLiteral("JvTFDaysForTranslators"), manager);
    // A new view has no selection until rows are chosen.
    EXPECT_FALSE(day.hasValidSelection());
    for (const Case& c : cases) {
        // Row 20 starts at 20 times 30 minutes, 10:00. Rows given in reverse are put in order, and
        // 46 to 99 is cut to 46 to 47.
        day.selectRows(c.first, c.last);
        EXPECT_EQ(day.selectionStart(), c.start) << c.first << "-" << c.last;
        EXPECT_EQ(day.selectionEnd(), c.end) << c.first << "-" << c.last;
    }
    EXPECT_EQ(DayView::rowOfTime(QTime(10, 29, 59)), 20);
    EXPECT_EQ(DayView::rowOfTime(QTime(10, 30)), 21);
}

TEST(DayView, SelectingAnAppointmentSelectsItsRowsOnTheViewsDate)
{
    ScheduleManager manager;
    DayView day(QStringLiteral("JvTFDaysForTranslators"), manager);
    // The view shows 4 June, the middle of the three days the appointment first covers.
    day.setSchedule(QStringLiteral("TRANSLATORS"), QDate(2024, 6, 4));
    Appointment& a = manager.createAppointment();
    a.setDoNotPostTemporarily(true);
    a.setStartEnd(QDate(2024, 6, 3), QTime(9, 0), QDate(2024, 6, 5), QTime(17, 0));
    day.selectAppointment(a);   // the middle day: all of it
    EXPECT_EQ(day.selectionFirstRow(), 0);
    EXPECT_EQ(day.selectionLastRow(), DayView::rowCount - 1);
    a.setStartEnd(QDate(2024, 6, 4), QTime(10, 0), QDate(2024, 6, 4), QTime(11, 0));
    day.selectAppointment(a);   // ends at 11:00: the 10:30 row is its last
    EXPECT_EQ(day.selectionFirstRow(), 20);
    EXPECT_EQ(day.selectionLastRow(), 21);
    EXPECT_EQ(day.selectedAppointment(), &a);
    // Once discarded, the appointment must no longer be held by the view, and its reference is not
    // used again.
    manager.discard(a);
    EXPECT_EQ(day.selectedAppointment(), nullptr);
}

} // namespace
} // namespace orvi::organizer
