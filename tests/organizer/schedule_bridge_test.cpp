/*
 * Runs the schedule bridge against a test database and checks both directions between the three
 * schedule tables and a ScheduleManager in memory. Rows are written with plain SQL before open();
 * a test then requests days, and processBatches() makes the bridge read them into appointments.
 * Changes go the other way: a setter or the end of an update bracket posts through the bridge, and
 * storedValue() reads back what reached the table. The alarm component works on the same manager,
 * so a load or a post can also make it watch a day. Tests that depend on today's date set the
 * clock before open().
 */
#include "data/dataset.h"
#include "fb/execution_log.h"
#include "store/key_drawer.h"
#include "organizer/schedule_error.h"
#include "tests/organizer/organizer_store_fixture.h"

namespace orvi::organizer {
namespace {

using test::runSql;
using test::storedValue;

// The names under which the manager, the bridge and the alarm component know the three schedules.
// alarms.resources() is expected to list them in this order.
const QString translators = QStringLiteral("TRANSLATORS");
const QString personnel = QStringLiteral("PERSONNEL");
const QString anniversaries = QStringLiteral("ANNIVERSARIES");

// Stores one row for user 5 and translator 7 with an alarm advance of 15 and the note 'Teslim'.
// Tests compare against these fixed values, so changing one here changes what they must expect.
void storeTranslatorAppointment(int row, const char* id, const char* from, const char* to, int alarm = 0, int seen = 0,
                                const char* fromTime = "10:00:00", const char* toTime = "11:00:00")
{
    // QString::arg() fills the lowest numbered place left, so the order of the calls below must
    // follow the numbers and not the columns: row is %1, id and the two dates are %2 to %4, alarm
    // is %5, the times are %6 and %7, seen is %8. The times stand before the higher dates in the
    // statement only because the columns do.
    runSql(QStringLiteral("insert into TBL_SCHEDULE_ORG (SCHDL_ORG_ID, SCHDL_ORG_USR_ID_FR, SCHDL_ORG_TRA_ID_FR, "
                          "SCHDL_ORG_APPT_ID, SCHDL_ORG_FROM_DATE, SCHDL_ORG_FROM_TIME, SCHDL_ORG_TO_DATE, "
                          "SCHDL_ORG_TO_TIME, SCHDL_ORG_ALARM, SCHDL_ORG_ALARM_SEEN, SCHDL_ORG_ALARM_ADVANCE, "
                          "SCHDL_ORG_NOTE) values (%1, 5, 7, '%2', '%3', '%6', '%4', '%7', %5, %8, 15, 'Teslim')")
               .arg(row)
               .arg(QString::fromLatin1(id), QString::fromLatin1(from), QString::fromLatin1(to))
               .arg(alarm)
               .arg(QString::fromLatin1(fromTime), QString::fromLatin1(toTime))
               .arg(seen));
}

// Stores a one-day anniversary from 09:00 to 09:15. The person goes into the column named by
// personColumn, and that column decides the kind of the anniversary. The row is marked as seen (1)
// on purpose: tests check that this mark is neither read nor kept.
void storeAnniversary(int row, const char* id, const char* date, const char* personColumn, int person, int alarm = 1)
{
    // The column name is %1 and becomes part of the statement text. The date is %5 and is used
    // twice, so start and end always fall on the same day; a test needing several days has to
    // write its own insert.
    runSql(QStringLiteral("insert into TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, %1, SCHDL_ANNV_APPT_ID, SCHDL_ANNV_FROM_DATE, "
                          "SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_TO_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_APPT_ALARM, "
                          "SCHDL_ANNV_ALARM_SEEN, SCHDL_ANNV_ALARM_ADVANCE, SCHDL_ANNV_NOTE) "
                          "values (%2, %3, '%4', '%5', '09:00:00', '%5', '09:15:00', %6, 1, 30, 'Doğum günü')")
               .arg(QString::fromLatin1(personColumn))
               .arg(row)
               .arg(person)
               .arg(QString::fromLatin1(id), QString::fromLatin1(date))
               .arg(alarm));
}

using ScheduleBridgeTest = test::OrganizerStoreFixture;

// A row is taken only by a batch whose range covers it from first to last day. Two batches that
// cover it together, 3 to 4 June and then 5 June, each hold just a part and leave it out.
TEST_F(ScheduleBridgeTest, AnAppointmentOverSeveralDaysIsLoadedOnlyByABatchHoldingThemAll)
{
    storeTranslatorAppointment(1, "SPAN", "2024-06-03", "2024-06-05");
    open();
    manager.requestSchedules(translators, QDate(2024, 6, 3), QDate(2024, 6, 4));
    manager.processBatches();
    // Requested after the first batch has run, so 5 June forms a batch of its own. Requested
    // before it, the three days would join into one run and SPAN would be loaded.
    manager.requestSchedule(translators, QDate(2024, 6, 5));
    manager.processBatches();
    EXPECT_EQ(manager.findAppointment(QStringLiteral("SPAN")), nullptr);

    // The first manager already counts all three days as loaded and would not ask for them again,
    // so the full range needs a new one. The alarm component and the bridge take references to it,
    // hence this order of declaration.
    ScheduleManager fresh;
    AlarmComponent freshAlarms(fresh);
    ScheduleBridge freshBridge(dm, fresh, freshAlarms, busy);
    fresh.requestSchedules(translators, QDate(2024, 6, 3), QDate(2024, 6, 5));
    fresh.processBatches();
    Appointment* span = fresh.findAppointment(QStringLiteral("SPAN"));
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->start(), QDateTime(QDate(2024, 6, 3), QTime(10, 0)));
    EXPECT_EQ(span->end(), QDateTime(QDate(2024, 6, 5), QTime(11, 0)));
    EXPECT_EQ(span->personId(), 7);
    EXPECT_EQ(span->description(), QStringLiteral("Teslim"));
    EXPECT_EQ(span->scheduleName(), translators);
    // Held once, the appointment is still listed on each of its three days.
    for (int d = 3; d <= 5; ++d)
        EXPECT_EQ(fresh.appointmentsOn(translators, QDate(2024, 6, d)).size(), 1u);
}

// One row lies in each table within 3 and 4 June, and only the translators' schedule is asked for.
// The load has to bring the other two schedules along.
TEST_F(ScheduleBridgeTest, TwoConsecutiveDaysAreOneLoadThatReadsAllThreeTables)
{
    storeTranslatorAppointment(1, "T1", "2024-06-03", "2024-06-03");
    runSql(QStringLiteral("insert into TBL_SCHEDULE_APPT (SCHDL_APPT_ID, SCHDL_APPT_USER_ID_FR, SCHDL_APPT_APPT_ID, "
                          "SCHDL_APPT_FROM_DATE, SCHDL_APPT_FROM_TIME, SCHDL_APPT_TO_DATE, SCHDL_APPT_TO_TIME, "
                          "SCHDL_APPT_ALARM, SCHDL_APPT_ALARM_SEEN, SCHDL_APPT_ALARM_ADVANCE, SCHDL_APPT_NOTE) "
                          "values (1, 5, 'P1', '2024-06-04', '14:00:00', '2024-06-04', '15:00:00', 1, 0, 10, 'Toplantı')"));
    storeAnniversary(1, "A1", "1980-06-04", "SCHDL_ANNV_CLIENT_ID_FR", 3);
    open();
    int loads = 0;
    // Puts a counter in front of the bridge's own handlers. Both calls are passed on, so loading
    // and posting work as before; setting these events replaces the ones the manager had, which is
    // why the forwarding is needed.
    ScheduleManager::Events counted{
        .loadBatch = [&](const QString& name, QDate first, QDate last) { ++loads; bridge.loadBatch(name, first, last); },
        .post = [&](Appointment& a) { bridge.post(a); }};
    manager.setEvents(counted);
    manager.requestSchedule(translators, QDate(2024, 6, 3));
    manager.requestSchedule(translators, QDate(2024, 6, 4));
    manager.processBatches();
    // The personnel day with an alarm due is watched, and loading it in the same round reads nothing again.
    EXPECT_EQ(loads, 2);
    // The row P1 has its alarm on and not seen, which makes its day one to watch.
    EXPECT_TRUE(alarms.isWatched(personnel, QDate(2024, 6, 4)));
    // The counts are taken after both loads. A second read of the same days would raise them to 2.
    EXPECT_EQ(bridge.rowsRead(Schedule::Translators), 1);
    EXPECT_EQ(bridge.rowsRead(Schedule::Personnel), 1);
    EXPECT_EQ(bridge.rowsRead(Schedule::Anniversaries), 1);
    EXPECT_NE(manager.findAppointment(QStringLiteral("P1")), nullptr);
    EXPECT_EQ(manager.appointmentsOn(personnel, QDate(2024, 6, 4)).size(), 1u);
    // A personnel row has no translator; the person of its appointment is the user, 5.
    EXPECT_EQ(manager.findAppointment(QStringLiteral("P1"))->personId(), 5);
    EXPECT_EQ(alarms.resources(), (QStringList{translators, personnel, anniversaries}));
}

// Loading more days must not replace or overwrite an appointment that is already held, even if its
// text differs from the row.
TEST_F(ScheduleBridgeTest, ABatchLeavesWhatIsChangedInMemoryInPlace)
{
    storeTranslatorAppointment(1, "T1", "2024-06-03", "2024-06-03");
    open();
    manager.requestSchedule(translators, QDate(2024, 6, 3));
    manager.processBatches();
    Appointment* held = manager.findAppointment(QStringLiteral("T1"));
    // Without this switch setDescription() would post at once and the row would get the new text,
    // so a reload could no longer be told from a kept object. With it the change is neither posted
    // nor marked as modified.
    held->setDoNotPostTemporarily(true);
    held->setDescription(QStringLiteral("in memory"));
    held->setDoNotPostTemporarily(false);
    // 3 June is already loaded, so the request falls into two runs, 1 to 2 June and 4 to 10 June.
    manager.requestSchedules(translators, QDate(2024, 6, 1), QDate(2024, 6, 10));
    manager.processBatches();
    // Compares the pointers: the same object has to stay, not an equal one loaded anew.
    EXPECT_EQ(manager.findAppointment(QStringLiteral("T1")), held);
    EXPECT_EQ(held->description(), QStringLiteral("in memory"));
}

// The first post inserts the row and later ones must update it. The test also follows what
// surrounds a post: the key, the busy mark, the watched day and the data module's dataset.
TEST_F(ScheduleBridgeTest, PostingTwiceGivesOneRow)
{
    open();
    Appointment& a = manager.createAppointment();
    // Collects the setters into one post at endUpdate(). Outside a bracket the first posting
    // setter would already write a half-filled appointment.
    a.beginUpdate();
    a.setScheduleName(translators);
    // The end has seconds, so that the check below shows they reach the table unrounded.
    a.setStartEnd(QDate(2024, 6, 3), QTime(10, 0), QDate(2024, 6, 3), QTime(10, 14, 59));
    a.setDescription(QStringLiteral("Çeviri teslimi"));
    a.setAlarmEnabled(true);
    a.setAlarmAdvance(15);
    a.setPersonId(8);
    bool busyDuringPost = false;
    // schedulesChanged is emitted while the post runs. The |= keeps a single sighting of the busy
    // mark, whatever later signals find.
    QObject::connect(&manager, &ScheduleManager::schedulesChanged, [&] { busyDuringPost |= busy.isSet(); });
    QStringList executed;
    {
        // The log lives in its own block, so that it covers endUpdate() alone; the list is copied
        // out before the log ends, and the queries of the checks stay out of it.
        fb::ExecutionLog log;
        a.endUpdate();
        executed = log.executed();
    }
    // The key comes as every key of the program does: a user's role may not use gen_id.
    EXPECT_EQ(executed.filter(store::nextKeyProcedure.toString()).size(), 1);
    EXPECT_EQ(executed.filter(QStringLiteral("gen_id(")), QStringList());
    EXPECT_TRUE(busyDuringPost);
    EXPECT_FALSE(busy.isSet());
    // Built after the post and used for all checks below, including those after the second round,
    // which thus look at the same id.
    const QString where = QStringLiteral(" from TBL_SCHEDULE_ORG where SCHDL_ORG_APPT_ID = '%1'").arg(a.id());
    EXPECT_EQ(storedValue(QStringLiteral("select count(*)") + where).toInt(), 1);
    EXPECT_EQ(storedValue(QStringLiteral("select SCHDL_ORG_TO_TIME") + where).toTime(), QTime(10, 14, 59));
    EXPECT_EQ(storedValue(QStringLiteral("select SCHDL_ORG_USR_ID_FR") + where).toInt(), 5);  // the data module's default
    // The person given to the appointment lands in the translator column, while the user column is
    // filled from the data module.
    EXPECT_EQ(storedValue(QStringLiteral("select SCHDL_ORG_TRA_ID_FR") + where).toInt(), 8);
    // Only setScheduleName() was called above. Belonging to the schedule, and with it being shown
    // there, comes with the post.
    EXPECT_EQ(a.schedules(), QStringList{translators});
    EXPECT_TRUE(alarms.isWatched(translators, QDate(2024, 6, 3)));

    // No bracket is open, so this posts immediately and is the second post of the same
    // appointment.
    a.setDescription(QStringLiteral("ikinci kez"));
    // The seen mark alone does not cause a post. The bracket below, although it sets an alarm that
    // is already on, does, and carries the mark into the row.
    a.setAlarmSeen(true);
    a.beginUpdate();
    a.setAlarmEnabled(true);
    a.endUpdate();
    EXPECT_EQ(storedValue(QStringLiteral("select count(*)") + where).toInt(), 1);
    EXPECT_EQ(storedValue(QStringLiteral("select SCHDL_ORG_NOTE") + where).toString(), QStringLiteral("ikinci kez"));
    EXPECT_EQ(storedValue(QStringLiteral("select SCHDL_ORG_ALARM_SEEN") + where).toInt(), 1);
    // The data module's dataset of the schedule shows the row.
    EXPECT_EQ(dm.dataset(u"IBDataSetScheduleForTranslators").recordCount(), 1);
}

// An anniversary has two dates: the one stored in its row and the one it is shown on. The test
// loads, posts and loads back to see that neither overwrites the other.
TEST_F(ScheduleBridgeTest, AnAnniversaryIsShownThisYearAndKeepsItsStoredYear)
{
    // Today is 14 May 2024, one day before the anniversary's day in that year, so the shown date
    // is 15 May 2024 for an event of 1980.
    setFixedDateTime(QDateTime(QDate(2024, 5, 14), QTime(9, 0)));
    storeAnniversary(1, "BDAY", "1980-05-15", "SCHDL_ANNV_CLIENT_ID_FR", 3);
    open();
    manager.requestSchedule(anniversaries, QDate(2024, 5, 15));
    manager.processBatches();
    Appointment* a = manager.findAppointment(QStringLiteral("BDAY"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->start(), QDateTime(QDate(2024, 5, 15), QTime(9, 0)));
    EXPECT_EQ(a->end(), QDateTime(QDate(2024, 5, 15), QTime(9, 15)));
    EXPECT_FALSE(a->alarmSeen());   // the stored seen mark is not read
    EXPECT_EQ(a->personId(), 3);
    EXPECT_EQ(a->alarmAdvance(), 30);
    // Moving the date from 1980 to 2024 while loading is no change of the user's. Were it marked
    // as modified, the next postAll() would write the row.
    EXPECT_FALSE(a->isModified());
    // Loaded the day before it is shown: not watched yet (the day itself and the day after are).
    EXPECT_FALSE(alarms.isWatched(anniversaries, QDate(2024, 5, 15)));

    // Posted with its stored date (as the wizard and the alarm dialog give it), it stays in 1980
    // and is shown in 2024 again.
    a->beginUpdate();
    // The end also moves from 09:15 to 09:30. This gives the post something visible to store next
    // to the unchanged date.
    a->setStartEnd(QDate(1980, 5, 15), QTime(9, 0), QDate(1980, 5, 15), QTime(9, 30));
    a->setAlarmSeen(true);
    a->endUpdate();
    const QString where = QStringLiteral(" from TBL_SCHEDULE_ANNV where SCHDL_ANNV_APPT_ID = 'BDAY'");
    EXPECT_EQ(storedValue(QStringLiteral("select SCHDL_ANNV_FROM_DATE") + where).toDate(), QDate(1980, 5, 15));
    EXPECT_EQ(storedValue(QStringLiteral("select SCHDL_ANNV_TO_TIME") + where).toTime(), QTime(9, 30));
    // The row began with 1 and the appointment was just marked as seen, yet 0 is written: the seen
    // mark of an anniversary is not kept in the table.
    EXPECT_EQ(storedValue(QStringLiteral("select SCHDL_ANNV_ALARM_SEEN") + where).toInt(), 0);
    // After the post the appointment is back on its date in the current year, and that move too
    // leaves it unmodified.
    EXPECT_EQ(a->startDate(), QDate(2024, 5, 15));
    EXPECT_FALSE(a->isModified());
    EXPECT_TRUE(alarms.isWatched(anniversaries, QDate(2024, 5, 15)));  // today is the day before
    // Reads the row itself, so the date is that of 1980 and not the shown one. The kind follows
    // from the filled person column, here the client's.
    const auto stored = bridge.storedAnniversary(QStringLiteral("BDAY"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->fromDate, QDate(1980, 5, 15));
    EXPECT_EQ(stored->kind(), AnniversarySource::Client);
    // An unknown id gives an empty optional and no error.
    EXPECT_FALSE(bridge.storedAnniversary(QStringLiteral("NONE")).has_value());
}

// Around New Year the day whose alarm is watched is that of the right year: loaded on 1 January,
// the anniversary of 31 December is yesterday's; posted on 31 December, that of 1 January is
// tomorrow's.
TEST_F(ScheduleBridgeTest, AnAnniversarysAlarmDayIsThatOfItsYearAroundNewYear)
{
    // The nearest 31 December is yesterday's, in 2025. Taking the current year without looking
    // further would give 31 December 2026, almost a year off.
    setFixedDateTime(QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    storeAnniversary(1, "EVE", "1990-12-31", "SCHDL_ANNV_CLIENT_ID_FR", 3);
    open();
    manager.requestSchedule(anniversaries, QDate(2026, 1, 1));
    manager.processBatches();
    ASSERT_NE(manager.findAppointment(QStringLiteral("EVE")), nullptr);
    EXPECT_TRUE(alarms.isWatched(anniversaries, QDate(2025, 12, 31)));
    // The appointment is on 31 December 2025 although only 1 January 2026 was requested.
    EXPECT_EQ(manager.appointmentsOn(anniversaries, QDate(2025, 12, 31)).size(), 1u);

    // The clock moves on to the last day of the year while manager and bridge stay the same, so
    // the year has to be worked out from the present date each time.
    setFixedDateTime(QDateTime(QDate(2026, 12, 31), QTime(9, 0)));
    // Must be set before the post: a new anniversary has no row yet, and the source decides which
    // column takes its person.
    bridge.setAnniversarySource(AnniversarySource::Client);
    Appointment& added = manager.createAppointment(QStringLiteral("NEWYEAR"));
    added.beginUpdate();
    added.setScheduleName(anniversaries);
    // The event's own year is given, as for a stored row. It has to reach the table unchanged,
    // while the shown day becomes 1 January 2027.
    added.setStartEnd(QDate(1990, 1, 1), QTime(9, 0), QDate(1990, 1, 1), QTime(9, 30));
    added.setDescription(QStringLiteral("Kuruluş"));
    added.setAlarmEnabled(true);
    added.setPersonId(3);
    added.endUpdate();
    EXPECT_EQ(storedValue(QStringLiteral("select SCHDL_ANNV_FROM_DATE from TBL_SCHEDULE_ANNV where "
                                         "SCHDL_ANNV_APPT_ID = 'NEWYEAR'"))
                  .toDate(),
              QDate(1990, 1, 1));
    EXPECT_TRUE(alarms.isWatched(anniversaries, QDate(2027, 1, 1)));
    EXPECT_EQ(manager.appointmentsOn(anniversaries, QDate(2027, 1, 1)).size(), 1u);
}

// The person's column is settled when a row is made. Later posts follow the row's kind and not the
// source that happens to be set.
TEST_F(ScheduleBridgeTest, AnAnniversarysPersonStaysInTheColumnOfItsOwnKind)
{
    storeAnniversary(1, "CONTACT", "1975-06-20", "SCHDL_ANNV_CLI_CONT_ID_FR", 4);
    open();
    manager.requestSchedule(anniversaries, QDate(2024, 6, 20));
    manager.processBatches();
    Appointment* a = manager.findAppointment(QStringLiteral("CONTACT"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->personId(), 4);   // a contact person's row holds no client
    // Last handled: a translator's anniversary. The contact's row keeps its contact.
    bridge.setAnniversarySource(AnniversarySource::Translator);
    // Posts at once, now with Translator as the source. Following the source here would put
    // contact 4 into the translator column.
    a->setDescription(QStringLiteral("Ayşe Hanım"));
    const QString where = QStringLiteral(" from TBL_SCHEDULE_ANNV where SCHDL_ANNV_APPT_ID = 'CONTACT'");
    EXPECT_EQ(storedValue(QStringLiteral("select SCHDL_ANNV_CLI_CONT_ID_FR") + where).toInt(), 4);
    // Still null, so the post did not fill a second person column beside the contact's.
    EXPECT_TRUE(storedValue(QStringLiteral("select SCHDL_ANNV_TRANSL_ID") + where).isNull());

    // A new anniversary goes to the column of the source.
    Appointment& added = manager.createAppointment();
    added.beginUpdate();
    added.setScheduleName(anniversaries);
    added.setStartEnd(QDate(1990, 1, 2), QTime(9, 0), QDate(1990, 1, 2), QTime(9, 15));
    added.setDescription(QStringLiteral("Tercüman"));
    // The source is still Translator from above, so 8 is expected in SCHDL_ANNV_TRANSL_ID.
    added.setPersonId(8);
    added.endUpdate();
    EXPECT_EQ(storedValue(QStringLiteral("select SCHDL_ANNV_TRANSL_ID from TBL_SCHEDULE_ANNV where SCHDL_ANNV_APPT_ID = '%1'")
                              .arg(added.id()))
                  .toInt(),
              8);
}

// Deleting removes the row and then refreshes, which empties the manager of what it loaded. The
// test takes a row that exists, one that does not, and a deletion while the organizer is busy.
TEST_F(ScheduleBridgeTest, DeletingRemovesTheRowAndRefreshesAlsoWhenTheRowIsGone)
{
    storeTranslatorAppointment(1, "T1", "2024-06-03", "2024-06-03");
    // A second row on the same day shows that only the deleted one goes.
    storeTranslatorAppointment(2, "T2", "2024-06-03", "2024-06-03", 0, 0, "12:00:00", "13:00:00");
    open();
    manager.requestSchedule(translators, QDate(2024, 6, 3));
    manager.processBatches();
    ASSERT_EQ(manager.appointmentsOn(translators, QDate(2024, 6, 3)).size(), 2u);
    manager.deleteAppointment(*manager.findAppointment(QStringLiteral("T1")));
    EXPECT_EQ(storedValue(QStringLiteral("select count(*) from TBL_SCHEDULE_ORG")).toInt(), 1);
    // The refresh let go of what it held; the day is read again when asked for.
    EXPECT_EQ(manager.findAppointment(QStringLiteral("T1")), nullptr);
    // The refresh also forgot which days were loaded. Otherwise this request would be skipped and
    // the day would stay empty.
    manager.requestSchedule(translators, QDate(2024, 6, 3));
    manager.processBatches();
    ASSERT_EQ(manager.appointmentsOn(translators, QDate(2024, 6, 3)).size(), 1u);
    EXPECT_EQ(manager.appointmentsOn(translators, QDate(2024, 6, 3)).front()->id(), QStringLiteral("T2"));

    Appointment& gone = manager.createAppointment(QStringLiteral("GONE"));
    gone.setScheduleName(translators);
    // Keeps the object alive through the refresh. Belonging to no schedule, it would otherwise be
    // discarded, and the reference gone is used again below.
    gone.setPersistent(true);
    manager.deleteAppointment(gone);
    EXPECT_EQ(storedValue(QStringLiteral("select count(*) from TBL_SCHEDULE_ORG")).toInt(), 1);
    EXPECT_TRUE(gone.schedules().isEmpty());   // refreshed all the same
    // While the organizer is busy nothing is refreshed.
    manager.requestSchedule(translators, QDate(2024, 6, 3));
    manager.processBatches();
    // With the mark set, the deletion leaves the loaded day as it is, so T2 is still listed.
    busy.set();
    manager.deleteAppointment(gone);
    EXPECT_EQ(manager.appointmentsOn(translators, QDate(2024, 6, 3)).size(), 1u);
}

// A day, a week and a month read the anniversaries of their month-days only (and those lasting
// several days), and show on each day what a read of the whole year shows: 29 February on the 28th
// of a year without it, a range over New Year, an event over New Year, one stored after the days
// shown not at all.
TEST_F(ScheduleBridgeTest, ShownDaysReadTheirOwnAnniversariesAndShowWhatTheWholeYearShows)
{
    // Each row stands for one case: plain days inside and outside the ranges, 29 February with its
    // neighbours, both sides of New Year, a range over New Year, and an event later than the days
    // shown.
    struct Stored {
        const char *id, *from, *to;
    } const stored[] = {
        {"JUN3", "1980-06-03", "1980-06-03"}, {"JUN9", "1985-06-09", "1985-06-09"},
        {"JUL20", "1990-07-20", "1990-07-20"}, {"LEAP", "1980-02-29", "1980-02-29"},
        {"FEB28", "1970-02-28", "1970-02-28"}, {"MAR1", "1975-03-01", "1975-03-01"},
        {"EVE", "1990-12-31", "1990-12-31"}, {"JAN2", "1960-01-02", "1960-01-02"},
        {"SPAN", "1999-12-30", "2000-01-02"}, {"LATER", "2030-06-05", "2030-06-05"},
    };
    // Counts on through both loops, giving the keys 1 to 10 here and 11 to 40 for the October
    // rows.
    int row = 0;
    for (const Stored& a : stored)
        runSql(QStringLiteral("insert into TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_CLIENT_ID_FR, SCHDL_ANNV_APPT_ID, "
                              "SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_TO_DATE, SCHDL_ANNV_TO_TIME, "
                              "SCHDL_ANNV_APPT_ALARM, SCHDL_ANNV_ALARM_SEEN, SCHDL_ANNV_ALARM_ADVANCE, SCHDL_ANNV_NOTE) "
                              "values (%1, 3, '%2', '%3', '09:00:00', '%4', '09:15:00', 0, 0, 30, 'Yıl dönümü')")
                   .arg(++row)
                   .arg(QString::fromLatin1(a.id), QString::fromLatin1(a.from), QString::fromLatin1(a.to)));
    // Many more on a day that no range below shows.
    for (int i = 0; i < 30; ++i)
        storeAnniversary(++row, QStringLiteral("OCT%1").arg(i).toLatin1().constData(), "1977-10-01",
                         "SCHDL_ANNV_CLIENT_ID_FR", 3, 0);
    // Lies on 5 June, so it adds one to the held count of the June week and the month, but not to
    // that of the single day.
    storeTranslatorAppointment(1, "T1", "2024-06-05", "2024-06-05");
    open();

    // For the June week, JUN3, JUN9, LATER and SPAN are read and SPAN a second time for the alarm
    // days, which makes 5; held are JUN3, JUN9, SPAN and T1, which makes 4. The month contains the
    // alarm days, so SPAN is read once and 4 rows are enough. Over New Year, SPAN matches by its
    // days and by its length but counts once in the first read: EVE, JAN2, SPAN, then SPAN again.
    struct Case {
        const char* what;
        QDate first, last;
        const char* shown;   // the anniversaries shown on one of the days, by id
        // Anniversary rows read: those of the month-days (LATER among them, stored after the days
        // and not held) and SPAN, which lasts several days, read again with yesterday's and today's
        // (none), unless the days shown hold those.
        qint64 read;
        int held;            // appointments held afterwards
    } const cases[] = {
        {"day", QDate(2024, 6, 3), QDate(2024, 6, 3), "JUN3", 3, 2},
        {"week", QDate(2024, 6, 3), QDate(2024, 6, 9), "JUN3 JUN9", 5, 4},
        {"month", QDate(2024, 5, 27), QDate(2024, 7, 7), "JUN3 JUN9", 4, 4},
        {"week of 28 February 2025", QDate(2025, 2, 24), QDate(2025, 3, 2), "FEB28 LEAP MAR1", 5, 4},
        {"week over New Year", QDate(2024, 12, 30), QDate(2025, 1, 5), "EVE JAN2 SPAN", 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New objects for each case, so that the row count starts at zero and no day is loaded
        // already.
        ScheduleManager shown;
        AlarmComponent shownAlarms(shown);
        ScheduleBridge shownBridge(dm, shown, shownAlarms, busy);
        shown.requestSchedules(anniversaries, c.first, c.last);
        shown.processBatches();
        EXPECT_EQ(shownBridge.rowsRead(Schedule::Anniversaries), c.read);
        EXPECT_EQ(shown.appointmentCount(), c.held);

        // What the program showed when it held every anniversary stored up to the last day.
        ScheduleManager year;
        AlarmComponent yearAlarms(year);
        ScheduleBridge yearBridge(dm, year, yearAlarms, busy);
        // Both ends count, so this asks for 366 days and takes in the whole round of the year.
        year.requestSchedules(anniversaries, c.last.addDays(-365), c.last);
        year.processBatches();
        // The comparison below is worth something only if this load really read all 40
        // anniversaries, 10 from the list and 30 in October; hence the assertion before going on.
        ASSERT_EQ(yearBridge.rowsRead(Schedule::Anniversaries), qint64(std::size(stored)) + 30);

        QStringList shownIds;
        for (QDate d = c.first; d <= c.last; d = d.addDays(1)) {
            SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
            QStringList onDay, inYear;
            for (Appointment* a : shown.appointmentsOn(anniversaries, d))
                onDay << a->id();
            for (Appointment* a : year.appointmentsOn(anniversaries, d))
                inYear << a->id();
            // Compares lists and not sets, so the order within the day has to agree as well.
            EXPECT_EQ(onDay, inYear);
            for (const QString& id : onDay)
                if (!shownIds.contains(id))
                    shownIds << id;
            EXPECT_EQ(shown.appointmentsOn(translators, d).size(), year.appointmentsOn(translators, d).size());
        }
        // The ids were gathered by day, which over New Year puts SPAN first, on 30 December.
        // Sorted, they match the text of the case, "EVE JAN2 SPAN".
        shownIds.sort();
        EXPECT_EQ(shownIds.join(QLatin1Char(' ')), QString::fromLatin1(c.shown));
    }
    // 29 February is shown on the 28th in 2025 and on its own day in 2024.
    ScheduleManager leap;
    AlarmComponent leapAlarms(leap);
    ScheduleBridge leapBridge(dm, leap, leapAlarms, busy);
    leap.requestSchedule(anniversaries, QDate(2024, 2, 29));
    leap.processBatches();
    ASSERT_EQ(leap.appointmentsOn(anniversaries, QDate(2024, 2, 29)).size(), 1u);
    EXPECT_EQ(leap.appointmentsOn(anniversaries, QDate(2024, 2, 29)).front()->id(), QStringLiteral("LEAP"));
}

// However many anniversaries a day has, they come in one statement, run once (not in row windows,
// each of which would run the month-day condition again).
TEST_F(ScheduleBridgeTest, TheAnniversariesOfTheShownDaysComeInOneStatement)
{
    {
        auto c = test::sharedDatabase().connectAsSysdba();
        // The years run from 1551 to 2000, all before 2024, so each of the 450 events has happened
        // by the day shown and none is left out.
        for (int i = 1; i <= 450; ++i)
            fb::executeSql(*c, QStringLiteral("insert into TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_CLIENT_ID_FR, "
                                              "SCHDL_ANNV_APPT_ID, SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_FROM_TIME, "
                                              "SCHDL_ANNV_TO_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_APPT_ALARM, "
                                              "SCHDL_ANNV_ALARM_SEEN, SCHDL_ANNV_ALARM_ADVANCE, SCHDL_ANNV_NOTE) values "
                                              "(%1, 1, 'MANY%1', '%2-06-10', '09:00:00', '%2-06-10', '09:15:00', 0, 0, 30, "
                                              "'Kuruluş')")
                                   .arg(i)
                                   .arg(1550 + i));
        c->close();
    }
    open();
    QStringList executed;
    {
        // Started after open(), so that statements run while opening are not counted.
        fb::ExecutionLog log;
        manager.requestSchedule(anniversaries, QDate(2024, 6, 10));
        manager.processBatches();
        executed = log.executed().filter(QStringLiteral("TBL_SCHEDULE_ANNV"));
    }
    EXPECT_EQ(executed.size(), 2);   // the day's, and yesterday's and today's (none)
    // removeDuplicates() returns how many entries it took out. One of two means that both reads
    // have the same text, so the dates are not written into it.
    EXPECT_EQ(executed.removeDuplicates(), 1);
    EXPECT_EQ(manager.appointmentsOn(anniversaries, QDate(2024, 6, 10)).size(), 450u);
}

// Yesterday's and today's anniversaries are read with the first batch, whatever it shows, so that
// their alarms are watched; a row added past the manager is read by the next batch that shows it.
TEST_F(ScheduleBridgeTest, TheAlarmDaysAreReadOnceADayAndNewRowsWhenShown)
{
    // Fixes the alarm days at 31 May and 1 June 2024; one row lies on each, and the third is far
    // from both.
    setFixedDateTime(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
    storeAnniversary(1, "TODAY", "1970-06-01", "SCHDL_ANNV_CLIENT_ID_FR", 1);
    storeAnniversary(2, "YESTERDAY", "1971-05-31", "SCHDL_ANNV_CLIENT_ID_FR", 1);
    storeAnniversary(3, "AUGUST", "1972-08-10", "SCHDL_ANNV_CLIENT_ID_FR", 1);
    open();
    // The batch shows a translators' day in September without any anniversary, so the two rows
    // counted next can come only from the alarm days.
    manager.requestSchedule(translators, QDate(2024, 9, 3));
    manager.processBatches();
    EXPECT_EQ(bridge.rowsRead(Schedule::Anniversaries), 2);
    EXPECT_TRUE(alarms.isWatched(anniversaries, QDate(2024, 6, 1)));
    EXPECT_TRUE(alarms.isWatched(anniversaries, QDate(2024, 5, 31)));
    EXPECT_EQ(manager.findAppointment(QStringLiteral("AUGUST")), nullptr);
    // A second batch on the same date. Reading the alarm days again would raise the count to 4.
    manager.requestSchedule(translators, QDate(2024, 9, 4));
    manager.processBatches();
    EXPECT_EQ(bridge.rowsRead(Schedule::Anniversaries), 2);   // nothing on 4 September

    // Written through the data module's dataset, so the manager hears nothing of the new row and
    // can find it only by reading.
    data::Dataset& added = dm.dataset(u"IBDataSetScheduleForAnniversaries");
    added.insert();
    // Only the first element names its type; the plain braces after it take the same one.
    for (const auto& [column, value] : {std::pair<const char*, QVariant>{"SCHDL_ANNV_APPT_ID", QStringLiteral("ADDED")},
                                        {"SCHDL_ANNV_CLIENT_ID_FR", 2},
                                        {"SCHDL_ANNV_FROM_DATE", QDate(1985, 9, 5)},
                                        {"SCHDL_ANNV_TO_DATE", QDate(1985, 9, 5)},
                                        {"SCHDL_ANNV_FROM_TIME", QTime(9, 0)},
                                        {"SCHDL_ANNV_TO_TIME", QTime(9, 15)},
                                        {"SCHDL_ANNV_NOTE", QStringLiteral("Yeni")}})
        added.setValue(QString::fromLatin1(column), value);
    added.post();
    // The range holds 10 August and 5 September, so AUGUST and ADDED come to the two rows already
    // read: 4. The request names the personnel schedule, and the anniversaries of its days come
    // along.
    manager.requestSchedules(personnel, QDate(2024, 8, 5), QDate(2024, 9, 5));
    manager.processBatches();
    EXPECT_EQ(bridge.rowsRead(Schedule::Anniversaries), 4);
    EXPECT_EQ(manager.appointmentsOn(anniversaries, QDate(2024, 9, 5)).size(), 1u);
    EXPECT_EQ(manager.appointmentsOn(anniversaries, QDate(2024, 8, 10)).size(), 1u);
}

// Start 12:00 and end 11:00 on one day break the manager's rule for times. The load is not
// completed without the row: the error leaves processBatches().
TEST_F(ScheduleBridgeTest, ARowWithItsEndBeforeItsStartEndsTheLoad)
{
    storeTranslatorAppointment(1, "BAD", "2024-06-03", "2024-06-03", 0, 0, "12:00:00", "11:00:00");
    open();
    manager.requestSchedule(translators, QDate(2024, 6, 3));
    try {
        manager.processBatches();
        ADD_FAILURE() << "loaded";
    } catch (const EScheduleError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid start and end times"));
    }
    // The appointment begun for the row must not stay behind, and the manager must leave its
    // loading state although an exception ended the round. Otherwise later changes would be taken
    // for loaded data and not posted.
    EXPECT_EQ(manager.findAppointment(QStringLiteral("BAD")), nullptr);
    EXPECT_FALSE(manager.isLoading());
}

// Both alarms are on and differ only in the seen mark. Unlike for anniversaries, the mark of a
// translator's row is read and decides whether its day is watched.
TEST_F(ScheduleBridgeTest, ADueAlarmWatchesItsDaySeenOnesDoNot)
{
    storeTranslatorAppointment(1, "DUE", "2024-06-03", "2024-06-03", 1, 0);
    storeTranslatorAppointment(2, "SEEN", "2024-06-04", "2024-06-04", 1, 1);
    open();
    manager.requestSchedules(translators, QDate(2024, 6, 1), QDate(2024, 6, 7));
    manager.processBatches();
    EXPECT_TRUE(alarms.isWatched(translators, QDate(2024, 6, 3)));
    EXPECT_FALSE(alarms.isWatched(translators, QDate(2024, 6, 4)));
    EXPECT_TRUE(manager.findAppointment(QStringLiteral("SEEN"))->alarmSeen());
}

} // namespace
} // namespace orvi::organizer
