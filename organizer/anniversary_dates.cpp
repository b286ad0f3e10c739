/*
 * Converts between the stored date of a yearly event and the days it falls on in other years. The
 * searches before and after a day build on the single-year conversion, and invalid dates give
 * invalid or empty results.
 */
#include "organizer/anniversary_dates.h"

namespace orvi::organizer {

QDate shownInYear(QDate stored, int year)
{
    if (!stored.isValid())
        return {};
    const QDate shown(year, stored.month(), stored.day());
    if (shown.isValid())
        return shown;
    return QDate(year, 2, 28);  // 29 February in a common year
}

ShownDates shownDatesInYear(QDate storedStart, QDate storedEnd, int year)
{
    const QDate start = shownInYear(storedStart, year);
    if (!storedEnd.isValid() || storedEnd <= storedStart)
        return {start, start};
    // An event from 30 December 1980 to 2 January 1981, moved to 2024, ends on 2 January 2025.
    const QDate end = shownInYear(storedEnd, year + (storedEnd.year() - storedStart.year()));
    return {start, end < start ? start : end};
}

QDate lastShownOnOrBefore(QDate stored, QDate day)
{
    if (!stored.isValid() || !day.isValid())
        return {};
    const QDate inYear = shownInYear(stored, day.year());
    // The earlier year is converted afresh rather than by subtracting a year: 29 February seen
    // from 10 January 2025 gives 29 February 2024, not the 28th.
    return inYear <= day ? inYear : shownInYear(stored, day.year() - 1);
}

QDate nextShownOnOrAfter(QDate stored, QDate day)
{
    if (!stored.isValid() || !day.isValid())
        return {};
    const QDate inYear = shownInYear(stored, day.year());
    return inYear >= day ? inYear : shownInYear(stored, day.year() + 1);
}

int monthDay(QDate date) { return date.month() * 100 + date.day(); }

std::vector<MonthDays> monthDaysShown(QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return {};
    if (first.daysTo(last) >= 365)
        return {{101, 1231}};
    std::vector<MonthDays> runs;
    // From 20 December 2023 to 5 January 2024 the runs are 1220 to 1231 and 101 to 105.
    if (first.year() != last.year())
        runs.push_back({monthDay(first), 1231});
    runs.push_back({first.year() == last.year() ? monthDay(first) : 101, monthDay(last)});
    if (runs.back().last == 228 && !QDate::isLeapYear(last.year()))
        runs.back().last = 229;
    return runs;
}

} // namespace orvi::organizer
