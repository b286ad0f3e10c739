#include "common/clock.h"
#include "organizer/alarm_component.h"
#include "organizer/schedule_manager.h"

#include <gtest/gtest.h>

namespace orvi::organizer {
namespace {

const QDate day(2024, 6, 3);
const QString translators = QStringLiteral("TRANSLATORS");

class AlarmComponentTest : public ::testing::Test {
protected:
    void SetUp() override { at(QTime(8, 0)); }
    void TearDown() override { setFixedDateTime(std::nullopt); }

    void at(QTime time, QDate date = day) { setFixedDateTime(QDateTime(date, time)); }

    // An appointment of the translators' schedule, as the bridge leaves a loaded one.
    Appointment& appointment(QDate date, QTime start, int advance = 15, bool alarm = true)
    {
        Appointment& a = manager.createAppointment();
        a.setDoNotPostTemporarily(true);
        a.setStartEnd(date, start, date, start.addSecs(15 * 60));
        a.setAlarmEnabled(alarm);
        a.setAlarmAdvance(advance);
        a.setDoNotPostTemporarily(false);
        a.addSchedule(translators);
        return a;
    }

    // Ticks at the given time and returns how many alarms were raised.
    int tickAt(QTime time, QDate date = day)
    {
        at(time, date);
        const int before = raised.size();
        alarms.tick();
        return raised.size() - before;
    }

    ScheduleManager manager;
    AlarmComponent alarms{manager};
    std::vector<Appointment*> raised;
    void SetUpHandler() { alarms.setAlarmHandler([this](Appointment& a, int&, bool&) { raised.push_back(&a); }); }
};

TEST_F(AlarmComponentTest, DueAfterStartMinusAdvanceThenEveryMinuteUntilSeen)
{
    SetUpHandler();
    Appointment& a = appointment(day, QTime(14, 0));
    alarms.addResource(translators);
    alarms.watch(translators, day);

    EXPECT_EQ(tickAt(QTime(13, 44, 30)), 0);
    ASSERT_NE(alarms.entryOf(a), nullptr);
    EXPECT_EQ(alarms.entryOf(a)->nextAlarm, QTime(13, 45));
    EXPECT_EQ(alarms.entryOf(a)->snoozeMinutes, 1);
    EXPECT_EQ(tickAt(QTime(13, 45)), 0);          // due after 13:45, not at it
    EXPECT_EQ(tickAt(QTime(13, 45, 30)), 1);      // the first tick after 13:45
    EXPECT_EQ(alarms.entryOf(a)->nextAlarm, QTime(13, 46, 30));
    EXPECT_EQ(tickAt(QTime(13, 46)), 0);
    EXPECT_EQ(tickAt(QTime(13, 46, 31)), 1);      // snoozed for one minute
    // The entry stays when the alarm is seen; the program's handler passes it by from then on.
    a.setAlarmSeen(true);
    EXPECT_NE(alarms.entryOf(a), nullptr);
}

TEST_F(AlarmComponentTest, APastAppointmentIsRaisedAtEveryTick)
{
    SetUpHandler();
    appointment(day.addDays(-1), QTime(16, 0));
    alarms.watch(translators, day.addDays(-1));
    EXPECT_EQ(tickAt(QTime(9, 0)), 1);
    EXPECT_EQ(tickAt(QTime(9, 0, 30)), 1);   // the date rule takes no notice of the snooze
    EXPECT_EQ(tickAt(QTime(9, 1)), 1);
}

// An anniversary held in the year it was loaded alarms on its day of the next year, at its time
// less the advance, once the day has come (the program running over New Year).
TEST_F(AlarmComponentTest, AYearlyAppointmentAlarmsOnItsDayOfTheNextYear)
{
    SetUpHandler();
    const QString anniversaries = QStringLiteral("ANNIVERSARIES");
    Appointment& a = manager.createAppointment();
    a.setDoNotPostTemporarily(true);
    a.setStartEnd(QDate(2025, 1, 27), QTime(10, 0), QDate(2025, 1, 27), QTime(10, 30));
    a.setAlarmEnabled(true);
    a.setAlarmAdvance(30);
    a.setDoNotPostTemporarily(false);
    a.setYearlySince(QDate(1990, 1, 27));
    a.addSchedule(anniversaries);
    alarms.addResource(anniversaries);

    EXPECT_EQ(tickAt(QTime(12, 0), QDate(2025, 12, 18)), 0);
    EXPECT_EQ(tickAt(QTime(9, 0), QDate(2026, 1, 27)), 0);   // its day now watched; due after 09:30
    ASSERT_NE(alarms.entryOf(a), nullptr);
    EXPECT_EQ(alarms.entryOf(a)->startDate, QDate(2026, 1, 27));
    EXPECT_EQ(tickAt(QTime(9, 29), QDate(2026, 1, 27)), 0);
    EXPECT_EQ(tickAt(QTime(9, 30, 30), QDate(2026, 1, 27)), 1);
}

TEST_F(AlarmComponentTest, OnlyWatchedDaysWithTheAlarmOnAndNotSeenGetEntries)
{
    SetUpHandler();
    Appointment& watchedOff = appointment(day, QTime(9, 0), 15, false);
    Appointment& seen = appointment(day, QTime(9, 0));
    seen.setAlarmSeen(true);
    Appointment& elsewhere = appointment(day.addDays(2), QTime(9, 0));
    alarms.watch(translators, day);
    EXPECT_EQ(tickAt(QTime(12, 0)), 0);
    EXPECT_EQ(alarms.entryOf(watchedOff), nullptr);
    EXPECT_EQ(alarms.entryOf(seen), nullptr);
    EXPECT_EQ(alarms.entryOf(elsewhere), nullptr);
}

TEST_F(AlarmComponentTest, AtANewDayTodaysScheduleOfEveryResourceIsWatchedInstead)
{
    SetUpHandler();
    alarms.addResource(translators);
    alarms.addResource(translators);   // the list keeps a name once
    alarms.addResource(QStringLiteral("PERSONNEL"));
    alarms.watch(translators, day.addDays(5));
    EXPECT_EQ(tickAt(QTime(23, 59, 30)), 0);
    EXPECT_TRUE(alarms.isWatched(translators, day.addDays(5)));
    tickAt(QTime(0, 0, 10), day.addDays(1));
    EXPECT_FALSE(alarms.isWatched(translators, day.addDays(5)));
    EXPECT_TRUE(alarms.isWatched(translators, day.addDays(1)));
    EXPECT_TRUE(alarms.isWatched(QStringLiteral("PERSONNEL"), day.addDays(1)));
    EXPECT_EQ(alarms.watchedCount(), 2);
}

TEST_F(AlarmComponentTest, AWatchedDayIsLoadedThroughTheManager)
{
    QStringList loads;
    manager.setEvents({.loadBatch = [&](const QString& name, QDate first, QDate) {
        loads << name + QLatin1Char(' ') + first.toString(Qt::ISODate);
    }});
    alarms.watch(translators, day);
    alarms.tick();
    EXPECT_EQ(loads, QStringList{QStringLiteral("TRANSLATORS 2024-06-03")});
}

TEST_F(AlarmComponentTest, PausesKeepTheTimerOffAndTheLastOneRestartsIt)
{
    alarms.setEnabled(true);
    EXPECT_TRUE(alarms.isTimerRunning());
    {
        AlarmPause outer(alarms);
        EXPECT_FALSE(alarms.isTimerRunning());
        {
            AlarmPause inner(alarms);
        }
        EXPECT_FALSE(alarms.isTimerRunning());   // the prompt around the wizard is still open
    }
    EXPECT_TRUE(alarms.isTimerRunning());
    // A handler that runs while ticking finds the timer stopped; the tick starts it again.
    bool runningDuringTick = true;
    alarms.setAlarmHandler([&](Appointment&, int&, bool&) { runningDuringTick = alarms.isTimerRunning(); });
    appointment(day.addDays(-1), QTime(9, 0));
    alarms.watch(translators, day.addDays(-1));
    alarms.tick();
    EXPECT_FALSE(runningDuringTick);
    EXPECT_TRUE(alarms.isTimerRunning());
    alarms.setEnabled(false);
    EXPECT_FALSE(alarms.isTimerRunning());
    { AlarmPause pause(alarms); }
    EXPECT_FALSE(alarms.isTimerRunning());       // a pause does not switch on what was off
}

TEST_F(AlarmComponentTest, ADiscardedAppointmentLeavesTheAlarmList)
{
    SetUpHandler();
    Appointment& a = appointment(day.addDays(-1), QTime(9, 0));
    alarms.watch(translators, day.addDays(-1));
    EXPECT_EQ(tickAt(QTime(9, 0)), 1);
    manager.discard(a);
    EXPECT_EQ(alarms.entryCount(), 0);
    EXPECT_EQ(tickAt(QTime(9, 1)), 0);
}

} // namespace
} // namespace orvi::organizer
