// The relay the fault tests put between a connection and the server: it forwards, a cut breaks
// the connections it carries, a black hole holds a call until the link is cut, new connections
// work again once it forwards, and an answer can be lost after the server had its request.
#include "fb/connection.h"
#include "fb/credentials.h"
#include "fb/errors.h"
#include "fb/statement.h"
#include "tests/support/tcp_relay.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using orvi::test::TcpRelay;
using orvi::test::sharedDatabase;

std::unique_ptr<fb::Connection> connectThrough(const TcpRelay& relay)
{
    auto c = std::make_unique<fb::Connection>();
    c->setDatabaseName(relay.connectionString(sharedDatabase().path()));
    c->setCredentials(fb::serverAdministrator(orvi::test::sysdbaPassword()));
    c->open();
    return c;
}

qint64 one(fb::Connection& c)
{
    fb::Statement s(c, QStringLiteral("select 1 from rdb$database"));
    s.execute();
    s.next();
    return s.value(0).toLongLong();
}

TEST(TcpRelay, ForwardsCutsHoldsAndRestores)
{
    TcpRelay relay;
    auto first = connectThrough(relay);
    EXPECT_EQ(one(*first), 1);
    EXPECT_EQ(relay.acceptedConnections(), 1);

    relay.setMode(TcpRelay::Mode::Cut);
    EXPECT_THROW(one(*first), fb::Error);
    EXPECT_THROW(connectThrough(relay), fb::Error);

    relay.setMode(TcpRelay::Mode::Forward);
    auto second = connectThrough(relay);
    EXPECT_EQ(one(*second), 1);

    // A black hole holds the call; cutting the link then ends it with an error.
    relay.setMode(TcpRelay::Mode::BlackHole);
    auto held = std::async(std::launch::async, [&] {
        try {
            one(*second);
            return QStringLiteral("answered");
        } catch (const fb::Error&) {
            return QStringLiteral("failed");
        }
    });
    EXPECT_EQ(held.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    relay.setMode(TcpRelay::Mode::Cut);
    ASSERT_EQ(held.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(held.get(), QStringLiteral("failed"));
}

// A request reaches the server and its answer is lost: the client hears of a failure, the server
// did the work. The commit is the last of the requests a transaction's end sends (a statement
// freed before it may travel on its own), so the loss is moved on one request at a time until it
// hits the commit's answer.
TEST(TcpRelay, LosesTheAnswerToTheRequestItLetThrough)
{
    auto direct = sharedDatabase().connectAsSysdba();
    const auto count = [&](const QString& statement) {
        direct->transaction().commit();   // a new look, the monitoring tables included
        direct->transaction().start();
        fb::Statement s(*direct, statement);
        s.execute();
        s.next();
        return s.value(0).toLongLong();
    };
    bool committedUnheard = false;
    for (int request = 1; request <= 6 && !committedUnheard; ++request) {
        TcpRelay relay;
        auto c = connectThrough(relay);
        const qint64 attachment = c->attachmentId();
        fb::executeSql(*c, QStringLiteral("insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) "
                                          "values (-7001, 'Kayıp yanıt')"));
        EXPECT_EQ(one(*c), 1) << "the insert has been answered";
        c->ping();   // sends what the client put off (the statement's release), so the commit goes alone
        relay.loseAnswerAfter(request);
        try {
            c->transaction().commit();
            EXPECT_FALSE(relay.answerLost());
            break;
        } catch (const fb::Error&) {
            EXPECT_TRUE(relay.answerLost());
        }
        // The server finishes the request, finds the link gone and lets the attachment go.
        const QString stillThere = QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %1").arg(attachment);
        for (int i = 0; i < 500 && count(stillThere) > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        committedUnheard = count(QStringLiteral("select count(*) from TBL_LANGUAGE_PAIRS where LANGUAGE_PAIR_ID = -7001")) == 1;
    }
    EXPECT_TRUE(committedUnheard) << "the server committed what it was asked to, unheard";
    fb::executeSql(*direct, QStringLiteral("delete from TBL_LANGUAGE_PAIRS where LANGUAGE_PAIR_ID = -7001"));
    direct->transaction().commit();
}

} // namespace
