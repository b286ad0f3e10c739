/*
 * Polls watched day schedules on a timer and calls the handler for appointments whose alarm is
 * due. A tick collects new entries from the manager's schedules, then raises the due ones through
 * the handler. The entry vector and the hash of positions into it are kept in step: a discarded
 * appointment leaves the hash at once, but its emptied slot stays until the next tick. The enabled
 * flag, the pause count and the ticking flag together decide whether the timer may run.
 */
#include "organizer/alarm_component.h"

#include "common/clock.h"
#include "common/unhandled_errors.h"
#include "common/with_cleanup.h"
#include "organizer/schedule_manager.h"

#include <QTimer>

namespace orvi::organizer {

AlarmComponent::AlarmComponent(ScheduleManager& manager, QObject* parent)
    : QObject(parent), manager_(manager), timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("JvTFAlarmForORVI"));
    timer_->setInterval(timerInterval);
    connect(timer_, &QTimer::timeout, this, guarded([this] { tick(); }));
    // Entries hold plain pointers, so a discarded appointment must be cleared from them here,
    // before a later tick could use it.
    connect(&manager_, &ScheduleManager::appointmentDiscarded, this, &AlarmComponent::forget);
}

AlarmComponent::~AlarmComponent() = default;

void AlarmComponent::setEnabled(bool on)
{
    enabled_ = on;
    applyTimer();
}

void AlarmComponent::restart()
{
    timer_->stop();
    applyTimer();
}

bool AlarmComponent::isTimerRunning() const { return timer_->isActive(); }

void AlarmComponent::applyTimer()
{
    if (enabled_ && pauses_ == 0 && !ticking_) {
        // Starting an active QTimer would begin its interval again, so a running one is left
        // alone; restart() stops it first to get exactly that effect.
        if (!timer_->isActive())
            timer_->start();
    } else {
        timer_->stop();
    }
}

void AlarmComponent::addResource(const QString& scheduleName)
{
    if (!resources_.contains(scheduleName))
        resources_ << scheduleName;
}

void AlarmComponent::watch(const QString& scheduleName, QDate date)
{
    if (isWatched(scheduleName, date))
        return;
    watched_.push_back({scheduleName, date});
    watchedSet_.insert({scheduleName, date.toJulianDay()});
    // Loaded in the round under way, or by the next round (a view's or the next tick's).
    manager_.requestSchedule(scheduleName, date);
}

bool AlarmComponent::isWatched(const QString& scheduleName, QDate date) const
{
    return watchedSet_.contains({scheduleName, date.toJulianDay()});
}

const AlarmComponent::Entry* AlarmComponent::entryOf(const Appointment& appointment) const
{
    const auto found = entryOf_.constFind(&appointment);
    return found == entryOf_.constEnd() ? nullptr : &entries_[*found];
}

void AlarmComponent::tick()
{
    // A handler may open a dialog with its own event loop. The stopped timer and this flag, which
    // applyTimer() checks, keep the timer from starting another round inside this one.
    ticking_ = true;
    timer_->stop();
    withCleanup(
        [&] {
            // Compacting is done here, before the loops, because it shifts the positions that the
            // raising loop counts by.
            dropForgottenEntries();
            const QDate now = today();
            if (!lastTick_.isValid()) {
                lastTick_ = now;   // the first tick: what was watched so far stays
            } else if (now != lastTick_) {
                lastTick_ = now;
                watched_.clear();
                watchedSet_.clear();
                for (const QString& name : std::as_const(resources_)) {
                    watched_.push_back({name, now});
                    watchedSet_.insert({name, now.toJulianDay()});
                }
            }
            {
                // Watched days that a refresh made the manager forget are read again.
                ScheduleManager::BatchScope scope(manager_);
                for (const WatchedDay& w : watched_)
                    manager_.requestSchedule(w.name, w.date);
            }
            for (const WatchedDay& w : watched_) {
                for (Appointment* a : manager_.appointmentsOn(w.name, w.date)) {
                    if (!a->alarmEnabled() || a->alarmSeen() || entryOf_.contains(a))
                        continue;
                    // The position is taken before the push, when the size is still the index the
                    // new entry will get.
                    entryOf_.insert(a, entries_.size());
                    // A start at 09:00 with an advance of 15 gives a next alarm of 08:45.
                    entries_.push_back({a, a->occurrenceOn(w.date).start.date(), defaultSnooze,
                                        a->startTime().addSecs(-60 * a->alarmAdvance()), false});
                }
            }
            // By index: a handler may run a dialog, during which appointments come and go.
            for (size_t i = 0; i < entries_.size(); ++i) {
                if (!entries_[i].appointment || entries_[i].dismissed)
                    continue;
                if (today() > entries_[i].startDate)
                    raise(entries_[i]);
                // The first raise may have discarded the appointment or dismissed the entry, so
                // both are checked again. It also moved the next alarm on, so with a snooze of 1
                // minute this second raise normally does not follow at once.
                if (entries_[i].appointment && !entries_[i].dismissed && timeNow() > entries_[i].nextAlarm)
                    raise(entries_[i]);
            }
        },
        [&] {
            ticking_ = false;
            applyTimer();
        });
}

void AlarmComponent::raise(Entry& entry)
{
    Appointment* appointment = entry.appointment;
    // The handler gets references to local copies, not to the entry's own members, so they stay
    // valid if the vector changes meanwhile.
    int snooze = entry.snoozeMinutes;
    bool dismiss = entry.dismissed;
    if (handler_)
        handler_(*appointment, snooze, dismiss);
    // The entry may have moved while the handler ran.
    const auto found = entryOf_.constFind(appointment);
    // The appointment was discarded during the handler, so there is no entry left to take the
    // results.
    if (found == entryOf_.constEnd())
        return;
    Entry& after = entries_[*found];
    after.snoozeMinutes = snooze;
    after.dismissed = dismiss;
    after.nextAlarm = timeNow().addSecs(60 * snooze);
}

void AlarmComponent::dropForgottenEntries()
{
    // forget() shrinks only the hash, so equal sizes mean there are no emptied slots to remove.
    if (entries_.size() == size_t(entryOf_.size()))
        return;
    std::erase_if(entries_, [](const Entry& e) { return e.appointment == nullptr; });
    entryOf_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        entryOf_.insert(entries_[i].appointment, i);
}

void AlarmComponent::forget(Appointment* appointment)
{
    const auto found = entryOf_.find(appointment);
    if (found == entryOf_.end())
        return;
    // The slot is emptied rather than erased, so the other positions in the hash stay right, even
    // in the middle of a raising loop.
    entries_[*found].appointment = nullptr;
    entryOf_.erase(found);
}

void AlarmComponent::pause()
{
    ++pauses_;
    applyTimer();
}

void AlarmComponent::resume()
{
    // A resume without a matching pause is ignored, so the count never goes below zero.
    if (pauses_ > 0 && --pauses_ == 0)
        restart();
}

AlarmPause::AlarmPause(AlarmComponent& alarms) : alarms_(alarms) { alarms_.pause(); }

AlarmPause::~AlarmPause() { alarms_.resume(); }

} // namespace orvi::organizer
