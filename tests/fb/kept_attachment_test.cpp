// A connection closed with closeKeepingAttachment: opened again as the same account it goes on
// with the same attachment and a new transaction, without a login; anything else lets the kept
// attachment go on the server too.
#include "fb/connection.h"
#include "fb/statement.h"
#include "tests/support/qt_printing.h"
#include "tests/support/test_database.h"
#include "tests/fb/ways_to_let_go.h"

#include <gtest/gtest.h>


namespace {

using orvi::test::sharedDatabase;

struct Ids {
    qint64 attachment = 0;
    qint64 transaction = 0;
};

Ids idsOf(fb::Connection& c)
{
    fb::Statement s(c, QStringLiteral("select current_connection, current_transaction from rdb$database"));
    s.execute();
    s.next();
    return {s.value(0).toLongLong(), s.value(1).toLongLong()};
}

// Whether the server still has the attachment (asked on a connection of its own, so that the
// monitoring snapshot is a new one).
bool serverHas(qint64 attachment)
{
    auto monitor = sharedDatabase().connectAsSysdba();
    fb::Statement s(*monitor, QStringLiteral("select count(*) from mon$attachments where mon$attachment_id = :ID"));
    s.setParam(QStringLiteral("ID"), attachment);
    s.execute();
    s.next();
    return s.value(0).toLongLong() == 1;
}

qint64 countRows(fb::Connection& c)
{
    fb::Statement s(c, QStringLiteral("select count(*) from T_KEPT"));
    s.execute();
    s.next();
    return s.value(0).toLongLong();
}

class KeptAttachmentTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto c = sharedDatabase().connectAsSysdba();
        fb::executeSql(*c, QStringLiteral("recreate table T_KEPT (ID integer)"));
    }
};

TEST_F(KeptAttachmentTest, OpenedAgainAsTheSameAccountItGoesOnWithoutALogin)
{
    auto c = sharedDatabase().connectAsSysdba();
    const Ids before = idsOf(*c);
    fb::executeSql(*c, QStringLiteral("insert into T_KEPT values (1)"));
    const int logins = fb::attachmentsMade();

    c->closeKeepingAttachment();
    EXPECT_FALSE(c->isConnected());
    EXPECT_FALSE(c->transaction().isActive());
    auto reader = sharedDatabase().connectAsSysdba();
    EXPECT_EQ(countRows(*reader), 1) << "the transaction was committed as by close()";

    c->open();
    const Ids after = idsOf(*c);
    EXPECT_EQ(after.attachment, before.attachment);
    EXPECT_NE(after.transaction, before.transaction);
    EXPECT_EQ(fb::attachmentsMade(), logins + 1) << "only the reader logged in";
    c->close();
    EXPECT_FALSE(serverHas(before.attachment));
}

// Whatever comes instead of an open with the same parameters detaches the kept attachment.
TEST_F(KeptAttachmentTest, AnythingElseLetsTheKeptAttachmentGo)
{
    for (const orvi::test::WayToLetGo& k : orvi::test::waysToLetGo()) {
        SCOPED_TRACE(k.name);
        auto c = sharedDatabase().connectAsSysdba();
        const qint64 kept = idsOf(*c).attachment;
        c->closeKeepingAttachment();
        ASSERT_TRUE(serverHas(kept));
        const int logins = fb::attachmentsMade();

        k.next(c);

        EXPECT_FALSE(serverHas(kept));
        EXPECT_EQ(fb::attachmentsMade() - logins, k.opensAnew ? 2 : 1) << "one login is the monitor's";
        if (k.opensAnew) {
            EXPECT_NE(idsOf(*c).attachment, kept);
            EXPECT_TRUE(c->transaction().isActive());
        }
    }
}

// A kept attachment that the server ended meanwhile: the open logs in anew, as a plain open does.
TEST_F(KeptAttachmentTest, KeptAttachmentEndedByTheServerIsReplacedByANewLogin)
{
    auto c = sharedDatabase().connectAsSysdba();
    const qint64 kept = idsOf(*c).attachment;
    c->closeKeepingAttachment();
    {
        auto admin = sharedDatabase().connectAsSysdba();
        fb::Statement s(*admin, QStringLiteral("delete from mon$attachments where mon$attachment_id = :ID"));
        s.setParam(QStringLiteral("ID"), kept);
        s.execute();
        admin->close();
    }

    ASSERT_NO_THROW(c->open());
    EXPECT_TRUE(c->isConnected());
    EXPECT_FALSE(c->isLost());
    EXPECT_NE(idsOf(*c).attachment, kept);
}

} // namespace
