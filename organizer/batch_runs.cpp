/*
 * Joins neighbouring day numbers into runs in one pass, relying on the set to deliver them
 * ascending and without duplicates.
 */
#include "organizer/batch_runs.h"

namespace orvi::organizer {

std::vector<std::pair<QDate, QDate>> consecutiveRuns(const std::set<qint64>& days)
{
    std::vector<std::pair<QDate, QDate>> runs;
    qint64 first = 0, last = 0;
    bool open = false;
    // Days 10, 11, 12 and 15 give the runs 10 to 12 and 15 to 15.
    for (qint64 day : days) {
        if (open && day == last + 1) {
            last = day;
            continue;
        }
        if (open)
            runs.emplace_back(QDate::fromJulianDay(first), QDate::fromJulianDay(last));
        first = last = day;
        open = true;
    }
    // The last run has no following day to close it; an empty set leaves nothing open and gives no
    // runs.
    if (open)
        runs.emplace_back(QDate::fromJulianDay(first), QDate::fromJulianDay(last));
    return runs;
}

} // namespace orvi::organizer
