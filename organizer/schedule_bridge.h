#pragma once
// The schedule bridge: the schedule manager's load, post, delete and refresh events over the three
// schedule tables (schedule_tables.h).
//
//   - Load batch: whatever the batch's name, the translator and personnel rows that lie within
//     the batch's dates and the anniversaries whose month and day fall within them (stored up to
//     its last date) are held, and once a day yesterday's and today's anniversaries; rows held
//     already are left as they are. Anniversaries are shown in the current year
//     (anniversary_dates.h). Each held row's schedule name goes to the alarms' resources, and a
//     day with an alarm still due is watched.
//   - Post: writes the appointment into its table by its id (a new id inserts a row, a known one
//     updates it) through the data module's events, with the organizer busy flag set meanwhile.
//     An anniversary's person goes into the column of the row's own kind; a new row takes the
//     column of the anniversary source.
//   - Delete: deletes the appointment's row, then (unless the organizer is busy) refreshes all.
//   - Refresh: takes the appointment out of its schedules and holds what is stored around today.
//
// Rows are found by id through a dataset of one row over each table; the data module's dataset
// of the schedule is read again after a post or a delete. Within one loading or refreshing round
// a table is read once for the same dates.

#include "organizer/schedule_tables.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <memory>
#include <optional>
#include <vector>

namespace orvi::data {
class Dataset;
}
namespace orvi::store {
class TORVI_DM;
}

namespace orvi::organizer {

struct RowFields;
class AlarmComponent;
class Appointment;
class OrganizerBusy;
class ScheduleManager;

class ScheduleBridge {
public:
    // Installs itself as the manager's events.
    ScheduleBridge(store::TORVI_DM& dm, ScheduleManager& manager, AlarmComponent& alarms, OrganizerBusy& busy);
    ~ScheduleBridge();

    void loadBatch(const QString& batchName, QDate first, QDate last);
    void post(Appointment& appointment);
    void remove(Appointment& appointment);
    void refresh(Appointment& appointment);

    // Which kind of person the anniversary being added or edited belongs to; kept until changed.
    AnniversarySource anniversarySource() const { return anniversarySource_; }
    void setAnniversarySource(AnniversarySource source) { anniversarySource_ = source; }

    // An anniversary as its table stores it.
    struct StoredAnniversary {
        QDate fromDate, toDate;
        QTime fromTime, toTime;
        qint64 client = 0, contact = 0, translator = 0;
        // The kind of the row's person: the first of client, contact, translator that is filled.
        AnniversarySource kind() const;
    };
    std::optional<StoredAnniversary> storedAnniversary(const QString& id);

    // How many rows the load and refresh events have read from each table (benchmarks, tests).
    qint64 rowsRead(Schedule schedule) const { return rowsRead_[int(schedule)]; }

private:
    std::unique_ptr<data::Dataset> datasetWhere(const ScheduleTable& table, const QString& condition);
    std::unique_ptr<data::Dataset> queryWhere(const ScheduleTable& table, const QString& condition);
    data::Dataset& rowById(Schedule schedule, const QString& id);
    void readRows(Schedule schedule, QDate from, QDate to);
    // Reads every row of the query and holds those shown up to `last`.
    void readAll(data::Dataset& query, Schedule schedule, QDate last);
    void readAnniversaries(QDate from, QDate to);
    void holdRow(const ScheduleTable& table, const RowFields& row);
    void holdAnniversary(const RowFields& row);
    void showIn(Appointment& appointment, const QString& name);
    void reopenScheduleDataset(const ScheduleTable& table);

    store::TORVI_DM& dm_;
    ScheduleManager& manager_;
    AlarmComponent& alarms_;
    OrganizerBusy& busy_;
    AnniversarySource anniversarySource_ = AnniversarySource::None;
    std::vector<std::unique_ptr<data::Dataset>> rows_;
    std::unique_ptr<data::Dataset> anniversaryDays_;
    QDate alarmDaysRead_;   // the day on which yesterday's and today's anniversaries were read

    struct TableRead {
        Schedule schedule;
        QDate from, to;
    };
    std::vector<TableRead> readsThisRound_;
    int readsRound_ = -1;
    qint64 rowsRead_[3] = {0, 0, 0};
};

} // namespace orvi::organizer
