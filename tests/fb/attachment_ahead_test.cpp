// A login made ahead in the background and offered to a connection: its next open with the same
// parameters goes on with that attachment instead of logging in; anything else lets it go on the
// server too, and a login that failed leaves the open to log in and report the server's error.
#include "fb/attachment_ahead.h"
#include "fb/connection.h"
#include "fb/errors.h"
#include "fb/statement.h"
#include "tests/support/qt_printing.h"
#include "tests/support/test_database.h"
#include "tests/fb/ways_to_let_go.h"

#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <ibase.h>

namespace {

using orvi::test::sharedDatabase;

constexpr std::chrono::seconds connectTimeout{10};

// The server's clock now (the attachments made from then on are counted by attachmentsSince).
QVariant serverNow()
{
    auto monitor = sharedDatabase().connectAsSysdba();
    fb::Statement s(*monitor, QStringLiteral("select current_timestamp from rdb$database"));
    s.execute();
    s.next();
    return s.value(0);
}

// The attachments to the test database made since then that the server still has, asked on a
// connection of its own (not counted). Older ones, which earlier tests may still be letting go,
// do not count.
qint64 attachmentsSince(const QVariant& start)
{
    auto monitor = sharedDatabase().connectAsSysdba();
    fb::Statement s(*monitor, QStringLiteral("select count(*) from mon$attachments where mon$timestamp >= :START "
                                             "and mon$attachment_id <> current_connection and mon$system_flag = 0"));
    s.setParam(QStringLiteral("START"), start);
    s.execute();
    s.next();
    return s.value(0).toLongLong();
}

void waitForLogins(int count)
{
    for (int waited = 0; waited < 10000 && fb::attachmentsMade() < count; waited += 5)
        QThread::msleep(5);
    ASSERT_EQ(fb::attachmentsMade(), count) << "the login ahead ended";
}

// A closed connection with the test database's name and SYSDBA's credentials.
std::unique_ptr<fb::Connection> closedConnection()
{
    auto c = sharedDatabase().connectAsSysdba();
    c->close();
    return c;
}

TEST(AttachmentAheadTest, AnOpenWithTheSameParametersTakesUpTheLoginMadeAhead)
{
    auto c = closedConnection();
    const QVariant start = serverNow();
    const int logins = fb::attachmentsMade();
    c->offerAttachment(std::make_unique<fb::AttachmentAhead>(c->databaseName(), c->credentials(), connectTimeout));
    waitForLogins(logins + 1);

    c->open();
    EXPECT_EQ(fb::attachmentsMade(), logins + 1) << "the connection logged in itself";
    EXPECT_TRUE(c->transaction().isActive());
    fb::Statement s(*c, QStringLiteral("select current_user from rdb$database"));
    s.execute();
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toString().trimmed(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(attachmentsSince(start), 1);
    c->close();
    EXPECT_EQ(attachmentsSince(start), 0);
}

// Whatever comes instead of an open with the same parameters logs the attachment made ahead out.
TEST(AttachmentAheadTest, AnythingElseLetsTheLoginMadeAheadGo)
{
    for (const orvi::test::WayToLetGo& k : orvi::test::waysToLetGo()) {
        SCOPED_TRACE(k.name);
        auto c = closedConnection();
        const QVariant start = serverNow();
        const int logins = fb::attachmentsMade();
        c->offerAttachment(std::make_unique<fb::AttachmentAhead>(c->databaseName(), c->credentials(), connectTimeout));
        waitForLogins(logins + 1);

        k.next(c);

        EXPECT_EQ(fb::attachmentsMade() - logins, k.opensAnew ? 2 : 1);
        EXPECT_EQ(attachmentsSince(start), k.opensAnew ? 1 : 0) << "the login made ahead is still there";
    }
}

// A login told to wait for another one starts only once that one has settled, and logs in only
// when it succeeded (the server makes all but one of several first logins to a database wait).
TEST(AttachmentAheadTest, ALoginToldToWaitLogsInOnlyAfterASuccessfulOne)
{
    for (const bool earlierSucceeded : {true, false}) {
        SCOPED_TRACE(earlierSucceeded ? "the earlier login succeeded" : "the earlier login failed");
        auto c = closedConnection();
        const int logins = fb::attachmentsMade();
        std::promise<bool> earlier;
        auto ahead = std::make_unique<fb::AttachmentAhead>(c->databaseName(), c->credentials(), connectTimeout,
                                                           earlier.get_future().share());
        QThread::msleep(200);
        EXPECT_EQ(fb::attachmentsMade(), logins) << "logged in before the earlier login settled";
        EXPECT_EQ(ahead->settled().wait_for(std::chrono::seconds(0)), std::future_status::timeout);

        earlier.set_value(earlierSucceeded);
        EXPECT_EQ(ahead->settled().get(), earlierSucceeded);
        EXPECT_EQ(fb::attachmentsMade(), logins + (earlierSucceeded ? 1 : 0)) << "the login ahead";
        c->offerAttachment(std::move(ahead));
        c->open();
        EXPECT_EQ(fb::attachmentsMade(), logins + 1) << "one login, made ahead or by the open";
        EXPECT_TRUE(c->transaction().isActive());
    }
}

// The server's number of the connection's attachment.
QVariant attachmentIdOf(fb::Connection& c)
{
    fb::Statement s(c, QStringLiteral("select current_connection from rdb$database"));
    s.execute();
    s.next();
    return s.value(0);
}

// The transactions the server holds on the connection's attachment.
qint64 transactionsOf(fb::Connection& c)
{
    auto monitor = sharedDatabase().connectAsSysdba();
    fb::Statement s(*monitor, QStringLiteral("select count(*) from mon$transactions where mon$attachment_id = :ID"));
    s.setParam(QStringLiteral("ID"), attachmentIdOf(c));
    s.execute();
    s.next();
    return s.value(0).toLongLong();
}

// Work given to a login made ahead runs on the attachment that the connection takes up, and
// leaves nothing behind there, whether it succeeded or failed: the connection's own
// transaction is its only one, and the connection works.
TEST(AttachmentAheadTest, WorkDoneAheadRunsOnTheAttachmentTakenUpAndLeavesNoTransactionBehind)
{
    for (const bool workFails : {false, true}) {
        SCOPED_TRACE(workFails ? "the work failed" : "the work succeeded");
        auto c = closedConnection();
        const int logins = fb::attachmentsMade();
        QVariant seenByTheWork;
        auto ahead = std::make_unique<fb::AttachmentAhead>(
            c->databaseName(), c->credentials(), connectTimeout, std::shared_future<bool>(),
            [&seenByTheWork, workFails](fb::Connection& made) {
                seenByTheWork = attachmentIdOf(made);
                fb::Statement(made, workFails ? QStringLiteral("select * from NO_SUCH_TABLE")
                                              : QStringLiteral("select * from TBL_USR"))
                    .prepare();
            });
        c->offerAttachment(std::move(ahead));
        c->open();
        EXPECT_EQ(fb::attachmentsMade(), logins + 1);
        EXPECT_EQ(attachmentIdOf(*c), seenByTheWork) << "the work ran on another attachment";
        EXPECT_EQ(transactionsOf(*c), 1);
        fb::Statement users(*c, QStringLiteral("select count(*) from TBL_USR"));
        users.execute();
        EXPECT_TRUE(users.next());
    }
}

// A login ahead that the server refused: the open logs in itself and reports the server's error.
// The refusal, with the server's codes, can be read from the login made ahead before that.
TEST(AttachmentAheadTest, ALoginAheadThatFailedLeavesTheOpenToReportTheError)
{
    auto c = closedConnection();
    fb::Credentials wrong = c->credentials();
    wrong.password = QStringLiteral("yanlış şifre");
    c->setCredentials(wrong);
    const int logins = fb::attachmentsMade();
    auto ahead = std::make_unique<fb::AttachmentAhead>(c->databaseName(), wrong, connectTimeout);
    EXPECT_FALSE(ahead->settled().get()) << "the refused login said it succeeded";
    const std::optional<fb::EIBInterBaseError> refusal = ahead->failure();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->hasGdsCode(isc_login)) << refusal->message().toStdString();
    c->offerAttachment(std::move(ahead));

    EXPECT_THROW(c->open(), fb::EIBInterBaseError);
    EXPECT_FALSE(c->isConnected());
    EXPECT_EQ(fb::attachmentsMade(), logins);

    // Nothing to tell of a login that succeeded, or of one that has not settled yet.
    fb::AttachmentAhead made(c->databaseName(), closedConnection()->credentials(), connectTimeout);
    std::promise<bool> never;
    fb::AttachmentAhead waiting(c->databaseName(), wrong, connectTimeout, never.get_future().share());
    EXPECT_FALSE(waiting.failure().has_value());
    EXPECT_TRUE(made.settled().get());
    EXPECT_FALSE(made.failure().has_value());
    never.set_value(false);
}

} // namespace
