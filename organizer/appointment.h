#pragma once
// One appointment of the organizer, held by the schedule manager (schedule_manager.h).
//
// Every change made outside the manager's loading and refreshing marks the appointment modified
// and posts it at once through the manager, unless it is inside a beginUpdate()/endUpdate()
// bracket (then the end of the bracket posts it) or its do-not-post-temporarily flag is set
// (then the change is neither marked nor posted). The alarm-seen mark, the schedule name, the
// schedules it is shown in, the yearly recurrence and the two flags are no such change.
//
// A yearly appointment (an anniversary) comes back every year: it is shown on the month and day
// of the date it recurs since (29 February on 28 February in a year without it), in that date's
// year and every year after, for as many days as its own dates span. Its own dates are one of
// those years' (the organizer keeps them in the current year).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

namespace orvi::organizer {

class ScheduleManager;

class Appointment {
public:
    Appointment(const Appointment&) = delete;
    Appointment& operator=(const Appointment&) = delete;

    const QString& id() const { return id_; }
    ScheduleManager& manager() const { return manager_; }

    QDate startDate() const { return startDate_; }
    QTime startTime() const { return startTime_; }
    QDate endDate() const { return endDate_; }
    QTime endTime() const { return endTime_; }
    QDateTime start() const { return QDateTime(startDate_, startTime_); }
    QDateTime end() const { return QDateTime(endDate_, endTime_); }
    // Refused with "Invalid start and end dates" when the end date is before the start date and
    // with "Invalid start and end times" when the dates are equal and the start time is not
    // before the end time (EScheduleError). An end time within the first second of the day
    // stands for 23:59:59.
    void setStartEnd(QDate startDate, QTime startTime, QDate endDate, QTime endTime);

    // Makes the appointment recur every year since the date (the event's own date); an invalid
    // date makes it a one-off again.
    void setYearlySince(QDate since);
    QDate yearlySince() const { return yearlySince_; }
    bool isYearly() const { return yearlySince_.isValid(); }

    // Where the appointment stands in the views on a day: its own start and end, or for a yearly
    // one the start and end of the year's occurrence that covers the day.
    struct Occurrence {
        QDateTime start, end;
        bool isValid() const { return start.isValid(); }
    };
    // The occurrence shown on the day; invalid when the appointment is not shown that day.
    Occurrence occurrenceOn(QDate day) const;
    // The occurrence that starts nearest to the day (its own dates when it is not yearly).
    Occurrence occurrenceNearest(QDate day) const;

    const QString& description() const { return description_; }
    void setDescription(const QString& description);
    bool alarmEnabled() const { return alarmEnabled_; }
    void setAlarmEnabled(bool enabled);
    // Minutes before the start; a negative value is taken as 0.
    int alarmAdvance() const { return alarmAdvance_; }
    void setAlarmAdvance(int minutes);
    qint64 personId() const { return personId_; }
    void setPersonId(qint64 id);

    bool alarmSeen() const { return alarmSeen_; }
    void setAlarmSeen(bool seen) { alarmSeen_ = seen; }
    // "TRANSLATORS", "PERSONNEL" or "ANNIVERSARIES": the table it is stored in.
    const QString& scheduleName() const { return scheduleName_; }
    void setScheduleName(const QString& name) { scheduleName_ = name; }

    // The schedules it is shown in, on every date from its start date to its end date.
    const QStringList& schedules() const { return schedules_; }
    void addSchedule(const QString& name);
    void removeSchedule(const QString& name);
    void removeFromAllSchedules();

    // Kept by the manager's flush while it belongs to no schedule.
    bool isPersistent() const { return persistent_; }
    void setPersistent(bool on) { persistent_ = on; }
    bool doNotPostTemporarily() const { return doNotPost_; }
    void setDoNotPostTemporarily(bool on) { doNotPost_ = on; }

    bool isModified() const { return modified_; }
    void beginUpdate() { ++updating_; }
    // Closing the outermost bracket posts the appointment when it was changed inside it.
    void endUpdate();
    bool isUpdating() const { return updating_ > 0; }
    // Leaves every open bracket without posting (an edit that failed half-way).
    void abandonUpdate() { updating_ = 0; }

private:
    friend class ScheduleManager;
    Appointment(ScheduleManager& manager, QString id) : manager_(manager), id_(std::move(id)) {}
    void changed();
    // The occurrence of the year (its own dates when it is not yearly); invalid before the year
    // it recurs since.
    Occurrence occurrenceOfYear(int year) const;
    // The year's occurrence of a yearly appointment, whatever year it recurs since.
    Occurrence recurrenceInYear(int year) const;

    ScheduleManager& manager_;
    QString id_;
    QDate startDate_, endDate_;
    QTime startTime_{0, 0}, endTime_{0, 0};
    QDate yearlySince_;
    QString description_;
    bool alarmEnabled_ = false;
    int alarmAdvance_ = 0;
    bool alarmSeen_ = false;
    qint64 personId_ = 0;
    QString scheduleName_;
    QStringList schedules_;
    bool persistent_ = false;
    bool doNotPost_ = false;
    bool modified_ = false;
    int updating_ = 0;

    // Where the manager's day index holds it now.
    QStringList indexedSchedules_;
    QDate indexedFrom_, indexedTo_;
    std::vector<int> indexedYearDays_;   // of a yearly one: month * 32 + day of each day shown
};

} // namespace orvi::organizer
