#pragma once
// A data module on the test database with the organizer's manager, alarms and bridge over it,
// the clock standing still at a moment the test chooses.

#include "common/clock.h"
#include "fb/statement.h"
#include "organizer/alarm_component.h"
#include "organizer/organizer_busy.h"
#include "organizer/schedule_bridge.h"
#include "organizer/schedule_manager.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace orvi::test {

// Runs SQL on the test database as SYSDBA.
inline void runSql(const QString& statement)
{
    auto c = sharedDatabase().connectAsSysdba();
    fb::executeSql(*c, statement);
    c->close();
}

// One value of the database as it is stored now (a connection of its own).
inline QVariant storedValue(const QString& select)
{
    auto c = sharedDatabase().connectAsSysdba();
    QVariant result;
    {
        fb::Statement s(*c, select);
        s.execute();
        if (s.next())
            result = s.value(0);
        s.close();
    }
    c->close();
    return result;
}

class OrganizerStoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setFixedDateTime(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        emptyAllTables();
        runSql(QStringLiteral("insert into TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) values (5, 'AYSE', 'x', 0)"));
        // Rows the program adds get keys past the ones a test stores itself.
        for (const char* generator : {"GEN_TBL_SCHEDULE_ORG_ID", "GEN_TBL_SCHEDULE_APPT_ID", "GEN_TBL_SCHEDULE_ANNV_ID"})
            runSql(QStringLiteral("set generator %1 to 1000").arg(QString::fromLatin1(generator)));
    }
    void TearDown() override { setFixedDateTime(std::nullopt); }

    // Connects the data module and opens its datasets, as the start-up leaves them.
    void open()
    {
        connectDataModule(dm);
        dm.MakeConnection();
        dm.dataset(u"IBDataSetUsers").open();
    }

    ScriptedDialogs dialogs;
    store::TORVI_DM dm{dialogQuestions()};
    organizer::ScheduleManager manager;
    organizer::AlarmComponent alarms{manager};
    organizer::OrganizerBusy busy;
    organizer::ScheduleBridge bridge{dm, manager, alarms, busy};
};

} // namespace orvi::test
