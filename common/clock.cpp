/*
 * Answers the current time from one shared optional moment: the system clock runs through whenever
 * that moment is empty.
 */
#include "common/clock.h"

namespace orvi {
namespace {
std::optional<QDateTime>& fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}
} // namespace

QDateTime currentDateTime()
{
    return fixedMoment() ? *fixedMoment() : QDateTime::currentDateTime();
}

void setFixedDateTime(std::optional<QDateTime> moment) { fixedMoment() = std::move(moment); }

} // namespace orvi
