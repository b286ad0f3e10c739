#pragma once
// Anniversaries are stored with the date of the event (a birth date keeps its year) and shown
// in the current year, on the stored month and day.
//
// 29 February in a year without it is shown on 28 February: the anniversary stays in its month
// (the month view shows it among February's days) and comes before the day that would follow it.

#include <QDate>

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

} // namespace orvi::organizer
