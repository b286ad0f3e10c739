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

} // namespace
