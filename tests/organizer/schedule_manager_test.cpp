/*
 * Checks the organizer's logic in memory, with handlers that record calls in place of a database:
 * how ids are made, how dates are grouped into runs, and how ScheduleManager and its appointments
 * behave. Requested days wait until processBatches() turns them into loadBatch events, one per
 * run. Setters lead to a post event at once or at the end of the outermost update bracket, except
 * while a load or refresh is running. Schedules and dates together decide on which days an
 * appointment is listed, and one without a schedule is dropped by flush() unless it is persistent.
 */
#include "organizer/appointment_id.h"
#include "organizer/batch_runs.h"
#include "organizer/schedule_error.h"
#include "organizer/schedule_manager.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <tuple>

namespace orvi::organizer {
namespace {

const QDate june3(2024, 6, 3);

TEST(AppointmentId, DayNumberInTheUsersFormatThenFiveLettersFromAToY)
{
    // A fixed seed gives the same letters in each run.
    QRandomGenerator random(7);
    const QDateTime moment(QDate(2024, 5, 1), QTime(14, 30));
    // 1 May 2024 is day 45413 counted from 30 December 1899, and 14:30 is 14.5 / 24 = 0.6041666667
    // of a day. The locale supplies the decimal sign, a comma here and a point for English.
    const QString turkish = appointmentId(moment, QLocale(QLocale::Turkish, QLocale::Turkey), random);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^45413,6041666667[A-Y]{5}$")).match(turkish).hasMatch())
        << turkish.toStdString();
    const QString english = appointmentId(moment, QLocale(QLocale::English, QLocale::UnitedStates), random);
    EXPECT_TRUE(english.startsWith(QStringLiteral("45413.6041666667"))) << english.toStdString();
    // A large day number gets no group separator, and "Z" never comes.
    QString letters;
    // Midnight has no fraction, so the number is just the five characters 45292 and mid(5) leaves
    // the letters. 400 rounds give 2000 letters, enough to expect both ends of the range, A and Y.
    for (int i = 0; i < 400; ++i)
        letters += appointmentId(QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QLocale(QLocale::Turkish), random).mid(5);
    EXPECT_FALSE(letters.contains(QLatin1Char('Z')));
    EXPECT_TRUE(letters.contains(QLatin1Char('Y')));
    EXPECT_TRUE(letters.contains(QLatin1Char('A')));
}

// Days are handed over as Julian day numbers, where neighbours differ by one even across a month
// or a year. A gap of one day is enough to start a new run.
TEST(BatchRuns, ConsecutiveDatesMakeOneRun)
{
    const std::set<qint64> days{june3.toJulianDay(), june3.toJulianDay() + 1, june3.toJulianDay() + 3,
                                QDate(2024, 12, 31).toJulianDay(), QDate(2025, 1, 1).toJulianDay()};
    const auto runs = consecutiveRuns(days);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], std::make_pair(june3, june3.addDays(1)));
    EXPECT_EQ(runs[1], std::make_pair(june3.addDays(3), june3.addDays(3)));
    EXPECT_EQ(runs[2], std::make_pair(QDate(2024, 12, 31), QDate(2025, 1, 1)));  // over New Year
    // No days give no runs, not one empty run.
    EXPECT_TRUE(consecutiveRuns({}).empty());
}

// A manager whose events are counted.
struct CountingManager {
    ScheduleManager manager;
    QStringList loads;           // "<name> <first> <last>"
    QStringList posts;           // ids
    QStringList refreshes;
    // Optional work for a test to do inside the load event, after the load has been recorded. Left
    // empty, a load brings nothing.
    std::function<void(const QString&, QDate, QDate)> onLoad;

    CountingManager()
    {
        // The handlers hold a pointer to this object and write into its lists, so it has to stay
        // where it was built.
        manager.setEvents({
            .loadBatch =
                [this](const QString& name, QDate first, QDate last) {
                    loads << name + QLatin1Char(' ') + first.toString(Qt::ISODate) + QLatin1Char(' ') +
                                 last.toString(Qt::ISODate);
                    if (onLoad)
                        onLoad(name, first, last);
                },
            .post = [this](Appointment& a) { posts << a.id(); },
            .refresh =
                [this](Appointment& a) {
                    refreshes << a.id();
                    // Does what a refreshing handler may do: it takes the appointment out of its
                    // schedules, so that it can be dropped, and then makes a change that would
                    // normally be posted.
                    a.removeFromAllSchedules();
                    a.setDescription(QStringLiteral("not posted while refreshing"));
                },
        });
    }
};

// The end must come after the start. Dates are compared first and times only matter on one and the
// same day, so 10:00 to 09:00 of the next day is accepted.
TEST(ScheduleManager, StartAndEndRules)
{
    struct Case {
        QDate startDate;
        QTime startTime;
        QDate endDate;
        QTime endTime;
        const char* error;   // nullptr: accepted
        // Differs from the given end only in the midnight case: 00:00:00.500 is kept as 23:59:59.
        // By the same rule a start at 23:59:59 with an end at 00:00 gets an end equal to its start
        // and is refused.
        QTime storedEnd;
    } const cases[] = {
        {june3, QTime(10, 0), june3, QTime(10, 15), nullptr, QTime(10, 15)},
        {june3, QTime(10, 0), june3.addDays(1), QTime(9, 0), nullptr, QTime(9, 0)},
        {june3, QTime(10, 0), june3.addDays(-1), QTime(11, 0), "Invalid start and end dates", {}},
        {june3, QTime(10, 0), june3, QTime(10, 0), "Invalid start and end times", {}},
        {june3, QTime(10, 0), june3, QTime(9, 59), "Invalid start and end times", {}},
        // An end within the first second of the day stands for the day's last second.
        {june3, QTime(10, 0), june3, QTime(0, 0, 0, 500), nullptr, QTime(23, 59, 59)},
        {june3, QTime(23, 59, 59), june3, QTime(0, 0), "Invalid start and end times", {}},
    };
    CountingManager m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startTime.toString().toStdString() + " " + c.endTime.toString().toStdString());
        // A new appointment for each case, so that neither the dates nor the modified mark of an
        // earlier one can show through.
        Appointment& a = m.manager.createAppointment();
        if (c.error) {
            try {
                a.setStartEnd(c.startDate, c.startTime, c.endDate, c.endTime);
                ADD_FAILURE() << "accepted";
            } catch (const EScheduleError& e) {
                EXPECT_EQ(e.message(), QString::fromLatin1(c.error));
            }
            // A refused call must leave no trace, or the appointment would later be posted for a
            // change that never took place.
            EXPECT_FALSE(a.isModified());
        } else {
            a.setStartEnd(c.startDate, c.startTime, c.endDate, c.endTime);
            EXPECT_EQ(a.endTime(), c.storedEnd);
        }
    }
}

// requestAppointment() finds or makes, while createAppointment() insists on a new id and throws if
// it is taken.
TEST(ScheduleManager, IdsAreUniqueAndAHeldIdIsRefused)
{
    CountingManager m;
    Appointment& a = m.manager.createAppointment(QStringLiteral("X1"));
    EXPECT_EQ(m.manager.requestAppointment(QStringLiteral("X1")).appointment, &a);
    EXPECT_FALSE(m.manager.requestAppointment(QStringLiteral("X1")).isNew);
    const auto fresh = m.manager.requestAppointment(QStringLiteral("X2"));
    EXPECT_TRUE(fresh.isNew);
    try {
        m.manager.createAppointment(QStringLiteral("X1"));
        ADD_FAILURE() << "a second X1 was made";
    } catch (const EScheduleError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Could not create new appointment. Appointment with given ID already exists"));
    }
    // These ids are made within moments of each other, so their day numbers are nearly or fully
    // the same and the letters have to tell them apart.
    QSet<QString> ids;
    for (int i = 0; i < 200; ++i)
        ids.insert(m.manager.createAppointment().id());
    EXPECT_EQ(ids.size(), 200);
}

TEST(ScheduleManager, ChangesPostAtOnceOrAtTheEndOfTheBracket)
{
    CountingManager m;
    Appointment& a = m.manager.createAppointment(QStringLiteral("A"));

    // No bracket is open, so the setter itself posts.
    a.setDescription(QStringLiteral("one"));
    EXPECT_EQ(m.posts, QStringList{QStringLiteral("A")});
    EXPECT_FALSE(a.isModified());   // cleared after the post

    m.posts.clear();
    a.beginUpdate();
    a.setStartEnd(june3, QTime(10, 0), june3, QTime(11, 0));
    a.setAlarmEnabled(true);
    a.beginUpdate();                 // brackets nest
    a.setAlarmAdvance(-5);
    // Closes only the inner bracket. The change has to wait, still marked as modified, for the
    // outer endUpdate().
    a.endUpdate();
    EXPECT_TRUE(m.posts.isEmpty());
    EXPECT_TRUE(a.isModified());
    a.endUpdate();
    EXPECT_EQ(m.posts, QStringList{QStringLiteral("A")});
    EXPECT_EQ(a.alarmAdvance(), 0);  // a negative advance is stored as 0

    m.posts.clear();
    a.setAlarmSeen(true);            // not a change that is posted
    // Naming a schedule and joining one are not posted changes either.
    a.setScheduleName(QStringLiteral("PERSONNEL"));
    a.addSchedule(QStringLiteral("PERSONNEL"));
    EXPECT_FALSE(a.isModified());
    // While this is on, a change is neither posted nor marked, so switching it off does not make
    // up for the post.
    a.setDoNotPostTemporarily(true);
    a.setDescription(QStringLiteral("kept in memory"));
    EXPECT_FALSE(a.isModified());
    a.setDoNotPostTemporarily(false);
    a.beginUpdate();
    a.endUpdate();                   // nothing changed inside
    EXPECT_TRUE(m.posts.isEmpty());
}

// The modified mark is cleared only after the post handler has returned. An exception passes
// through to the caller of the setter and leaves the mark, so postAll() can try again.
TEST(ScheduleManager, AFailedPostKeepsTheAppointmentModified)
{
    ScheduleManager manager;
    bool fail = true;
    int posted = 0;
    manager.setEvents({.post = [&](Appointment&) {
        if (fail)
            throw EScheduleError(QStringLiteral("server away"));
        ++posted;
    }});
    Appointment& a = manager.createAppointment();
    EXPECT_THROW(a.setDescription(QStringLiteral("x")), EScheduleError);
    EXPECT_TRUE(a.isModified());
    fail = false;
    manager.createAppointment().beginUpdate();  // an unposted change elsewhere stays out of it
    manager.postAll();
    // One post in all: the retry of the first appointment. The second one has nothing changed and
    // adds none.
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(a.isModified());
}

// Requests are gathered by schedule name and joined into runs of neighbouring days; each run is
// one load event.
TEST(ScheduleManager, BatchesPerRunOfConsecutiveDatesOfOneName)
{
    CountingManager m;
    {
        // While the scope lives, processBatches() does nothing; the end of the scope starts the
        // round, so that several requests can be loaded together.
        ScheduleManager::BatchScope scope(m.manager);
        m.manager.requestSchedule(QStringLiteral("TRANSLATORS"), june3);
        m.manager.requestSchedule(QStringLiteral("TRANSLATORS"), june3.addDays(1));
        m.manager.requestSchedule(QStringLiteral("TRANSLATORS"), june3.addDays(3));
        m.manager.requestSchedule(QStringLiteral("PERSONNEL"), june3);
        m.manager.processBatches();   // waits for the end of the scope
        EXPECT_TRUE(m.loads.isEmpty());
    }
    // The loads come by name and then by date, not in the order of the requests: PERSONNEL was
    // asked for last and is loaded first.
    EXPECT_EQ(m.loads, (QStringList{QStringLiteral("PERSONNEL 2024-06-03 2024-06-03"),
                                    QStringLiteral("TRANSLATORS 2024-06-03 2024-06-04"),
                                    QStringLiteral("TRANSLATORS 2024-06-06 2024-06-06")}));
    // Loaded dates are not asked for again; the new one is.
    m.loads.clear();
    // Of 3 to 7 June the days 3, 4 and 6 are loaded. The 5th and the 7th are left, and as the 6th
    // lies between them they make two loads.
    m.manager.requestSchedules(QStringLiteral("TRANSLATORS"), june3, june3.addDays(4));
    m.manager.processBatches();
    EXPECT_EQ(m.loads, (QStringList{QStringLiteral("TRANSLATORS 2024-06-05 2024-06-05"),
                                    QStringLiteral("TRANSLATORS 2024-06-07 2024-06-07")}));
}

TEST(ScheduleManager, LoadingNeitherMarksNorPostsAndRequestsMadeMeanwhileLoadInTheSameRound)
{
    CountingManager m;
    m.onLoad = [&](const QString& name, QDate first, QDate) {
        // Without this the personnel load would ask for a further personnel day ten days on, that
        // one for the next, and the round would never end.
        if (name != QLatin1String("TRANSLATORS"))
            return;
        // Looks up or makes the appointment, as a load must when the same row can come with more
        // than one batch.
        Appointment& a = *m.manager.requestAppointment(QStringLiteral("L1")).appointment;
        // The same setters as for a user's change. It is the manager's loading state that keeps
        // them from marking and posting.
        a.setStartEnd(first, QTime(9, 0), first, QTime(9, 30));
        a.setDescription(QStringLiteral("loaded"));
        a.addSchedule(name);
        m.manager.requestSchedule(QStringLiteral("PERSONNEL"), first.addDays(10));
    };
    // Connected before the request, so that no signal of the round is missed.
    QSignalSpy changed(&m.manager, &ScheduleManager::schedulesChanged);
    m.manager.requestSchedule(QStringLiteral("TRANSLATORS"), june3);
    m.manager.processBatches();
    EXPECT_TRUE(m.posts.isEmpty());
    EXPECT_FALSE(m.manager.findAppointment(QStringLiteral("L1"))->isModified());
    EXPECT_EQ(m.loads.size(), 2);   // the personnel day asked for while loading came in the same round
    EXPECT_EQ(changed.count(), 1);  // one repaint for the whole round
    ASSERT_EQ(m.manager.appointmentsOn(QStringLiteral("TRANSLATORS"), june3).size(), 1u);
}

TEST(ScheduleManager, AnAppointmentIsShownOnEveryDateOfItsSchedules)
{
    CountingManager m;
    Appointment& a = m.manager.createAppointment();
    // Stays on for the whole test, which is only about where the appointment is listed.
    a.setDoNotPostTemporarily(true);
    a.setStartEnd(june3, QTime(9, 0), june3.addDays(2), QTime(17, 0));
    a.addSchedule(QStringLiteral("TRANSLATORS"));
    const auto on = [&](const char* name, QDate d) { return m.manager.appointmentsOn(QString::fromLatin1(name), d).size(); };
    EXPECT_EQ(on("TRANSLATORS", june3.addDays(-1)), 0u);
    EXPECT_EQ(on("TRANSLATORS", june3), 1u);
    EXPECT_EQ(on("TRANSLATORS", june3.addDays(2)), 1u);
    EXPECT_EQ(on("PERSONNEL", june3), 0u);
    // Moving the appointment has to take it off all its old days, not just add the new one.
    a.setStartEnd(june3.addDays(5), QTime(9, 0), june3.addDays(5), QTime(10, 0));
    EXPECT_EQ(on("TRANSLATORS", june3), 0u);
    EXPECT_EQ(on("TRANSLATORS", june3.addDays(5)), 1u);
    a.removeSchedule(QStringLiteral("TRANSLATORS"));
    EXPECT_EQ(on("TRANSLATORS", june3.addDays(5)), 0u);
}

// An anniversary held in one year is shown on its day of every year since its event, at its
// time there, among the day's other appointments; it changes nothing and posts nothing.
TEST(ScheduleManager, AYearlyAppointmentIsShownOnItsDayOfEveryYearSinceItsEvent)
{
    struct Case {
        const char* name;
        QDate since;        // the event's own date
        QDate heldStart;    // its own dates, as the bridge holds it: in the current year
        int days;           // how many days it lasts after its start
        std::vector<QDate> shownOn;
        std::vector<QDate> notShownOn;
    } const cases[] = {
        {"past this year", QDate(1990, 1, 27), QDate(2025, 1, 27), 0,
         {QDate(1990, 1, 27), QDate(2025, 1, 27), QDate(2026, 1, 27), QDate(2027, 1, 27), QDate(2100, 1, 27)},
         {QDate(1989, 1, 27), QDate(2026, 1, 26), QDate(2026, 1, 28), QDate(2026, 2, 27)}},
        // 29 February: on the 28th in a year without it, never on the 28th in a leap year.
        {"29 February", QDate(1980, 2, 29), QDate(2025, 2, 28), 0,
         {QDate(2026, 2, 28), QDate(2027, 2, 28), QDate(2028, 2, 29)},
         {QDate(2028, 2, 28), QDate(2028, 3, 1), QDate(2026, 3, 1)}},
        // Over New Year: the end falls in the next year.
        {"over New Year", QDate(1999, 12, 31), QDate(2025, 12, 31), 1,
         {QDate(2026, 12, 31), QDate(2027, 1, 1), QDate(2000, 1, 1)},
         {QDate(1999, 1, 1), QDate(2027, 1, 2), QDate(2026, 12, 30)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingManager m;
        Appointment& a = m.manager.createAppointment();
        // Only the dates are set quietly. Posting is allowed again before setYearlySince() and
        // addSchedule(), so that the check on m.posts shows that these two post nothing.
        a.setDoNotPostTemporarily(true);
        a.setStartEnd(c.heldStart, QTime(9, 0), c.heldStart.addDays(c.days), QTime(9, 30));
        a.setDoNotPostTemporarily(false);
        // For 29 February the held start is 28 February 2025. Only this date tells that the day in
        // 2028 is the 29th.
        a.setYearlySince(c.since);
        a.addSchedule(QStringLiteral("ANNIVERSARIES"));
        for (QDate d : c.shownOn) {
            SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
            const auto shown = m.manager.appointmentsOn(QStringLiteral("ANNIVERSARIES"), d);
            ASSERT_EQ(shown.size(), 1u);
            // The occurrence covering the day, which need not start on it: for 1 January 2027 it
            // runs from 31 December 2026 to 1 January 2027.
            const Appointment::Occurrence o = a.occurrenceOn(d);
            EXPECT_EQ(o.start.time(), QTime(9, 0));
            EXPECT_EQ(o.end.time(), QTime(9, 30));
            EXPECT_EQ(o.start.date().daysTo(o.end.date()), c.days);
            EXPECT_TRUE(o.start.date() <= d && d <= o.end.date());
        }
        for (QDate d : c.notShownOn) {
            SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
            // Over New Year, 1 January 1999 is empty because the range ending there would have
            // begun in 1998, before the event of 1999, while 1 January 2000 ends the first one.
            EXPECT_TRUE(m.manager.appointmentsOn(QStringLiteral("ANNIVERSARIES"), d).empty());
            EXPECT_FALSE(a.occurrenceOn(d).isValid());
        }
        EXPECT_EQ(a.startDate(), c.heldStart);   // its own dates stay
        EXPECT_FALSE(a.isModified());
        EXPECT_TRUE(m.posts.isEmpty());
    }

    // Among one-off appointments of the day, by its time there; a one-off again, it is shown on
    // its own dates only.
    CountingManager m;
    const QDate day(2027, 1, 27);
    Appointment& yearly = m.manager.createAppointment(QStringLiteral("YEARLY"));
    Appointment& early = m.manager.createAppointment(QStringLiteral("EARLY"));
    Appointment& late = m.manager.createAppointment(QStringLiteral("LATE"));
    // The yearly appointment is held in 2025 and the other two on the day itself in 2027; each
    // lasts half an hour.
    for (auto [a, date, time] : {std::tuple{&yearly, QDate(2025, 1, 27), QTime(10, 0)}, std::tuple{&early, day, QTime(8, 0)},
                                 std::tuple{&late, day, QTime(11, 0)}}) {
        a->setDoNotPostTemporarily(true);
        a->setStartEnd(date, time, date, time.addSecs(1800));
        a->addSchedule(QStringLiteral("ANNIVERSARIES"));
    }
    yearly.setYearlySince(QDate(1990, 1, 27));
    // Sorted by the time on the day shown: 8:00, 10:00, 11:00. By its own start in 2025 the yearly
    // one would come first.
    EXPECT_EQ(m.manager.appointmentsOn(QStringLiteral("ANNIVERSARIES"), day),
              (std::vector<Appointment*>{&early, &yearly, &late}));
    // From 30 December 2026 it is 28 days to 27 January 2027 but 337 back to 27 January 2026, so
    // the next year's occurrence is the nearest.
    EXPECT_EQ(yearly.occurrenceNearest(QDate(2026, 12, 30)).start, QDateTime(day, QTime(10, 0)));
    // A null date ends the yearly repetition. What remains is a one-off on its held date, 27
    // January 2025.
    yearly.setYearlySince({});
    EXPECT_EQ(m.manager.appointmentsOn(QStringLiteral("ANNIVERSARIES"), day), (std::vector<Appointment*>{&early, &late}));
    EXPECT_EQ(m.manager.appointmentsOn(QStringLiteral("ANNIVERSARIES"), QDate(2025, 1, 27)).size(), 1u);
    // Discarded appointments must leave the day's list too, whether they were yearly or not.
    m.manager.discard(early);
    m.manager.discard(yearly);
    EXPECT_EQ(m.manager.appointmentsOn(QStringLiteral("ANNIVERSARIES"), day), (std::vector<Appointment*>{&late}));
}

// Three appointments cover the three outcomes: in a schedule, in none, and in none but persistent.
TEST(ScheduleManager, FlushDiscardsWhatBelongsToNoScheduleUnlessPersistent)
{
    CountingManager m;
    Appointment& kept = m.manager.createAppointment(QStringLiteral("kept"));
    kept.addSchedule(QStringLiteral("TRANSLATORS"));
    m.manager.createAppointment(QStringLiteral("loose"));
    m.manager.createAppointment(QStringLiteral("persistent")).setPersistent(true);
    QSignalSpy discarded(&m.manager, &ScheduleManager::appointmentDiscarded);
    m.manager.flush();
    // Exactly one signal, for the loose appointment; the two that stay are not announced.
    EXPECT_EQ(discarded.count(), 1);
    EXPECT_EQ(m.manager.findAppointment(QStringLiteral("loose")), nullptr);
    EXPECT_NE(m.manager.findAppointment(QStringLiteral("kept")), nullptr);
    EXPECT_NE(m.manager.findAppointment(QStringLiteral("persistent")), nullptr);
}

TEST(ScheduleManager, RefreshAllRunsOncePerAppointmentThenForgetsTheLoadedDates)
{
    CountingManager m;
    // Loads the day first, so that the last check shows it being forgotten and not merely never
    // loaded.
    m.manager.requestSchedule(QStringLiteral("TRANSLATORS"), june3);
    m.manager.processBatches();
    for (const char* id : {"R1", "R2"}) {
        Appointment& a = m.manager.createAppointment(QString::fromLatin1(id));
        a.addSchedule(QStringLiteral("TRANSLATORS"));
    }
    // Belongs to no schedule and is refreshed all the same.
    m.manager.createAppointment(QStringLiteral("R3")).setPersistent(true);
    m.manager.refreshAll();
    // The order in which appointments are refreshed is not part of what is tested.
    m.refreshes.sort();
    EXPECT_EQ(m.refreshes, (QStringList{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}));
    EXPECT_TRUE(m.posts.isEmpty());   // the refresh event's change is not posted
    // The refresh handler took R1 and R2 out of their schedule, so they are discarded afterwards;
    // R3 is in none either but is persistent.
    EXPECT_EQ(m.manager.appointmentCount(), 1);   // the persistent one stays
    EXPECT_FALSE(m.manager.isLoaded(QStringLiteral("TRANSLATORS"), june3));
}

} // namespace
} // namespace orvi::organizer
