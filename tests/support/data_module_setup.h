#pragma once
// Puts a data module on a test database: both connections as SYSDBA, as the start-up does
// before the login, and its datasets opened as the start-up ends. A test makes its module with
// the questions below and the ports it watches, e.g.
//   store::TORVI_DM dm{dialogQuestions(), {.invoicing = &invoicing}};
// and then openDataModule(dm).

#include "fb/statement.h"
#include "forms/dialog_questions.h"
#include "store/data_module.h"
#include "store/schema_catalog.h"
#include "tests/support/test_database.h"

namespace orvi::test {

// The data module's questions, asked through the dialog seam that the tests script.
inline store::Questions& dialogQuestions()
{
    static forms::DialogQuestions questions;
    return questions;
}

inline fb::Credentials sysdbaCredentials()
{
    return fb::serverAdministrator(sysdbaPassword());
}

inline void connectDataModule(store::TORVI_DM& dm, const TestDatabase& db = sharedDatabase())
{
    for (fb::Connection* c : {&dm.IBDBORVI(), &dm.IBDBUSERS()}) {
        c->setDatabaseName(db.connectionString());
        c->setCredentials(sysdbaCredentials());
        c->open();
    }
}

// Both connections on the database, then every dataset opened as at the end of the start-up
// (MakeConnection).
inline void openDataModule(store::TORVI_DM& dm, const TestDatabase& db = sharedDatabase())
{
    connectDataModule(dm, db);
    dm.MakeConnection();
}

// Empties every table of the test database (the activity log included) and restarts nothing
// else: generators keep counting, as they would in a real database.
inline void emptyAllTables(const TestDatabase& db = sharedDatabase())
{
    auto c = db.connectAsSysdba();
    for (const store::TableDef& t : store::tables())
        if (t.name != u"TBL_LOGS")
            fb::executeSql(*c, QStringLiteral("delete from %1").arg(fb::quoteIdentifier(t.name.toString())));
    fb::executeSql(*c, QStringLiteral("delete from \"TBL_LOGS\""));
    c->close();
}

} // namespace orvi::test
