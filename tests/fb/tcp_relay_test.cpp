// The relay the fault tests put between a connection and the server: it forwards, a cut breaks
// the connections it carries, a black hole holds a call until the link is cut, and new
// connections work again once it forwards.
#include "fb/connection.h"
#include "fb/credentials.h"
#include "fb/errors.h"
#include "fb/statement.h"
#include "tests/support/tcp_relay.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <future>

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

} // namespace
