// A dataset carried across a new snapshot (suspend, new transaction, resume): back on its row,
// an unposted row given back, and what changed meanwhile told — never a row posted twice.
#include "fb/statement.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"

#include <gtest/gtest.h>

namespace {

using orvi::data::Dataset;
using orvi::data::DatasetState;
using orvi::data::DatasetWork;
using orvi::data::ResumeKind;
using orvi::data::ResumeOutcome;
using orvi::store::TORVI_DM;

const QString name = QStringLiteral("LNG_PR_NAME");
const QString notes = QStringLiteral("LNG_PR_NOTES");
const QString key = QStringLiteral("LANGUAGE_PAIR_ID");

class DatasetResume : public testing::Test {
protected:
    void SetUp() override
    {
        orvi::test::emptyAllTables();
        other = orvi::test::sharedDatabase().connectAsSysdba();
        for (int i = 1; i <= 3; ++i)
            sql(QStringLiteral("insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) values (%1, 'P%1')").arg(i));
        sql(QStringLiteral("set generator GEN_TBL_LANGUAGE_PAIRS_ID to 100"));
        orvi::test::connectDataModule(dm);
        pairs().setKeyField(key);
        pairs().open();
    }

    void TearDown() override { other->close(); }

    // Another workstation's statement, committed at once.
    void sql(const QString& statement)
    {
        fb::executeSql(*other, statement);
        other->transaction().commit();
        other->transaction().start();
    }

    // Suspended, a new snapshot, resumed.
    ResumeOutcome carriedAcross(const std::function<void(DatasetWork&)>& meanwhile = {})
    {
        DatasetWork work = pairs().suspend();
        EXPECT_FALSE(pairs().isActive());
        if (meanwhile)
            meanwhile(work);
        dm.IB_TRORVI().commit();
        dm.IB_TRORVI().start();
        return pairs().resume(work);
    }

    Dataset& pairs() { return dm.dataset(u"IBDataSetLanguagePairs"); }

    std::unique_ptr<fb::Connection> other;
    TORVI_DM dm{orvi::test::dialogQuestions(), {.genericEvents = false}};
};

TEST_F(DatasetResume, BackOnItsRowByKeyAndToldWhenTheRowChangedOrWent)
{
    ASSERT_TRUE(pairs().locate(name, QStringLiteral("P3")));
    sql(QStringLiteral("insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) values (0, 'P0')"));  // sorts first
    ResumeOutcome found = carriedAcross();
    EXPECT_EQ(found.kind, ResumeKind::Unchanged);
    EXPECT_EQ(pairs().value(name).toString(), QStringLiteral("P3")) << "by key, not by position";

    found = carriedAcross([&](DatasetWork&) { sql(QStringLiteral("update TBL_LANGUAGE_PAIRS set LNG_PR_NOTES = 'n' where LANGUAGE_PAIR_ID = 3")); });
    ASSERT_EQ(found.kind, ResumeKind::ChangedElsewhere);
    ASSERT_EQ(found.changes.size(), 1u);
    EXPECT_EQ(found.changes[0].label, QStringLiteral("Dil Çifti Notları"));
    EXPECT_TRUE(found.changes[0].before.isNull());
    EXPECT_EQ(found.changes[0].now.toString(), QStringLiteral("n"));
    EXPECT_FALSE(found.changes[0].typed.has_value());

    found = carriedAcross([&](DatasetWork&) { sql(QStringLiteral("delete from TBL_LANGUAGE_PAIRS where LANGUAGE_PAIR_ID = 3")); });
    EXPECT_EQ(found.kind, ResumeKind::DeletedElsewhere);
    EXPECT_EQ(pairs().state(), DatasetState::Browse);
}

TEST_F(DatasetResume, AnUnpostedEditComesBackOverTheRowAsItNowStands)
{
    ASSERT_TRUE(pairs().locate(name, QStringLiteral("P2")));
    pairs().edit();
    pairs().setValue(name, QStringLiteral("TR-EN"));

    ResumeOutcome found = carriedAcross();
    EXPECT_EQ(found.kind, ResumeKind::Unchanged);
    ASSERT_EQ(pairs().state(), DatasetState::Edit);
    EXPECT_TRUE(pairs().isModified());
    EXPECT_EQ(pairs().value(name).toString(), QStringLiteral("TR-EN"));

    found = carriedAcross([&](DatasetWork&) {
        sql(QStringLiteral("update TBL_LANGUAGE_PAIRS set LNG_PR_NAME = 'TR-FR', LNG_PR_NOTES = 'diğer' where LANGUAGE_PAIR_ID = 2"));
    });
    ASSERT_EQ(found.kind, ResumeKind::ChangedElsewhere);
    ASSERT_EQ(found.changes.size(), 2u);
    EXPECT_EQ(found.changes[0].now.toString(), QStringLiteral("TR-FR"));
    ASSERT_TRUE(found.changes[0].typed.has_value()) << "both changed the name";
    EXPECT_EQ(found.changes[0].typed->toString(), QStringLiteral("TR-EN"));
    EXPECT_FALSE(found.changes[1].typed.has_value());
    ASSERT_EQ(pairs().state(), DatasetState::Edit);
    EXPECT_EQ(pairs().value(name).toString(), QStringLiteral("TR-EN")) << "the user's value over theirs";
    EXPECT_EQ(pairs().value(notes).toString(), QStringLiteral("diğer")) << "theirs where the user typed nothing";
    pairs().cancel();
    EXPECT_EQ(pairs().value(name).toString(), QStringLiteral("TR-FR")) << "a cancel shows the row as it stands";
}

// A post whose answer was lost may have reached the database: then it is not offered again.
TEST_F(DatasetResume, AnEditOrInsertThatReachedTheDatabaseIsNotPostedTwice)
{
    ASSERT_TRUE(pairs().locate(name, QStringLiteral("P1")));
    pairs().edit();
    pairs().setValue(notes, QStringLiteral("gitti"));
    ResumeOutcome found = carriedAcross([&](DatasetWork&) {
        sql(QStringLiteral("update TBL_LANGUAGE_PAIRS set LNG_PR_NOTES = 'gitti' where LANGUAGE_PAIR_ID = 1"));
    });
    EXPECT_EQ(found.kind, ResumeKind::AlreadyPosted);
    EXPECT_EQ(pairs().state(), DatasetState::Browse);
    EXPECT_EQ(pairs().value(notes).toString(), QStringLiteral("gitti"));

    pairs().insert();
    pairs().setValue(name, QStringLiteral("Yeni"));
    found = carriedAcross([&](DatasetWork& work) {
        // The insert ran under key 150 and its commit's answer never came back.
        ASSERT_TRUE(work.unposted.has_value());
        work.unposted->attemptedKey = 150;
        sql(QStringLiteral("insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) values (150, 'Yeni')"));
    });
    EXPECT_EQ(found.kind, ResumeKind::AlreadyPosted);
    EXPECT_EQ(pairs().state(), DatasetState::Browse);
    EXPECT_EQ(pairs().value(key).toLongLong(), 150);
    EXPECT_EQ(pairs().recordCount(), 4);

    // One that did not reach it comes back as a new row, without a key until it is posted.
    pairs().insert();
    pairs().setValue(name, QStringLiteral("Daha yeni"));
    found = carriedAcross([&](DatasetWork& work) { work.unposted->attemptedKey = 151; });
    EXPECT_EQ(found.kind, ResumeKind::Unchanged);
    ASSERT_EQ(pairs().state(), DatasetState::Insert);
    EXPECT_EQ(pairs().value(name).toString(), QStringLiteral("Daha yeni"));
    EXPECT_TRUE(pairs().value(key).isNull());
    pairs().post();
    EXPECT_EQ(pairs().recordCount(), 5);
}

// ---- a list several windows long -------------------------------------------------------------
// The row a dataset stood on may lie far beyond the rows a fresh read holds: it is found again
// by its key through the index, wherever it is, so that a row is never taken for deleted (and
// offered again as a new one) only because it was not in the first windows.

constexpr int longListRows = 500;
constexpr int longListWindow = 50;

class DatasetResumeOnALongList : public DatasetResume {
protected:
    void SetUp() override
    {
        orvi::test::emptyAllTables();
        other = orvi::test::sharedDatabase().connectAsSysdba();
        orvi::test::connectDataModule(dm);
        clients().setKeyField(clientKey);
        clients().setWindowRows(longListWindow);
        clients().open();
        seed();
    }

    // The clients 1 to 500 anew, the dataset read again from its start.
    void seed()
    {
        if (clients().isEditing())
            clients().cancel();
        sql(QStringLiteral("delete from TBL_CLIENTS"));
        fb::Statement client(*other, QStringLiteral(
            "insert into TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
            "CLI_PHONE_1) values (:ID, :NAME, :NAME, 'Adres', 'VD', '1', '0')"));
        for (int i = 1; i <= longListRows; ++i) {
            client.setParam(QStringLiteral("ID"), i);
            client.setParam(QStringLiteral("NAME"), QStringLiteral("M%1").arg(i));
            client.execute();
        }
        sql(QStringLiteral("set generator GEN_TBL_CLIENTS_ID to 1000"));
        dm.IB_TRORVI().commit();
        dm.IB_TRORVI().start();
        clients().reopen();
    }

    ResumeOutcome clientsCarriedAcross(const std::function<void(DatasetWork&)>& meanwhile = {})
    {
        DatasetWork work = clients().suspend();
        if (meanwhile)
            meanwhile(work);
        dm.IB_TRORVI().commit();
        dm.IB_TRORVI().start();
        return clients().resume(work);
    }

    // Rows of the table by name, and all of them, as another workstation reads them once this
    // one's work is committed.
    qint64 storedWithName(const QString& clientName)
    {
        return storedCount(QStringLiteral("select count(*) from TBL_CLIENTS where CLI_NAME = '%1'").arg(clientName));
    }
    qint64 storedRows() { return storedCount(QStringLiteral("select count(*) from TBL_CLIENTS")); }
    qint64 storedCount(const QString& statement)
    {
        dm.IB_TRORVI().commitRetaining();
        other->transaction().commit();
        other->transaction().start();
        fb::Statement s(*other, statement);
        s.execute();
        s.next();
        const qint64 n = s.value(0).toLongLong();
        s.close();
        return n;
    }

    Dataset& clients() { return dm.dataset(u"IBDataSetClients"); }
    qint64 currentClient() { return clients().value(clientKey).toLongLong(); }

    const QString clientKey = QStringLiteral("CLIENT_ID");
    const QString clientName = QStringLiteral("CLI_NAME");
};

// In the first window, several windows on, and the last row: each case in each place.
TEST_F(DatasetResumeOnALongList, TheRowIsFoundByItsKeyWhereverItLies)
{
    struct Case {
        const char* what;
        bool editing;
        std::function<void(int id)> meanwhile;   // another workstation's doing, or nothing
        ResumeKind expected;
        DatasetState state;   // the dataset afterwards
    };
    const auto update = [this](int id) {
        sql(QStringLiteral("update TBL_CLIENTS set CLI_NOTES = 'başkası' where CLIENT_ID = %1").arg(id));
    };
    const auto remove = [this](int id) { sql(QStringLiteral("delete from TBL_CLIENTS where CLIENT_ID = %1").arg(id)); };
    const auto sameAsTyped = [this](int id) {
        sql(QStringLiteral("update TBL_CLIENTS set CLI_NAME = 'Yazılan' where CLIENT_ID = %1").arg(id));
    };
    const Case cases[] = {
        {"browsing, untouched", false, {}, ResumeKind::Unchanged, DatasetState::Browse},
        {"browsing, changed elsewhere", false, update, ResumeKind::ChangedElsewhere, DatasetState::Browse},
        {"browsing, deleted elsewhere", false, remove, ResumeKind::DeletedElsewhere, DatasetState::Browse},
        {"editing, untouched", true, {}, ResumeKind::Unchanged, DatasetState::Edit},
        {"editing, changed elsewhere", true, update, ResumeKind::ChangedElsewhere, DatasetState::Edit},
        // The post's answer was lost after it had reached the database.
        {"editing, already stored", true, sameAsTyped, ResumeKind::AlreadyPosted, DatasetState::Browse},
        {"editing, deleted elsewhere", true, remove, ResumeKind::DeletedElsewhere, DatasetState::Insert},
    };
    for (const int id : {10, 260, longListRows}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("client %1, %2").arg(id).arg(QLatin1String(c.what)).toStdString());
            seed();
            ASSERT_TRUE(clients().locate(clientKey, id));
            if (c.editing) {
                clients().edit();
                clients().setValue(clientName, QStringLiteral("Yazılan"));
            }
            const ResumeOutcome found = clientsCarriedAcross([&](DatasetWork&) {
                if (c.meanwhile)
                    c.meanwhile(id);
            });
            EXPECT_EQ(found.kind, c.expected);
            ASSERT_EQ(clients().state(), c.state);
            if (c.expected == ResumeKind::DeletedElsewhere) {
                if (c.editing) {
                    EXPECT_EQ(clients().value(clientName).toString(), QStringLiteral("Yazılan"));
                    EXPECT_TRUE(clients().value(clientKey).isNull());
                } else {
                    // On the row that followed it, or on the new last row.
                    EXPECT_EQ(currentClient(), id == longListRows ? id - 1 : id + 1);
                }
            } else {
                EXPECT_EQ(currentClient(), id) << "on the same record";
                EXPECT_EQ(clients().value(QStringLiteral("CLI_NOTES")).toString(),
                          c.meanwhile && c.expected != ResumeKind::AlreadyPosted ? QStringLiteral("başkası") : QString());
            }
            if (c.editing) {
                clients().post();
                EXPECT_EQ(storedWithName(QStringLiteral("Yazılan")), 1) << "stored exactly once";
                EXPECT_EQ(storedRows(), longListRows);
            }
        }
    }
}

// A new row whose post reached the database though its answer was lost is not offered again,
// however long the list; one that did not reach it comes back, typed where the user typed it.
TEST_F(DatasetResumeOnALongList, ANewRowIsNeverPostedTwice)
{
    for (const bool reached : {true, false}) {
        SCOPED_TRACE(reached ? "reached the database" : "did not reach it");
        seed();
        ASSERT_TRUE(clients().locate(clientKey, 300));
        clients().insert();
        for (const char* column : {"CLI_SH_NM", "CLI_NAME", "CLI_ADDR", "CLI_TAX_OFF", "CLI_TAX_ID", "CLI_PHONE_1"})
            clients().setValue(QLatin1String(column), QStringLiteral("Yeni"));
        const ResumeOutcome found = clientsCarriedAcross([&](DatasetWork& work) {
            ASSERT_TRUE(work.unposted.has_value());
            work.unposted->attemptedKey = 1001;
            if (reached)
                sql(QStringLiteral("insert into TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, "
                                   "CLI_TAX_ID, CLI_PHONE_1) values (1001, 'Yeni', 'Yeni', 'Yeni', 'Yeni', 'Yeni', 'Yeni')"));
        });
        if (reached) {
            EXPECT_EQ(found.kind, ResumeKind::AlreadyPosted);
            EXPECT_EQ(clients().state(), DatasetState::Browse);
            EXPECT_EQ(currentClient(), 1001);
        } else {
            EXPECT_EQ(found.kind, ResumeKind::Unchanged);
            ASSERT_EQ(clients().state(), DatasetState::Insert);
            EXPECT_EQ(clients().value(clients().currentIndex() + 1, clients().fieldIndex(clientKey)).toLongLong(), 300)
                << "before the row it was typed at";
            clients().post();
        }
        EXPECT_EQ(storedWithName(QStringLiteral("Yeni")), 1);
    }
}

} // namespace
