#include "fb/statement.h"
#include "store/data_module.h"
#include "store/dataset_catalog.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"
#include "tests/support/source_paths.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using orvi::data::Dataset;
using orvi::store::TORVI_DM;

void addLanguagePair(TORVI_DM& dm, const QString& name)
{
    Dataset& lp = dm.dataset(u"IBDataSetLanguagePairs");
    lp.insert();
    lp.setValue(QStringLiteral("LNG_PR_NAME"), name);
    lp.post();
}

// Two workstations on one database: each sees the other's posted rows only once its own main
// connection has been opened anew, while its own posts show at once.
TEST(DataModuleConnections, WorkstationsSeeEachOthersPostsOnlyAfterReconnecting)
{
    orvi::test::emptyAllTables();
    TORVI_DM first{orvi::test::dialogQuestions()}, second{orvi::test::dialogQuestions()};
    for (TORVI_DM* dm : {&first, &second})
        orvi::test::openDataModule(*dm);
    addLanguagePair(first, QStringLiteral("TR-EN"));
    EXPECT_EQ(first.dataset(u"IBDataSetLanguagePairs").recordCount(), 1);

    second.dataset(u"IBDataSetLanguagePairs").reopen();
    EXPECT_EQ(second.dataset(u"IBDataSetLanguagePairs").recordCount(), 0);  // its snapshot is older

    // The post is durable already: a third connection sees it without the first one closing.
    auto third = orvi::test::sharedDatabase().connectAsSysdba();
    fb::Statement count(*third, QStringLiteral("select count(*) from \"TBL_LANGUAGE_PAIRS\""));
    count.execute();
    count.next();
    EXPECT_EQ(count.value(0).toLongLong(), 1);

    second.IBDBORVI().close();
    second.MakeConnection();
    EXPECT_EQ(second.dataset(u"IBDataSetLanguagePairs").recordCount(), 1);

    // Both change the same row: the second waits for no one, since the first's change is
    // committed; it sees the row and changes it.
    Dataset& mine = second.dataset(u"IBDataSetLanguagePairs");
    mine.edit();
    mine.setValue(QStringLiteral("LNG_PR_NAME"), QStringLiteral("TR-DE"));
    EXPECT_NO_THROW(mine.post());
}

// A program that posts a row and is then killed: the row stays in the database.
TEST(DataModuleConnections, PostedRowSurvivesAKilledProcess)
{
    orvi::test::emptyAllTables();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(orvi::test::binPath(QStringLiteral("../tests/post_and_wait")),
                {orvi::test::sharedDatabase().connectionString()});
    ASSERT_TRUE(child.waitForStarted());
    child.write(orvi::test::sysdbaPassword().toUtf8() + '\n');
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForReadyRead(30000));
    EXPECT_EQ(child.readLine().trimmed(), QByteArray("posted"));
    child.kill();  // no commit, no close: as if the machine went down
    child.waitForFinished();

    auto c = orvi::test::sharedDatabase().connectAsSysdba();
    fb::Statement s(*c, QStringLiteral("select \"LNG_PR_NAME\" from \"TBL_LANGUAGE_PAIRS\""));
    s.execute();
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toString(), QStringLiteral("Kill-EN"));
}

// An error while opening stops the opening quietly: what opened stays open, the rest closed.
TEST(DataModuleConnections, OpeningStopsAtTheFirstError)
{
    orvi::test::TestDatabase broken;
    {
        auto c = broken.connectAsSysdba();
        fb::executeSql(*c, QStringLiteral("drop table \"TBL_TRANSLATORS\""));
    }
    TORVI_DM dm{orvi::test::dialogQuestions()};
    orvi::test::connectDataModule(dm, broken);
    EXPECT_NO_THROW(dm.MakeConnection());
    bool failedYet = false;
    for (QStringView name : orvi::store::startupOpenOrder()) {
        if (name == u"IBDataSetTranslators")
            failedYet = true;
        EXPECT_EQ(dm.dataset(name).isActive(), !failedYet) << name.toString().toStdString();
    }
}

} // namespace
