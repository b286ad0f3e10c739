#include "organizer/anniversary_dates.h"

#include <gtest/gtest.h>

namespace orvi::organizer {
namespace {

TEST(AnniversaryDates, ShownOnTheStoredMonthAndDayOfTheYear)
{
    struct Case {
        QDate stored;
        int year;
        QDate shown;
    } const cases[] = {
        {QDate(1980, 5, 15), 2024, QDate(2024, 5, 15)},
        {QDate(1980, 2, 29), 2024, QDate(2024, 2, 29)},
        {QDate(1980, 2, 29), 2025, QDate(2025, 2, 28)},   // no 29 February: the last day of February
        {QDate(2030, 1, 1), 2024, QDate(2024, 1, 1)},     // a date still to come is moved back too
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownInYear(c.stored, c.year), c.shown) << c.stored.toString(Qt::ISODate).toStdString();
}

TEST(AnniversaryDates, AnEventOverNewYearKeepsItsLength)
{
    const ShownDates shown = shownDatesInYear(QDate(1999, 12, 31), QDate(2000, 1, 1), 2024);
    EXPECT_EQ(shown.start, QDate(2024, 12, 31));
    EXPECT_EQ(shown.end, QDate(2025, 1, 1));
    const ShownDates oneDay = shownDatesInYear(QDate(1980, 5, 15), QDate(1980, 5, 15), 2024);
    EXPECT_EQ(oneDay.start, oneDay.end);
}

// The anniversary's day before or after a date: in the date's year, or the year before or after.
TEST(AnniversaryDates, TheLastAndTheNextDayItFallsOn)
{
    struct Case {
        QDate stored, day, last, next;
    } const cases[] = {
        {QDate(1990, 1, 27), QDate(2025, 12, 18), QDate(2025, 1, 27), QDate(2026, 1, 27)},
        {QDate(1990, 1, 27), QDate(2026, 1, 27), QDate(2026, 1, 27), QDate(2026, 1, 27)},
        {QDate(1990, 12, 31), QDate(2026, 1, 1), QDate(2025, 12, 31), QDate(2026, 12, 31)},
        {QDate(1980, 2, 29), QDate(2027, 3, 1), QDate(2027, 2, 28), QDate(2028, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(lastShownOnOrBefore(c.stored, c.day), c.last);
        EXPECT_EQ(nextShownOnOrAfter(c.stored, c.day), c.next);
    }
}

// The month-days read for the days shown: one run, two over New Year, the 29th of February with
// the 28th of a year without it, all of them for a year or more.
TEST(AnniversaryDates, TheMonthDaysOfTheDaysShown)
{
    using Runs = std::vector<std::pair<int, int>>;
    struct Case {
        QDate first, last;
        Runs runs;
    } const cases[] = {
        {QDate(2024, 6, 3), QDate(2024, 6, 3), {{603, 603}}},
        {QDate(2024, 5, 27), QDate(2024, 7, 7), {{527, 707}}},
        {QDate(2024, 12, 28), QDate(2025, 1, 3), {{1228, 1231}, {101, 103}}},
        {QDate(2025, 2, 22), QDate(2025, 2, 28), {{222, 229}}},    // 29 February shown on the 28th
        {QDate(2024, 2, 22), QDate(2024, 2, 28), {{222, 228}}},    // a leap year has its own 29th
        {QDate(2024, 2, 26), QDate(2024, 3, 3), {{226, 303}}},
        {QDate(2024, 12, 31), QDate(2025, 2, 28), {{1231, 1231}, {101, 229}}},
        {QDate(2023, 3, 1), QDate(2024, 2, 29), {{101, 1231}}},    // 366 days: every day of the year
        {QDate(2023, 3, 2), QDate(2024, 2, 29), {{302, 1231}, {101, 229}}},
        {QDate(2024, 6, 3), QDate(2024, 6, 2), {}},
        {QDate(), QDate(2024, 6, 2), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toString(Qt::ISODate).toStdString() + " - " + c.last.toString(Qt::ISODate).toStdString());
        Runs runs;
        for (const MonthDays& m : monthDaysShown(c.first, c.last))
            runs.emplace_back(m.first, m.last);
        EXPECT_EQ(runs, c.runs);
    }
    EXPECT_EQ(monthDay(QDate(1980, 2, 29)), 229);
}

} // namespace
} // namespace orvi::organizer
