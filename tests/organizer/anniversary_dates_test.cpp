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

} // namespace
} // namespace orvi::organizer
