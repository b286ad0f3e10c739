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
    const QDate end = shownInYear(storedEnd, year + (storedEnd.year() - storedStart.year()));
    return {start, end < start ? start : end};
}

} // namespace orvi::organizer
