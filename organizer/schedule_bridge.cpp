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

// The anniversaries are read with no lower bound: the day before the first day of the calendar.
const QDate zeroDate(1899, 12, 30);
// What a refresh reads around today.
constexpr int refreshDays = 15;

QString text(QStringView column) { return column.toString(); }

qint64 number(const data::Dataset& d, QStringView column) { return d.value(text(column)).toLongLong(); }

} // namespace

// The fields of a schedule row in a dataset, looked up once for all the rows read.
struct RowFields {
    RowFields(const data::Dataset& d, const ScheduleTable& t)
        : dataset(d), id(index(t.id)), fromDate(index(t.fromDate)), fromTime(index(t.fromTime)),
          toDate(index(t.toDate)), toTime(index(t.toTime)), note(index(t.note)), alarm(index(t.alarm)),
          advance(index(t.advance)), seen(index(t.seen)), person(t.person.isEmpty() ? -1 : index(t.person)),
          client(index(anniversaryClientColumn)), contact(index(anniversaryContactColumn)),
          translator(index(anniversaryTranslatorColumn)),
          rowKey(index(store::findTable(t.table)->key().name))
    {
    }
    int index(QStringView name) const { return dataset.fieldIndex(name.toString()); }
    QVariant at(int field) const { return field < 0 ? QVariant() : dataset.value(dataset.currentIndex(), field); }
    qint64 numberAt(int field) const { return at(field).toLongLong(); }

    const data::Dataset& dataset;
    int id, fromDate, fromTime, toDate, toTime, note, alarm, advance, seen, person, client, contact, translator, rowKey;
};


ScheduleBridge::ScheduleBridge(store::TORVI_DM& dm, ScheduleManager& manager, AlarmComponent& alarms,
                               OrganizerBusy& busy)
    : dm_(dm), manager_(manager), alarms_(alarms), busy_(busy)
{
    manager_.setEvents({
        .loadBatch = [this](const QString& name, QDate first, QDate last) { loadBatch(name, first, last); },
        .post = [this](Appointment& a) { post(a); },
        .remove = [this](Appointment& a) { remove(a); },
        .refresh = [this](Appointment& a) { refresh(a); },
    });
    // An anniversary let go of must be read again: the next read reads them all.
    discarded_ = QObject::connect(&manager_, &ScheduleManager::appointmentDiscarded, &manager_, [this](Appointment* a) {
        if (scheduleOfName(a->scheduleName()) == Schedule::Anniversaries)
            anniversariesRead_.reset();
    });
}

ScheduleBridge::~ScheduleBridge()
{
    QObject::disconnect(discarded_);
    manager_.setEvents({});
}

// A dataset over a schedule's table with a condition of its own, with the data module's events:
// inserts get their key from the table's generator and the defaults of the schedule's dataset.
// It is named as the schedule's dataset, so that the data module's events take it for that one.
std::unique_ptr<data::Dataset> ScheduleBridge::datasetWhere(const ScheduleTable& t, const QString& condition)
{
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

data::Dataset& ScheduleBridge::rowById(Schedule schedule, const QString& id)
{
    if (rows_.empty())
        for (const ScheduleTable& t : scheduleTables)
            rows_.push_back(datasetWhere(t, data::qualified(text(t.table), text(t.id)) + QStringLiteral(" = :\"APPT_KEY\"")));
    data::Dataset& d = *rows_[size_t(schedule)];
    // A change that an earlier post could not store is dropped now.
    if (d.isEditing())
        d.cancel();
    d.close();
    d.setParam(QStringLiteral("APPT_KEY"), id);
    d.open();
    return d;
}

// ---- loading ---------------------------------------------------------------------------------

void ScheduleBridge::loadBatch(const QString&, QDate first, QDate last)
{
    readRows(Schedule::Translators, first, last);
    readRows(Schedule::Personnel, first, last);
    readRows(Schedule::Anniversaries, zeroDate, last);
}

void ScheduleBridge::readRows(Schedule schedule, QDate from, QDate to)
{
    if (manager_.round() != readsRound_) {
        readsRound_ = manager_.round();
        readsThisRound_.clear();
    }
    for (const TableRead& r : readsThisRound_)
        if (r.schedule == schedule && r.from <= from && to <= r.to)
            return;  // read already in this round: the same rows, all held now
    readsThisRound_.push_back({schedule, from, to});

    const ScheduleTable& t = scheduleTable(schedule);
    if (schedule == Schedule::Anniversaries && anniversariesRead_) {
        readAnniversariesSince(to);
        return;
    }
    data::Dataset& query = dm_.dataset(t.batchQuery);
    query.setParam(QStringLiteral("D1"), from);
    query.setParam(QStringLiteral("D2"), to);
    const qint64 highest = readAll(query, schedule);
    if (schedule == Schedule::Anniversaries)
        anniversariesRead_ = AnniversariesRead{to, highest};
}

qint64 ScheduleBridge::readAll(data::Dataset& query, Schedule schedule)
{
    const ScheduleTable& t = scheduleTable(schedule);
    qint64 highest = 0;
    query.close();
    withCleanup(
        [&] {
            query.open();
            const RowFields fields(query, t);
            for (query.first(); !query.eof(); query.next()) {
                ++rowsRead_[int(schedule)];
                highest = std::max(highest, fields.numberAt(fields.rowKey));
                if (schedule == Schedule::Anniversaries)
                    holdAnniversary(fields);
                else
                    holdRow(t, fields);
            }
        },
        [&] { query.close(); });
    return highest;
}

// Every anniversary stored up to `upTo` was read once: what can be new is a row added since (a
// higher row key) and a row dated after the last date read.
void ScheduleBridge::readAnniversariesSince(QDate to)
{
    const ScheduleTable& t = scheduleTable(Schedule::Anniversaries);
    if (!addedAnniversaries_) {
        const QString table = text(t.table);
        const QString key = data::qualified(table, store::findTable(t.table)->key().name.toString());
        const QString toDate = data::qualified(table, text(t.toDate));
        addedAnniversaries_ = datasetWhere(t, key + QStringLiteral(" > :\"ROW_ABOVE\" and ") + toDate +
                                                  QStringLiteral(" <= :\"D2\""));
        laterAnniversaries_ = datasetWhere(t, toDate + QStringLiteral(" > :\"READ_UP_TO\" and ") + toDate +
                                                  QStringLiteral(" <= :\"D2\""));
    }
    AnniversariesRead& read = *anniversariesRead_;
    addedAnniversaries_->setParam(QStringLiteral("ROW_ABOVE"), read.highestRow);
    addedAnniversaries_->setParam(QStringLiteral("D2"), to);
    qint64 highest = readAll(*addedAnniversaries_, Schedule::Anniversaries);
    if (to > read.upTo) {
        laterAnniversaries_->setParam(QStringLiteral("READ_UP_TO"), read.upTo);
        laterAnniversaries_->setParam(QStringLiteral("D2"), to);
        highest = std::max(highest, readAll(*laterAnniversaries_, Schedule::Anniversaries));
    }
    if (!anniversariesRead_)
        return;   // one that failed to load was let go of: all are read next time
    anniversariesRead_->highestRow = std::max(anniversariesRead_->highestRow, highest);
    anniversariesRead_->upTo = std::max(anniversariesRead_->upTo, to);
}

void ScheduleBridge::showIn(Appointment& appointment, const QString& name)
{
    appointment.addSchedule(name);
    appointment.setScheduleName(name);
    alarms_.addResource(name);
}

void ScheduleBridge::holdRow(const ScheduleTable& t, const RowFields& row)
{
    const auto [a, isNew] = manager_.requestAppointment(row.at(row.id).toString());
    if (!isNew)
        return;
    const QString name = scheduleName(t.schedule);
    const QDate from = row.at(row.fromDate).toDate();
    try {
        a->setStartEnd(from, row.at(row.fromTime).toTime(), row.at(row.toDate).toDate(), row.at(row.toTime).toTime());
    } catch (...) {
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
    if (alarm && !seen)
        alarms_.watch(name, from);
}

void ScheduleBridge::holdAnniversary(const RowFields& row)
{
    const auto [a, isNew] = manager_.requestAppointment(row.at(row.id).toString());
    if (!isNew)
        return;
    const QDate stored = row.at(row.fromDate).toDate();
    const QDate shown = shownInYear(stored, today().year());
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
    if (alarm && last >= stored && last.daysTo(today()) <= 1)
        alarms_.watch(anniversariesSchedule, last);
}

// ---- posting ---------------------------------------------------------------------------------

void ScheduleBridge::post(Appointment& a)
{
    BusyScope busy(busy_);
    const ScheduleTable& t = scheduleTable(scheduleOfName(a.scheduleName()));
    data::Dataset& row = rowById(t.schedule, a.id());
    const bool known = !row.isEmpty();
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
        row.setValue(text(t.id), a.id());
    }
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
        const QStringView personColumn = anniversaryPersonColumn(ownKind.value_or(anniversarySource_));
        if (!personColumn.isEmpty())
            row.setValue(text(personColumn), a.personId());
        const QDate stored = a.startDate();
        const ShownDates shown = shownDatesInYear(stored, a.endDate(), today().year());
        a.setDoNotPostTemporarily(true);
        withCleanup([&] { a.setStartEnd(shown.start, a.startTime(), shown.end, a.endTime()); },
                    [&] { a.setDoNotPostTemporarily(false); });
        a.setYearlySince(stored);
        showIn(a, anniversariesSchedule);
        // Its day, today or tomorrow, in whichever year it comes next.
        const QDate next = nextShownOnOrAfter(stored, std::max(today(), stored));
        if (a.alarmEnabled() && today().daysTo(next) <= 1)
            alarms_.watch(anniversariesSchedule, next);
    }
    if (row.hasUnpostedChanges())
        row.post();
    reopenScheduleDataset(t);
}

void ScheduleBridge::reopenScheduleDataset(const ScheduleTable& t)
{
    data::Dataset& all = dm_.dataset(t.dataset);
    if (!all.isActive())
        return;
    if (all.isEditing())
        all.cancel();
    all.reopen();
}

// ---- deleting and refreshing -----------------------------------------------------------------

void ScheduleBridge::remove(Appointment& a)
{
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
            if (!busy_.isSet())
                manager_.refreshAll();
        });
}

void ScheduleBridge::refresh(Appointment& a)
{
    a.removeFromAllSchedules();
    const QDate now = today();
    readRows(Schedule::Translators, now.addDays(-refreshDays), now.addDays(refreshDays));
    readRows(Schedule::Personnel, now.addDays(-refreshDays), now.addDays(refreshDays));
    readRows(Schedule::Anniversaries, zeroDate, now.addDays(refreshDays));
}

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
