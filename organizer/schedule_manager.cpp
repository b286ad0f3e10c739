/*
 * Holds the appointments in memory and answers which of them a schedule shows on a date. Two
 * indexes serve that lookup, one by actual day and one by month and day for yearly appointments;
 * reindex() rebuilds an appointment's entries in them. Requested dates gather as pending until
 * processBatches() passes them to the load event. Posting, deleting and refreshing also go out
 * through events, and change signals are held back while a loading or refreshing round runs.
 * Discarding ends in erase(), which takes the appointment out of the indexes and lookups before
 * destroying it.
 */
#include "organizer/schedule_manager.h"

#include "common/with_cleanup.h"
#include "organizer/appointment_id.h"
#include "organizer/batch_runs.h"
#include "organizer/schedule_error.h"

#include <algorithm>

namespace orvi::organizer {

ScheduleManager::ScheduleManager(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("JvTFScheduleManagerORVI"));
}

ScheduleManager::~ScheduleManager() = default;

// ---- appointments ----------------------------------------------------------------------------

ScheduleManager::Requested ScheduleManager::requestAppointment(const QString& id)
{
    if (Appointment* held = findAppointment(id))
        return {held, false};
    return {&createAppointment(id), true};
}

Appointment& ScheduleManager::createAppointment()
{
    QString id = newAppointmentId();
    // Generated ids are drawn again until one is free, so the throwing check in the overload below
    // is not reached from here.
    while (byId_.contains(id))
        id = newAppointmentId();
    return createAppointment(id);
}

Appointment& ScheduleManager::createAppointment(const QString& id)
{
    if (byId_.contains(id))
        throw EScheduleError(
            QStringLiteral("Could not create new appointment. Appointment with given ID already exists"));
    auto appointment = std::unique_ptr<Appointment>(new Appointment(*this, id));
    Appointment* raw = appointment.get();
    // The map owns the object and byId_ only points to it, so both must be changed together, as
    // erase() does.
    appointments_.emplace(raw, std::move(appointment));
    byId_.insert(id, raw);
    return *raw;
}

Appointment* ScheduleManager::findAppointment(const QString& id) const { return byId_.value(id, nullptr); }

// Returns a copy of the pointers, which lets flush() and refreshAll() walk the list while
// appointments are being erased.
std::vector<Appointment*> ScheduleManager::appointments() const
{
    std::vector<Appointment*> all;
    all.reserve(appointments_.size());
    for (const auto& [raw, owned] : appointments_)
        all.push_back(raw);
    return all;
}

std::vector<Appointment*> ScheduleManager::appointmentsOn(const QString& schedule, QDate date) const
{
    std::vector<Appointment*> shown;
    if (const auto days = days_.constFind(schedule); days != days_.constEnd())
        if (const auto day = days->constFind(date.toJulianDay()); day != days->constEnd())
            shown = *day;   // kept in order of start by reindex()
    const auto yearly = yearDays_.constFind(schedule);
    if (yearly == yearDays_.constEnd())
        return shown;
    // The yearly index gives candidates only: an appointment of 29 February is also listed under
    // the 28th for common years. occurrenceOn() decides whether it is shown on this very date.
    const auto candidates = yearly->constFind(yearDay(date));
    if (candidates == yearly->constEnd())
        return shown;
    // The yearly ones join them in order of their start on that date.
    std::vector<std::pair<QDateTime, Appointment*>> byStart;
    for (Appointment* a : shown)
        byStart.emplace_back(a->start(), a);
    for (Appointment* a : *candidates)
        if (const Appointment::Occurrence o = a->occurrenceOn(date); o.isValid())
            byStart.emplace_back(o.start, a);
    // With equal starts the stable sort keeps ordinary appointments ahead of yearly ones.
    std::stable_sort(byStart.begin(), byStart.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    shown.clear();
    for (const auto& [start, a] : byStart)
        shown.push_back(a);
    return shown;
}

bool ScheduleManager::startsBefore(const Appointment* a, const Appointment* b)
{
    if (a->startDate_ != b->startDate_)
        return a->startDate_ < b->startDate_;
    return a->startTime_ < b->startTime_;
}

// ---- the day index ---------------------------------------------------------------------------

void ScheduleManager::unindex(Appointment& a)
{
    // Works from the schedules and dates recorded at the last indexing, not the current ones,
    // which may have changed already; going by the current values would leave stale pointers
    // behind.
    for (const QString& name : std::as_const(a.indexedSchedules_)) {
        if (a.indexedFrom_.isValid()) {
            auto& days = days_[name];
            for (qint64 d = a.indexedFrom_.toJulianDay(); d <= a.indexedTo_.toJulianDay(); ++d) {
                auto day = days.find(d);
                if (day == days.end())
                    continue;
                std::erase(*day, &a);
                if (day->empty())
                    days.erase(day);
            }
        }
        auto& yearly = yearDays_[name];
        for (int key : a.indexedYearDays_) {
            auto day = yearly.find(key);
            if (day == yearly.end())
                continue;
            std::erase(*day, &a);
            if (day->empty())
                yearly.erase(day);
        }
    }
    a.indexedSchedules_.clear();
    a.indexedFrom_ = a.indexedTo_ = QDate();
    a.indexedYearDays_.clear();
}

// Unique because a day is always below 32: 31 January gives 63 and 1 February gives 65.
int ScheduleManager::yearDay(QDate date) { return date.month() * 32 + date.day(); }

std::vector<int> ScheduleManager::yearDaysOf(const Appointment& a)
{
    // Its days in a leap year and in a common year, where 29 February moves to the 28th; one
    // occurrence is shown for a year at most.
    std::set<int> keys;
    for (int year : {2000, 2001}) {
        const Appointment::Occurrence o = a.recurrenceInYear(year);
        // Stopping 365 days after the start covers at most 366 dates, enough to reach each day of
        // a year however long the appointment is.
        const QDate last = std::min(o.end.date(), o.start.date().addDays(365));
        for (QDate d = o.start.date(); d <= last; d = d.addDays(1))
            keys.insert(yearDay(d));
    }
    return {keys.begin(), keys.end()};
}

void ScheduleManager::reindex(Appointment& a)
{
    // The old entries must go first, since a changed start would leave the day lists out of order
    // for the binary search below. An appointment with an invalid date or no schedule then stays
    // unindexed, but the change is still noted.
    unindex(a);
    if (a.startDate_.isValid() && a.endDate_.isValid() && !a.schedules_.isEmpty()) {
        if (a.isYearly()) {
            a.indexedYearDays_ = yearDaysOf(a);
            for (const QString& name : std::as_const(a.schedules_)) {
                auto& yearly = yearDays_[name];
                for (int key : a.indexedYearDays_)
                    yearly[key].push_back(&a);
            }
        } else {
            for (const QString& name : std::as_const(a.schedules_)) {
                auto& days = days_[name];
                for (qint64 d = a.startDate_.toJulianDay(); d <= a.endDate_.toJulianDay(); ++d) {
                    std::vector<Appointment*>& day = days[d];
                    // Inserts after those with an equal start, so they stay in the order in which
                    // they were indexed.
                    day.insert(std::upper_bound(day.begin(), day.end(), &a, startsBefore), &a);
                }
            }
            a.indexedFrom_ = a.startDate_;
            a.indexedTo_ = a.endDate_;
        }
        a.indexedSchedules_ = a.schedules_;
    }
    noteChange();
}

void ScheduleManager::noteChange()
{
    if (loading_ > 0 || refreshing_ || processing_) {
        changeNoted_ = true;
        return;
    }
    changeNoted_ = false;
    emit schedulesChanged();
}

// ---- loading ---------------------------------------------------------------------------------

void ScheduleManager::requestSchedules(const QString& name, QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid())
        return;
    // A name enters pending_ only when a day is really missing, so an empty pending_ means there
    // is nothing to load.
    const QSet<qint64>& loaded = loaded_[name];
    for (qint64 d = first.toJulianDay(); d <= last.toJulianDay(); ++d)
        if (!loaded.contains(d))
            pending_[name].insert(d);
}

bool ScheduleManager::isLoaded(const QString& name, QDate date) const
{
    const auto loaded = loaded_.constFind(name);
    return loaded != loaded_.constEnd() && loaded->contains(date.toJulianDay());
}

ScheduleManager::BatchScope::~BatchScope() noexcept(false)
{
    // Only the outermost scope loads. While an exception is unwinding nothing is loaded, and the
    // requests stay pending for a later call.
    if (--manager_.batchScopes_ == 0 && std::uncaught_exceptions() == 0)
        manager_.processBatches();
}

void ScheduleManager::processBatches()
{
    // A call made from within a load event returns here; the loop below picks up what it
    // requested.
    if (processing_ || batchScopes_ > 0 || pending_.empty())
        return;
    processing_ = true;
    ++round_;
    withCleanup(
        [&] {
            while (!pending_.empty()) {
                // Copied, because the entry is erased next and load events may add to pending_.
                const auto [name, days] = *pending_.begin();
                pending_.erase(pending_.begin());
                // Marked before loading: a batch that fails is reported once, not at every paint.
                QSet<qint64>& loaded = loaded_[name];
                for (qint64 d : days)
                    loaded.insert(d);
                // Pending days 10, 11, 12 and 15 give two load events, 10 to 12 and 15 to 15.
                for (const auto& [first, last] : consecutiveRuns(days)) {
                    ++loading_;
                    withCleanup([&] { if (events_.loadBatch) events_.loadBatch(name, first, last); },
                                [&] { --loading_; });
                }
            }
        },
        [&] {
            // Cleared before the signal so that a receiver can start a new round at once. Names
            // still pending after a failure are dropped; their days were not marked loaded and can
            // be requested again.
            processing_ = false;
            pending_.clear();
            changeNoted_ = false;
            emit schedulesChanged();
        });
}

// ---- writing ---------------------------------------------------------------------------------

void ScheduleManager::postAppointment(Appointment& appointment)
{
    if (events_.post)
        events_.post(appointment);
    // Reached only if the event did not throw; otherwise the mark stays and postAll() tries again.
    appointment.modified_ = false;
    modified_.remove(&appointment);
}

void ScheduleManager::postAll()
{
    const QList<Appointment*> modified = modified_.values();
    // Membership is tested before the pointer is used, since an earlier post may have discarded
    // this appointment.
    for (Appointment* a : modified)
        if (modified_.contains(a) && a->isModified())
            postAppointment(*a);
}

void ScheduleManager::deleteAppointment(Appointment& appointment)
{
    if (events_.remove)
        events_.remove(appointment);
}

void ScheduleManager::refreshAll()
{
    ++round_;
    refreshing_ = true;
    withCleanup(
        [&] {
            for (Appointment* a : appointments())
                if (events_.refresh && appointments_.count(a))
                    events_.refresh(*a);
        },
        [&] {
            refreshing_ = false;
            // loaded_ must be empty before the signals go out, or receivers asking for their dates
            // again would find them already loaded.
            flush();
            // What was discarded is read again when a view or the alarms ask for its dates.
            loaded_.clear();
            changeNoted_ = false;
            emit datesForgotten();
            emit schedulesChanged();
        });
}

void ScheduleManager::flush()
{
    for (Appointment* a : appointments())
        if (a->schedules().isEmpty() && !a->isPersistent())
            erase(*a);
}

void ScheduleManager::discard(Appointment& appointment)
{
    // erase() itself announces no change, so flush() can drop many without a repaint for each.
    erase(appointment);
    noteChange();
}

void ScheduleManager::erase(Appointment& a)
{
    unindex(a);
    // Sent while the object is still alive and can be found by id; receivers must let go of the
    // pointer now, as the last line here destroys it.
    emit appointmentDiscarded(&a);
    byId_.remove(a.id());
    modified_.remove(&a);
    appointments_.erase(&a);
}

} // namespace orvi::organizer
