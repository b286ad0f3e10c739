#pragma once
// The alarm component (JvTFAlarmForORVI): watches day schedules of the schedule manager on a
// 30-second timer and raises the alarms of their appointments.
//
//   - Resource list: the schedule names the bridge reports with every appointment it loads or
//     posts. It is read only at a change of day.
//   - Watched day schedules (name and date): held until the next change of day, loaded through
//     the manager when not loaded yet. At the first tick of a new day they are replaced by
//     today's schedule of every resource name.
//   - Alarm list: one entry per appointment found with its alarm on and not seen in a watched
//     schedule; snooze 1 minute, next alarm time = start time - advance (a time of day, turning
//     over midnight), not dismissed. An entry stays after the alarm was seen, as long as its
//     appointment is held.
//   - A tick raises every entry that is not dismissed when today is after the appointment's
//     start date (a yearly appointment's: that of its occurrence on the watched day), and then
//     when the time of day is after its next alarm time; each raise calls the handler and moves
//     the next alarm time to now + snooze.
//
// Switching it off stops the timer; AlarmPause keeps it off while any pause lives, and switching
// on again restarts the 30-second interval.

#include <QDate>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTime>

#include <functional>
#include <vector>

class QTimer;

namespace orvi::organizer {

class Appointment;
class ScheduleManager;

class AlarmComponent : public QObject {
    Q_OBJECT
public:
    // The program's handler; it may change the snooze and dismiss the entry.
    using AlarmHandler = std::function<void(Appointment& appointment, int& snoozeMinutes, bool& dismiss)>;

    static constexpr int timerInterval = 30'000;   // milliseconds
    static constexpr int defaultSnooze = 1;        // minutes

    explicit AlarmComponent(ScheduleManager& manager, QObject* parent = nullptr);
    ~AlarmComponent() override;

    void setAlarmHandler(AlarmHandler handler) { handler_ = std::move(handler); }

    // On starts the timer (again, from the beginning of the interval), unless a pause holds it.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isTimerRunning() const;
    // Off and on again: the interval starts anew.
    void restart();
    // Pauses nest: the timer stays off until the last pause is resumed, which restarts it.
    void pause();
    void resume();

    void addResource(const QString& scheduleName);
    const QStringList& resources() const { return resources_; }
    void watch(const QString& scheduleName, QDate date);
    bool isWatched(const QString& scheduleName, QDate date) const;
    int watchedCount() const { return int(watched_.size()); }

    struct Entry {
        Appointment* appointment = nullptr;   // null once the appointment is discarded
        QDate startDate;   // of the appointment as shown on the watched day (a yearly one's occurrence)
        int snoozeMinutes = defaultSnooze;
        QTime nextAlarm;
        bool dismissed = false;
    };
    // The entry of an appointment; null when it has none.
    const Entry* entryOf(const Appointment& appointment) const;
    int entryCount() const { return int(entryOf_.size()); }

    // One tick, as the timer runs it.
    void tick();

private:
    struct WatchedDay {
        QString name;
        QDate date;
    };
    void raise(Entry& entry);
    void forget(Appointment* appointment);
    void dropForgottenEntries();
    void applyTimer();

    ScheduleManager& manager_;
    QTimer* timer_;
    AlarmHandler handler_;
    bool enabled_ = false;
    int pauses_ = 0;
    bool ticking_ = false;
    QStringList resources_;
    std::vector<WatchedDay> watched_;
    QSet<QPair<QString, qint64>> watchedSet_;   // the same, to look up
    QDate lastTick_;
    std::vector<Entry> entries_;
    QHash<const Appointment*, size_t> entryOf_;
};

// Keeps the alarm component off while it lives (wizards, prompts, field handlers): no alarm
// dialog opens over them. Pauses nest; the last one to end switches the component on again.
class AlarmPause {
public:
    explicit AlarmPause(AlarmComponent& alarms);
    ~AlarmPause();
    AlarmPause(const AlarmPause&) = delete;
    AlarmPause& operator=(const AlarmPause&) = delete;

private:
    AlarmComponent& alarms_;
};

} // namespace orvi::organizer
