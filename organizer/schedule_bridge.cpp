/*
 * Moves appointments between the schedule manager and the three schedule tables. The manager calls
 * in through the events set in the constructor: loading runs from loadBatch() through readRows()
 * and readAll() to holdRow() or holdAnniversary(), while posting and deleting work on a single row
 * fetched by rowById(). Anniversaries are stored with their original date but held on this year's
 * day, so both directions convert between the two. Reads are remembered per manager round, so that
 * several requests for the same dates cost one query.
 */
#include "organizer/schedule_bridge.h"

#include "common/clock.h"
#include "common/with_cleanup.h"
#include "data/dataset.h"
#include "data/statement_shapes.h"
#include "organizer/alarm_component.h"
#include "organizer/anniversary_dates.h"
#include "organizer/organizer_busy.h"
#include "organizer/schedule_manager.h"
#include "store/data_module.h"
#include "store/dataset_catalog.h"
#include "store/dataset_factory.h"
#include "store/schema_catalog.h"

#include <algorithm>

namespace orvi::organizer {

namespace {

// What a refresh reads around today.
constexpr int refreshDays = 15;

QString text(QStringView column) { return column.toString(); }

// A null column reads as 0, which the code below takes for "no person".
qint64 number(const data::Dataset& d, QStringView column) { return d.value(text(column)).toLongLong(); }

} // namespace

// The fields of a schedule row in a dataset, looked up once for all the rows read.
struct RowFields {
    // A schedule without a person column gets -1 here, which at() turns into a null value and
    // numberAt() into 0.
    RowFields(const data::Dataset& d, const ScheduleTable& t)
        : dataset(d), id(index(t.id)), fromDate(index(t.fromDate)), fromTime(index(t.fromTime)),
          toDate(index(t.toDate)), toTime(index(t.toTime)), note(index(t.note)), alarm(index(t.alarm)),
          advance(index(t.advance)), seen(index(t.seen)), person(t.person.isEmpty() ? -1 : index(t.person)),
          client(index(anniversaryClientColumn)), contact(index(anniversaryContactColumn)),
          translator(index(anniversaryTranslatorColumn))
    {
    }
    int index(QStringView name) const { return dataset.fieldIndex(name.toString()); }
    // Reads the row the dataset currently stands on, so one RowFields serves the whole loop in
    // readAll().
    QVariant at(int field) const { return field < 0 ? QVariant() : dataset.value(dataset.currentIndex(), field); }
    qint64 numberAt(int field) const { return at(field).toLongLong(); }

    // Has to stay declared before the indexes: members are initialized in declaration order, and
    // index() already uses the dataset.
    const data::Dataset& dataset;
    int id, fromDate, fromTime, toDate, toTime, note, alarm, advance, seen, person, client, contact, translator;
};


ScheduleBridge::ScheduleBridge(store::TORVI_DM& dm, ScheduleManager& manager, AlarmComponent& alarms,
                               OrganizerBusy& busy)
    : dm_(dm), manager_(manager), alarms_(alarms), busy_(busy)
{
    // The callbacks capture this bridge, so the destructor has to take them back, and the manager
    // has to outlive the bridge.
    manager_.setEvents({
        .loadBatch = [this](const QString& name, QDate first, QDate last) { loadBatch(name, first, last); },
        .post = [this](Appointment& a) { post(a); },
        .remove = [this](Appointment& a) { remove(a); },
        .refresh = [this](Appointment& a) { refresh(a); },
    });
}

ScheduleBridge::~ScheduleBridge() { manager_.setEvents({}); }

// A dataset over a schedule's table with a condition of its own, with the data module's events:
// inserts get their key from the table's generator and the defaults of the schedule's dataset.
// It is named as the schedule's dataset, so that the data module's events take it for that one.
std::unique_ptr<data::Dataset> ScheduleBridge::datasetWhere(const ScheduleTable& t, const QString& condition)
{
    // A copy of the catalog's definition, so the changed condition and order stay local. The
    // lookup is not checked for null: each schedule's dataset must be in the catalog.
    store::DatasetDef def = *store::findDatasetDef(t.dataset);
    def.where = condition;
    def.orderBy = {};
    auto d = std::make_unique<data::Dataset>(text(t.dataset), dm_.IBDBORVI());
    d->setStatements(store::statementsFor(def));
    dm_.giveKeys(*d, *store::findTable(t.table));
    d->setCommitRetainingOnWrite(true);
    d->setFieldDefs(store::fieldsFor(def, [this](QStringView name) { return &dm_.dataset(name); }));
    d->beforeInsert = [this](data::Dataset& ds) { dm_.GenericBeforeInsert(ds); };
    d->afterInsert = [this](data::Dataset& ds) { dm_.GenericAfterInsert(ds); };
    d->beforePost = [this](data::Dataset& ds) { dm_.GenericBeforePost(ds); };
    d->afterPost = [this](data::Dataset& ds) { dm_.GenericAfterPost(ds); };
    d->beforeDelete = [this](data::Dataset& ds) { dm_.GenericBeforeDelete(ds); };
    d->afterDelete = [this](data::Dataset& ds) { dm_.GenericAfterDelete(ds); };
    return d;
}

// A query over a schedule's table with a condition of its own, with the columns and order of the
// schedule's batch query: read once from the start to the end, no row window, nothing written.
std::unique_ptr<data::Dataset> ScheduleBridge::queryWhere(const ScheduleTable& t, const QString& condition)
{
    // Only the condition is replaced; the order of the batch query stays. No keys or events are
    // attached, as nothing is inserted or posted through it.
    store::DatasetDef def = *store::findDatasetDef(t.batchQuery);
    def.where = condition;
    auto d = std::make_unique<data::Dataset>(text(t.batchQuery), dm_.IBDBORVI());
    d->setStatements(store::statementsFor(def));
    d->setFieldDefs(store::fieldsFor(def, [this](QStringView name) { return &dm_.dataset(name); }));
    return d;
}

// Opens the one-row dataset of the schedule on the given id; it is empty when the table has no
// such row. The dataset is shared by all calls for that schedule, so a returned reference shows
// another row after the next call.
data::Dataset& ScheduleBridge::rowById(Schedule schedule, const QString& id)
{
    // Built on first use, one dataset per table. They are picked by the schedule's numeric value
    // below, so scheduleTables has to follow the order of the enum.
    if (rows_.empty())
        for (const ScheduleTable& t : scheduleTables)
            rows_.push_back(datasetWhere(t, data::qualified(text(t.table), text(t.id)) + QStringLiteral(" = :\"APPT_KEY\"")));
    data::Dataset& d = *rows_[size_t(schedule)];
    // A change that an earlier post could not store is dropped now.
    if (d.isEditing())
        d.cancel();
    // Closed first, so that opening runs the query with the new key instead of keeping the
    // previous row.
    d.close();
    d.setParam(QStringLiteral("APPT_KEY"), id);
    d.open();
    return d;
}

// ---- loading ---------------------------------------------------------------------------------

void ScheduleBridge::loadBatch(const QString&, QDate first, QDate last)
{
    // The name is ignored: whichever schedule asks, all three tables are read for the dates. The
    // requests of the other schedules in the same round then find their rows already read.
    readRows(Schedule::Translators, first, last);
    readRows(Schedule::Personnel, first, last);
    readRows(Schedule::Anniversaries, first, last);
    // Yesterday's and today's anniversaries are held whatever is shown, so that their alarms are
    // watched; once a day.
    if (alarmDaysRead_ != today()) {
        alarmDaysRead_ = today();
        readRows(Schedule::Anniversaries, today().addDays(-1), today());
    }
}

void ScheduleBridge::readRows(Schedule schedule, QDate from, QDate to)
{
    // What was read counts only within one round of the manager; a new round starts with an empty
    // list, so that changed rows are read again.
    if (manager_.round() != readsRound_) {
        readsRound_ = manager_.round();
        readsThisRound_.clear();
    }
    // Only a range that lies wholly inside an earlier one is skipped. After 1 to 30 June, a
    // request for 10 to 16 June returns here, but 10 June to 5 July is queried in full, and the
    // rows already held are passed over later.
    for (const TableRead& r : readsThisRound_)
        if (r.schedule == schedule && r.from <= from && to <= r.to)
            return;  // read already in this round: the same rows, all held now
    readsThisRound_.push_back({schedule, from, to});

    if (schedule == Schedule::Anniversaries) {
        readAnniversaries(from, to);
        return;
    }
    // The other two schedules use the data module's own batch query, which readAll() closes before
    // and after reading.
    data::Dataset& query = dm_.dataset(scheduleTable(schedule).batchQuery);
    query.setParam(QStringLiteral("D1"), from);
    query.setParam(QStringLiteral("D2"), to);
    readAll(query, schedule, to);
}

// Runs the query, whose parameters must be set by now, from the first row to the last and hands
// each row to the manager. The date limit matters for anniversaries only.
void ScheduleBridge::readAll(data::Dataset& query, Schedule schedule, QDate last)
{
    const ScheduleTable& t = scheduleTable(schedule);
    query.close();
    withCleanup(
        [&] {
            query.open();
            const RowFields fields(query, t);
            for (query.first(); !query.eof(); query.next()) {
                // Counts each row fetched, including those that are already held or are filtered
                // out below.
                ++rowsRead_[int(schedule)];
                // The query matches anniversaries by month and day in any year. With a range
                // ending on 30 June 2024, a row dated 12 June 2025 matches too and is dropped
                // here.
                if (schedule != Schedule::Anniversaries)
                    holdRow(t, fields);
                else if (fields.at(fields.toDate).toDate() <= last)   // not shown before its own date
                    holdAnniversary(fields);
            }
        },
        [&] { query.close(); });
}

// The anniversaries whose month and day fall within the dates, and those that last several days
// (few; the views find the days they cover), through the indexes of db/anniversary_days.sql: the
// conditions use the indexes' own expressions.
void ScheduleBridge::readAnniversaries(QDate from, QDate to)
{
    // Days are compared as month * 100 + day, so 25 December is 1225 and 3 January is 103. A range
    // over New Year needs two runs, because "between 1225 and 103" would match nothing.
    const std::vector<MonthDays> runs = monthDaysShown(from, to);
    if (runs.empty())
        return;
    const ScheduleTable& t = scheduleTable(Schedule::Anniversaries);
    // The query is built once and kept; later calls change only its four parameters.
    if (!anniversaryDays_) {
        const QString table = text(t.table);
        const QString fromDate = data::qualified(table, text(t.fromDate));
        const QString toDate = data::qualified(table, text(t.toDate));
        const QString day = QStringLiteral("(EXTRACT(MONTH FROM %1) * 100 + EXTRACT(DAY FROM %1))").arg(fromDate);
        anniversaryDays_ = queryWhere(
            t, QStringLiteral("(%1 between :\"FIRST_DAY\" and :\"LAST_DAY\" or %1 between :\"FIRST_DAY_2\" and "
                              ":\"LAST_DAY_2\" or (%2 - %3) > 0)")
                   .arg(day, toDate, fromDate));
    }
    data::Dataset& query = *anniversaryDays_;
    query.setParam(QStringLiteral("FIRST_DAY"), runs.front().first);
    query.setParam(QStringLiteral("LAST_DAY"), runs.front().last);
    // A second run over New Year; none is the empty run 0 to 0.
    query.setParam(QStringLiteral("FIRST_DAY_2"), runs.size() > 1 ? runs.back().first : 0);
    // No day can match 0 to 0, as the smallest value, 1 January, is 101.
    query.setParam(QStringLiteral("LAST_DAY_2"), runs.size() > 1 ? runs.back().last : 0);
    readAll(query, Schedule::Anniversaries, to);
}

// Puts the appointment into the schedule and makes that its main name, which post() and remove()
// use to find the table. The alarms learn the name as well, ahead of any watch() on it.
void ScheduleBridge::showIn(Appointment& appointment, const QString& name)
{
    appointment.addSchedule(name);
    appointment.setScheduleName(name);
    alarms_.addResource(name);
}

void ScheduleBridge::holdRow(const ScheduleTable& t, const RowFields& row)
{
    // An appointment that is held already is left as it is, so reading a row again does not
    // overwrite it.
    const auto [a, isNew] = manager_.requestAppointment(row.at(row.id).toString());
    if (!isNew)
        return;
    const QString name = scheduleName(t.schedule);
    const QDate from = row.at(row.fromDate).toDate();
    try {
        a->setStartEnd(from, row.at(row.fromTime).toTime(), row.at(row.toDate).toDate(), row.at(row.toTime).toTime());
    } catch (...) {
        // The appointment is already held under its id at this point. Left there without dates, it
        // would count as known at the next read and never be filled.
        manager_.discard(*a);
        throw;
    }
    a->setDescription(row.at(row.note).toString());
    const bool alarm = row.numberAt(row.alarm) == 1;
    const bool seen = row.numberAt(row.seen) != 0;
    a->setAlarmEnabled(alarm);
    a->setAlarmAdvance(int(row.numberAt(row.advance)));
    a->setAlarmSeen(seen);
    a->setPersonId(row.numberAt(row.person));
    showIn(*a, name);
    // Only an alarm that is switched on and not yet seen needs its day watched.
    if (alarm && !seen)
        alarms_.watch(name, from);
}

// Holds an anniversary on its day in the current year: one stored as 12 June 1980 stands on 12
// June 2024 during 2024, and the original date is kept through setYearlySince(). Start and end
// both get that one day.
void ScheduleBridge::holdAnniversary(const RowFields& row)
{
    const auto [a, isNew] = manager_.requestAppointment(row.at(row.id).toString());
    if (!isNew)
        return;
    const QDate stored = row.at(row.fromDate).toDate();
    const QDate shown = shownInYear(stored, today().year());
    // Moving the appointment to this year is no change by the user. Posting it would write this
    // year's date over the stored one, since post() saves the start date it finds.
    a->setDoNotPostTemporarily(true);
    try {
        a->setStartEnd(shown, row.at(row.fromTime).toTime(), shown, row.at(row.toTime).toTime());
    } catch (...) {
        manager_.discard(*a);
        throw;
    }
    a->setDoNotPostTemporarily(false);
    a->setYearlySince(stored);
    a->setDescription(row.at(row.note).toString());
    const bool alarm = row.numberAt(row.alarm) == 1;
    a->setAlarmEnabled(alarm);
    a->setAlarmAdvance(int(row.numberAt(row.advance)));
    // The stored mark is not used for anniversaries, as the alarm comes again each year; post()
    // writes 0 there too.
    a->setAlarmSeen(false);
    // The filled person column decides; a contact person's row holds no client.
    qint64 person = 0;
    for (int column : {row.client, row.contact, row.translator})
        if (const qint64 id = row.numberAt(column); id != 0)
            person = id;
    a->setPersonId(person);
    showIn(*a, anniversariesSchedule);
    // Its day this year, or yesterday's anniversary whose alarm may still be due.
    const QDate last = lastShownOnOrBefore(stored, today());
    // The shown date would not do around New Year. On 1 January 2025 an anniversary of 31 December
    // 1990 stands on 31 December 2025, but it last fell one day ago and is watched on that day.
    // The first condition leaves out days before the anniversary's own date.
    if (alarm && last >= stored && last.daysTo(today()) <= 1)
        alarms_.watch(anniversariesSchedule, last);
}

// ---- posting ---------------------------------------------------------------------------------

void ScheduleBridge::post(Appointment& a)
{
    // While the flag is set, the alarm handler skips arriving alarms and remove() does not refresh
    // the manager.
    BusyScope busy(busy_);
    const ScheduleTable& t = scheduleTable(scheduleOfName(a.scheduleName()));
    // Whether the id has a row in the table decides between editing and inserting.
    data::Dataset& row = rowById(t.schedule, a.id());
    const bool known = !row.isEmpty();
    // A stored anniversary keeps the kind of person it was entered for. It is read before the row
    // is changed and used further down to choose the column.
    std::optional<AnniversarySource> ownKind;
    if (known && t.schedule == Schedule::Anniversaries) {
        for (AnniversarySource kind : {AnniversarySource::Client, AnniversarySource::ContactPerson,
                                       AnniversarySource::Translator})
            if (number(row, anniversaryPersonColumn(kind)) != 0) {
                ownKind = kind;
                break;
            }
    }
    if (known) {
        row.edit();
    } else {
        row.insert();
        // The row takes the appointment's own id, by which rowById() finds it the next time.
        row.setValue(text(t.id), a.id());
    }
    // These values are taken before an anniversary is moved to this year below, so the table gets
    // the date as entered.
    row.setValue(text(t.fromDate), a.startDate());
    row.setValue(text(t.fromTime), a.startTime());
    row.setValue(text(t.toDate), a.endDate());
    row.setValue(text(t.toTime), a.endTime());
    row.setValue(text(t.note), a.description());
    row.setValue(text(t.alarm), a.alarmEnabled() ? 1 : 0);
    row.setValue(text(t.advance), a.alarmAdvance());

    if (t.schedule != Schedule::Anniversaries) {
        row.setValue(text(t.seen), a.alarmSeen() ? 1 : 0);
        row.setValue(text(t.person), a.personId());
        const QString name = scheduleName(t.schedule);
        showIn(a, name);
        if (a.alarmEnabled() && !a.alarmSeen())
            alarms_.watch(name, a.startDate());
    } else {
        row.setValue(text(t.seen), 0);
        // A stored row's own kind goes before the source set by a prompt: editing a translator's
        // anniversary writes the translator column even when the source has been reset to None. A
        // source without a column leaves the person unwritten.
        const QStringView personColumn = anniversaryPersonColumn(ownKind.value_or(anniversarySource_));
        if (!personColumn.isEmpty())
            row.setValue(text(personColumn), a.personId());
        const QDate stored = a.startDate();
        const ShownDates shown = shownDatesInYear(stored, a.endDate(), today().year());
        // From here on only the held appointment changes, from the entered dates to this year's.
        // The flag keeps that move from being posted in turn, and it is taken off even if setting
        // the dates fails.
        a.setDoNotPostTemporarily(true);
        withCleanup([&] { a.setStartEnd(shown.start, a.startTime(), shown.end, a.endTime()); },
                    [&] { a.setDoNotPostTemporarily(false); });
        a.setYearlySince(stored);
        showIn(a, anniversariesSchedule);
        // Its day, today or tomorrow, in whichever year it comes next.
        const QDate next = nextShownOnOrAfter(stored, std::max(today(), stored));
        // On 31 December 2024 an anniversary of 1 January 1990 next falls on 1 January 2025, one
        // day away, so it is watched although its day shown in 2024 is long past. A date still to
        // come counts from itself, not from today.
        if (a.alarmEnabled() && today().daysTo(next) <= 1)
            alarms_.watch(anniversariesSchedule, next);
    }
    if (row.hasUnpostedChanges())
        row.post();
    // The row was written through a dataset of its own, so the schedule's regular dataset has to
    // read again to show it.
    reopenScheduleDataset(t);
}

void ScheduleBridge::reopenScheduleDataset(const ScheduleTable& t)
{
    data::Dataset& all = dm_.dataset(t.dataset);
    // A closed dataset stays closed; it has nothing outdated to show.
    if (!all.isActive())
        return;
    // Reopening needs the dataset out of edit mode, so an edit still pending there is dropped.
    if (all.isEditing())
        all.cancel();
    all.reopen();
}

// ---- deleting and refreshing -----------------------------------------------------------------

void ScheduleBridge::remove(Appointment& a)
{
    // An appointment that never reached the table has no row to delete, but the manager is
    // refreshed all the same.
    withCleanup(
        [&] {
            const ScheduleTable& t = scheduleTable(scheduleOfName(a.scheduleName()));
            data::Dataset& row = rowById(t.schedule, a.id());
            if (!row.isEmpty()) {
                row.remove();
                reopenScheduleDataset(t);
            }
        },
        [&] {
            // Left out while an appointment is being posted or the alarm dialog is open.
            if (!busy_.isSet())
                manager_.refreshAll();
        });
}

// Takes the appointment off its schedules and reads the tables around today again: on 20 June that
// is 5 June to 5 July. Several refreshes in one round share the reads, as readRows() skips ranges
// already covered. holdRow() and holdAnniversary() fill an appointment only if the manager hands
// it out as new.
void ScheduleBridge::refresh(Appointment& a)
{
    a.removeFromAllSchedules();
    const QDate now = today();
    readRows(Schedule::Translators, now.addDays(-refreshDays), now.addDays(refreshDays));
    readRows(Schedule::Personnel, now.addDays(-refreshDays), now.addDays(refreshDays));
    readRows(Schedule::Anniversaries, now.addDays(-refreshDays), now.addDays(refreshDays));
}

// Gives the dates and persons as the table has them, unlike the held appointment, which stands on
// this year's day. Without a row for the id there is no value.
std::optional<ScheduleBridge::StoredAnniversary> ScheduleBridge::storedAnniversary(const QString& id)
{
    const ScheduleTable& t = scheduleTable(Schedule::Anniversaries);
    data::Dataset& row = rowById(Schedule::Anniversaries, id);
    if (row.isEmpty())
        return std::nullopt;
    StoredAnniversary stored{
        .fromDate = row.value(text(t.fromDate)).toDate(),
        .toDate = row.value(text(t.toDate)).toDate(),
        .fromTime = row.value(text(t.fromTime)).toTime(),
        .toTime = row.value(text(t.toTime)).toTime(),
        .client = number(row, anniversaryClientColumn),
        .contact = number(row, anniversaryContactColumn),
        .translator = number(row, anniversaryTranslatorColumn),
    };
    row.close();
    return stored;
}

// The first filled column decides, in the order client, contact person, translator; 0 counts as
// not filled.
AnniversarySource ScheduleBridge::StoredAnniversary::kind() const
{
    if (client != 0)
        return AnniversarySource::Client;
    if (contact != 0)
        return AnniversarySource::ContactPerson;
    if (translator != 0)
        return AnniversarySource::Translator;
    return AnniversarySource::None;
}

} // namespace orvi::organizer
