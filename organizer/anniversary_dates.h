#pragma once
// Anniversaries are stored with the date of the event (a birth date keeps its year) and shown
// in the current year, on the stored month and day.
//
// 29 February in a year without it is shown on 28 February: the anniversary stays in its month
// (the month view shows it among February's days) and comes before the day that would follow it.

#include <QDate>

#include <vector>

namespace orvi::organizer {

QDate shownInYear(QDate stored, int year);

// The stored start and end moved to the year: the start to the year's date of its month and day,
// the end by as many years as the start (so an event over New Year keeps its length).
struct ShownDates {
    QDate start, end;
};
ShownDates shownDatesInYear(QDate storedStart, QDate storedEnd, int year);

// The last day on or before `day` on which the anniversary falls (in the year of `day` or in the
// year before it).
QDate lastShownOnOrBefore(QDate stored, QDate day);
// The first day on or after `day` on which the anniversary falls.
QDate nextShownOnOrAfter(QDate stored, QDate day);

// A month and day as one number, month * 100 + day (1 March is 301): the order of the days in a
// year. The database indexes the anniversaries by the month and day of their stored date so.
int monthDay(QDate date);
struct MonthDays {
    int first, last;
};
// The month-days of the anniversaries shown from `first` to `last`: one run, two over New Year,
// every day of the year for a year or more. A run that ends on 28 February of a year without a
// 29th takes the 29th in, as that day's anniversaries are shown on the 28th. Empty for no days.
std::vector<MonthDays> monthDaysShown(QDate first, QDate last);

} // namespace orvi::organizer
