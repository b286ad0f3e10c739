#pragma once
// Dates asked for grouped into runs of consecutive days: the schedule manager loads each run
// with one call.

#include <QDate>
#include <set>
#include <utility>
#include <vector>

namespace orvi::organizer {

// The runs of consecutive dates in `days` (Julian day numbers), each as its first and last date,
// in date order.
std::vector<std::pair<QDate, QDate>> consecutiveRuns(const std::set<qint64>& days);

} // namespace orvi::organizer
