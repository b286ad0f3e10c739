/*
 * Guards the changes made to an appointment and works out on which dates it is shown. The setters
 * store a value, have the manager reindex when the days or schedules may differ, and finish in
 * changed() when the change has to be posted. changed() posts at once or leaves that to the
 * closing endUpdate(). Both occurrence lookups build on occurrenceOfYear(), which hands yearly
 * appointments to recurrenceInYear().
 */
#include "organizer/appointment.h"

#include "organizer/anniversary_dates.h"
#include "organizer/schedule_error.h"
#include "organizer/schedule_manager.h"

#include <cstdlib>

namespace orvi::organizer {

void Appointment::setStartEnd(QDate startDate, QTime startTime, QDate endDate, QTime endTime)
{
    // An end of 00:00 means the close of that day: 22:00 to 00:00 on one date becomes 22:00 to
    // 23:59:59 and passes the check below.
    if (!endTime.isValid() || endTime < QTime(0, 0, 1))
        endTime = QTime(23, 59, 59);
    if (!startTime.isValid())
        startTime = QTime(0, 0);
    // Both checks come before the first assignment, so a refused call leaves the appointment
    // unchanged.
    if (!startDate.isValid() || !endDate.isValid() || endDate < startDate)
        throw EScheduleError(QStringLiteral("Invalid start and end dates"));
    if (startDate == endDate && startTime >= endTime)
        throw EScheduleError(QStringLiteral("Invalid start and end times"));
    startDate_ = startDate;
    startTime_ = startTime;
    endDate_ = endDate;
    endTime_ = endTime;
    manager_.reindex(*this);
    changed();
}

void Appointment::setYearlySince(QDate since)
{
    if (since == yearlySince_)
        return;
    yearlySince_ = since;
    manager_.reindex(*this);
}

Appointment::Occurrence Appointment::recurrenceInYear(int year) const
{
    if (!startDate_.isValid())
        return {};
    // Only the length of the own dates counts here: own dates of 3 to 5 May with a since date of 3
    // May 2010 give 3 to 5 May 2010, which is then moved to the year.
    const ShownDates shown =
        shownDatesInYear(yearlySince_, yearlySince_.addDays(startDate_.daysTo(endDate_)), year);
    return {QDateTime(shown.start, startTime_), QDateTime(shown.end, endTime_)};
}

Appointment::Occurrence Appointment::occurrenceOfYear(int year) const
{
    if (!isYearly())
        return {start(), end()};
    if (year < yearlySince_.year())
        return {};
    return recurrenceInYear(year);
}

Appointment::Occurrence Appointment::occurrenceOn(QDate day) const
{
    // An occurrence over New Year is shown in the next year too.
    for (int year : {day.year(), day.year() - 1}) {
        const Occurrence o = occurrenceOfYear(year);
        if (o.isValid() && o.start.date() <= day && day <= o.end.date())
            return o;
        // A one-off gives the same dates for either year, so one try is enough.
        if (!isYearly())
            break;
    }
    return {};
}

Appointment::Occurrence Appointment::occurrenceNearest(QDate day) const
{
    if (!isYearly())
        return {start(), end()};
    Occurrence nearest;
    // Years on both sides are needed around New Year: for 2 January 2025 and an event of 30
    // December, the 2024 occurrence is 3 days away and the 2025 one 362.
    for (int year : {day.year() - 1, day.year(), day.year() + 1}) {
        const Occurrence o = occurrenceOfYear(year);
        if (o.isValid() &&
            (!nearest.isValid() || std::abs(o.start.date().daysTo(day)) < std::abs(nearest.start.date().daysTo(day))))
            nearest = o;
    }
    return nearest.isValid() ? nearest : Occurrence{start(), end()};
}

void Appointment::setDescription(const QString& description)
{
    description_ = description;
    changed();
}

void Appointment::setAlarmEnabled(bool enabled)
{
    alarmEnabled_ = enabled;
    changed();
}

void Appointment::setAlarmAdvance(int minutes)
{
    alarmAdvance_ = minutes < 0 ? 0 : minutes;
    changed();
}

void Appointment::setPersonId(qint64 id)
{
    personId_ = id;
    changed();
}

void Appointment::addSchedule(const QString& name)
{
    if (schedules_.contains(name))
        return;
    schedules_ << name;
    manager_.reindex(*this);
}

void Appointment::removeSchedule(const QString& name)
{
    if (schedules_.removeAll(name) > 0)
        manager_.reindex(*this);
}

void Appointment::removeFromAllSchedules()
{
    if (schedules_.isEmpty())
        return;
    schedules_.clear();
    manager_.reindex(*this);
}

void Appointment::endUpdate()
{
    if (updating_ == 0 || --updating_ > 0)
        return;
    if (modified_ && !doNotPost_)
        manager_.postAppointment(*this);
}

void Appointment::changed()
{
    manager_.noteChange();
    if (doNotPost_ || manager_.isLoading() || manager_.isRefreshing())
        return;
    modified_ = true;
    manager_.noteModified(*this);
    if (updating_ == 0)
        manager_.postAppointment(*this);
}

} // namespace orvi::organizer
