#pragma once
// The schedule manager (JvTFScheduleManagerORVI): holds the appointments of the three schedules
// in memory and serves them to the views, the wizards and the alarms. What it holds comes from
// its events, which the schedule bridge (schedule_bridge.h) fills:
//
//   - load batch: views and the alarms ask for schedules by name and date; the manager collects
//     the dates not loaded yet and calls the load event once per run of consecutive dates of one
//     name. While it loads, changes to appointments are neither marked modified nor posted;
//   - post: an appointment changed outside loading and refreshing (see appointment.h), and post
//     all; the modified mark is cleared once the event has run;
//   - delete: deleteAppointment() calls the delete event; the appointment stays held;
//   - refresh: refreshAll() calls the refresh event once for every held appointment, with
//     nothing posted meanwhile. Afterwards the appointments left in no schedule are discarded
//     and every date counts as not loaded, so that the views read their dates again.
//
// Held appointments are never re-read by a batch load: their values in memory win until they are
// discarded (flush(), discard()). Anything that keeps an appointment across a refresh or a flush
// marks it persistent; appointmentDiscarded tells who follows appointments that one is gone.

#include "organizer/appointment.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace orvi::organizer {

class ScheduleManager : public QObject {
    Q_OBJECT
public:
    struct Events {
        // The batch's schedule name and its first and last date.
        std::function<void(const QString& name, QDate first, QDate last)> loadBatch;
        std::function<void(Appointment&)> post;
        std::function<void(Appointment&)> remove;
        std::function<void(Appointment&)> refresh;
    };

    explicit ScheduleManager(QObject* parent = nullptr);
    ~ScheduleManager() override;

    void setEvents(Events events) { events_ = std::move(events); }

    // ---- appointments
    struct Requested {
        Appointment* appointment;
        bool isNew;
    };
    // The held appointment with this id, or a new one with it.
    Requested requestAppointment(const QString& id);
    // A new appointment with a generated id (appointment_id.h).
    Appointment& createAppointment();
    // Throws EScheduleError "Could not create new appointment. Appointment with given ID already
    // exists" when the id is held.
    Appointment& createAppointment(const QString& id);
    Appointment* findAppointment(const QString& id) const;
    int appointmentCount() const { return int(appointments_.size()); }
    // Every held appointment, in no particular order.
    std::vector<Appointment*> appointments() const;
    // The appointments shown in the schedule on that date, by their start there (a yearly one's
    // occurrence of that date, appointment.h).
    std::vector<Appointment*> appointmentsOn(const QString& schedule, QDate date) const;

    // ---- loading
    // Asks for the dates of a schedule; dates loaded already are left out.
    void requestSchedule(const QString& name, QDate date) { requestSchedules(name, date, date); }
    void requestSchedules(const QString& name, QDate first, QDate last);
    // Loads what was asked for: one load event per run of consecutive dates of a name; requests
    // made while loading are loaded in the same round. Inside a BatchScope it waits for the end
    // of the scope.
    void processBatches();
    bool isLoaded(const QString& name, QDate date) const;
    bool isLoading() const { return loading_ > 0; }
    bool isRefreshing() const { return refreshing_; }
    // Counts the loading and refreshing rounds: what is read twice within one round is the same.
    int round() const { return round_; }

    // Collects the requests of several views into one round of batches.
    class BatchScope {
    public:
        explicit BatchScope(ScheduleManager& manager) : manager_(manager) { ++manager_.batchScopes_; }
        ~BatchScope() noexcept(false);
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;

    private:
        ScheduleManager& manager_;
    };

    // ---- writing
    // Runs the post event and clears the modified mark.
    void postAppointment(Appointment& appointment);
    // Posts every held appointment that is modified.
    void postAll();
    void deleteAppointment(Appointment& appointment);
    void refreshAll();
    // Discards every appointment that belongs to no schedule and is not persistent.
    void flush();
    // Discards one appointment (it leaves its schedules first).
    void discard(Appointment& appointment);

signals:
    // What the views show may have changed: repaint, and ask again for the dates shown.
    void schedulesChanged();
    void appointmentDiscarded(orvi::organizer::Appointment* appointment);
    // Every date counts as not loaded again (after a refresh): views ask for their dates anew.
    void datesForgotten();

private:
    friend class Appointment;
    void reindex(Appointment& appointment);
    void unindex(Appointment& appointment);
    static int yearDay(QDate date);
    // The days of the year on which a yearly appointment may be shown.
    static std::vector<int> yearDaysOf(const Appointment& appointment);
    // Order of the appointments of a day: by start date and time.
    static bool startsBefore(const Appointment* a, const Appointment* b);
    void noteModified(Appointment& appointment) { modified_.insert(&appointment); }
    // An appointment changed: the views repaint now, or at the end of the loading or refreshing.
    void noteChange();
    void erase(Appointment& appointment);

    Events events_;
    QHash<QString, Appointment*> byId_;
    std::map<Appointment*, std::unique_ptr<Appointment>> appointments_;
    // schedule name -> Julian day -> appointments shown that day
    QHash<QString, QHash<qint64, std::vector<Appointment*>>> days_;
    // schedule name -> day of the year (month * 32 + day) -> yearly appointments that may be
    // shown that day in some year
    QHash<QString, QHash<int, std::vector<Appointment*>>> yearDays_;
    QHash<QString, QSet<qint64>> loaded_;
    QSet<Appointment*> modified_;   // what postAll() posts
    std::map<QString, std::set<qint64>> pending_;
    int loading_ = 0;
    bool refreshing_ = false;
    bool processing_ = false;
    int batchScopes_ = 0;
    int round_ = 0;
    bool changeNoted_ = false;
};

} // namespace orvi::organizer
