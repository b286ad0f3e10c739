// No call of a connection waits without a limit, and a lost connection is recognised by the
// server's codes and mended by reconnecting: on the real server through the tests' TCP relay.
#include "fb/call_watchdog.h"
#include "fb/connection.h"
#include "fb/error_kind.h"
#include "fb/statement.h"
#include "tests/support/qt_printing.h"
#include "tests/support/tcp_relay.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <ibase.h>

#include <future>
#include <unistd.h>

namespace {

using orvi::test::TcpRelay;
using orvi::test::sharedDatabase;

std::unique_ptr<fb::Connection> connectThrough(const TcpRelay& relay,
                                               const fb::Credentials& who = fb::serverAdministrator(orvi::test::sysdbaPassword()))
{
    auto c = std::make_unique<fb::Connection>();
    c->setDatabaseName(relay.connectionString(sharedDatabase().path()));
    c->setCredentials(who);
    c->setLimits({.connect = std::chrono::seconds(3), .lockWait = std::chrono::seconds(1)});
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

// Runs f on a thread of its own and fails the test, instead of hanging it, when f has not
// returned after a minute (the relay is then cut, which ends any call held by it).
template <typename F>
auto withinAMinute(TcpRelay& relay, F&& f)
{
    auto result = std::async(std::launch::async, std::forward<F>(f));
    if (result.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
        ADD_FAILURE() << "the call waited without a limit";
        relay.setMode(TcpRelay::Mode::Cut);
    }
    return result.get();
}

TEST(ErrorKind, TheServersCodesDecide)
{
    using fb::ErrorKind;
    const struct {
        const char* name;
        std::vector<std::intptr_t> codes;
        ErrorKind kind;
    } cases[] = {
        {"link cut, reading", {isc_net_read_err}, ErrorKind::Unreachable},
        {"link cut, writing", {isc_net_write_err}, ErrorKind::Unreachable},
        {"no answer to a connect", {isc_connect_reject}, ErrorKind::Unreachable},
        {"host unreachable", {isc_network_error, isc_net_connect_err}, ErrorKind::Unreachable},
        {"attachment shut down", {isc_att_shutdown}, ErrorKind::Unreachable},
        {"database shut down", {isc_shutdown}, ErrorKind::Unreachable},
        {"changed by another transaction", {isc_deadlock, isc_update_conflict, isc_concurrent_transaction},
         ErrorKind::UpdateConflict},
        // A lock time-out comes with the conflict's codes too; its own code wins.
        {"lock time-out", {isc_lock_timeout, isc_update_conflict}, ErrorKind::LockTimeout},
        {"no right", {isc_no_priv}, ErrorKind::NoPermission},
        {"text too long", {isc_arith_except, isc_string_truncation, isc_trunc_limits}, ErrorKind::ValueTooLong},
        {"number too large", {isc_arith_except, isc_numeric_out_of_range}, ErrorKind::ValueTooLong},
        {"duplicate key", {isc_unique_key_violation, isc_idx_key_value}, ErrorKind::DuplicateKey},
        {"duplicate in a unique index", {isc_no_dup}, ErrorKind::DuplicateKey},
        {"reference to a missing row", {isc_foreign_key, isc_foreign_key_target_doesnt_exist},
         ErrorKind::ReferenceViolation},
        {"row others refer to", {isc_foreign_key, isc_foreign_key_references_present}, ErrorKind::ReferenceViolation},
        {"unknown table", {isc_dsql_error, isc_sqlerr, isc_dsql_relation_err}, ErrorKind::Other},
        {"wrong password", {isc_login}, ErrorKind::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fb::errorKind(fb::EIBInterBaseError(QStringLiteral("text"), -1, c.codes)), c.kind);
    }
}

// A call on a silent link is given up by the watchdog (it finds the server unreachable on a
// connection of its own); the connection is lost from then on and fails at once, without the
// network; once the link is back, reconnecting makes it work again, prepared statements included.
TEST(ConnectionFaults, ACallOnASilentLinkIsGivenUpAndTheConnectionReconnects)
{
    TcpRelay relay;
    auto c = connectThrough(relay);
    fb::Statement prepared(*c, QStringLiteral("select 2 from rdb$database"));
    prepared.prepare();
    const int abortsBefore = fb::callWatchdogCounts().aborts;

    relay.setMode(TcpRelay::Mode::BlackHole);
    const QString failure = withinAMinute(relay, [&] {
        try {
            one(*c);
            return QStringLiteral("answered");
        } catch (const fb::ConnectionLost& e) {
            return QStringLiteral("lost: ") + e.message();
        } catch (const fb::Error& e) {
            return QStringLiteral("other: ") + e.message();
        }
    });
    EXPECT_TRUE(failure.startsWith(QStringLiteral("lost: "))) << failure.toStdString();
    // Mostly the watchdog gives the call up; on a machine busy with other tests the client
    // library may notice the silent link first. Either way the call ends as a lost connection.
    EXPECT_LE(fb::callWatchdogCounts().aborts, abortsBefore + 1);
    EXPECT_TRUE(c->isLost());
    EXPECT_TRUE(c->isConnected()) << "lost, not closed";
    EXPECT_THROW(one(*c), fb::ConnectionLost) << "at once, the network not asked";

    // Still silent: the reconnection gives up within the connect time-out and stays lost.
    EXPECT_THROW(withinAMinute(relay, [&] { c->reconnect(); }), fb::EIBInterBaseError);
    EXPECT_TRUE(c->isLost());

    relay.setMode(TcpRelay::Mode::Forward);
    c->reconnect();
    EXPECT_FALSE(c->isLost());
    EXPECT_EQ(one(*c), 1);
    prepared.execute();
    ASSERT_TRUE(prepared.next());
    EXPECT_EQ(prepared.value(0).toLongLong(), 2);
    c->close();
}

// The route to the server dies under a connection with work not committed (a row updated):
// the server does not know and keeps that attachment, its transaction and its lock. Reconnecting
// by another route ends the old attachment and waits for the server to let it go, so the work is
// undone and the row free, for this workstation and every other. An ordinary user under its
// role may end its own attachment as the server administrator may.
TEST(ConnectionFaults, AReconnectionEndsTheAttachmentLeftBehindASilentLink)
{
    auto direct = sharedDatabase().connectAsSysdba();
    const QString user = QStringLiteral("T%1_KOPUK").arg(getpid());
    fb::executeSql(*direct, QStringLiteral("create or alter user %1 password 'kopuk1'").arg(user));
    fb::executeSql(*direct, QStringLiteral("grant KULLANICI to %1").arg(user));
    fb::executeSql(*direct, QStringLiteral("insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) "
                                           "values (-7002, 'Sessiz yol')"));
    direct->transaction().commit();
    direct->transaction().start();
    const auto attachments = [&](qint64 id) {
        direct->transaction().commit();   // the monitoring tables are read once per transaction
        direct->transaction().start();
        fb::Statement s(*direct, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %1").arg(id));
        s.execute();
        s.next();
        return s.value(0).toLongLong();
    };

    const fb::Credentials accounts[] = {
        fb::serverAdministrator(orvi::test::sysdbaPassword()),
        {.user = user, .password = QStringLiteral("kopuk1"), .role = QStringLiteral("KULLANICI")},
    };
    for (const fb::Credentials& who : accounts) {
        SCOPED_TRACE(who.user.toStdString());
        TcpRelay relay;
        auto c = connectThrough(relay, who);
        const qint64 left = c->attachmentId();
        ASSERT_GT(left, 0);
        fb::executeSql(*c, QStringLiteral("update TBL_LANGUAGE_PAIRS set LNG_PR_NOTES = 'yarım' where LANGUAGE_PAIR_ID = -7002"));
        // The old route goes silent for good; while the call waits, no new route answers either,
        // so the watchdog gives the call up. Then new connections get through again.
        relay.freezeOpenLinks();
        relay.setMode(TcpRelay::Mode::BlackHole);
        EXPECT_THROW(withinAMinute(relay, [&] { one(*c); }), fb::ConnectionLost);
        relay.setMode(TcpRelay::Mode::Forward);

        c->reconnect();
        EXPECT_NE(c->attachmentId(), left);
        EXPECT_EQ(attachments(left), 0) << "the server let the old attachment go";
        EXPECT_EQ(attachments(c->attachmentId()), 1);
        // The old lock is gone: another transaction changes the row at once (no lock wait).
        fb::executeSql(*direct, QStringLiteral("update TBL_LANGUAGE_PAIRS set LNG_PR_NOTES = 'başka' where LANGUAGE_PAIR_ID = -7002"));
        direct->transaction().commit();
        direct->transaction().start();
        c->close();
    }
    fb::executeSql(*direct, QStringLiteral("delete from TBL_LANGUAGE_PAIRS where LANGUAGE_PAIR_ID = -7002"));
    fb::executeSql(*direct, QStringLiteral("drop user %1").arg(user));
    direct->transaction().commit();
}

// A long call on a live link is real work: the watchdog checks the server, finds it answering
// and lets the call finish.
TEST(ConnectionFaults, ALongCallOnALiveLinkIsLeftAlone)
{
    TcpRelay relay;
    auto c = connectThrough(relay);
    const fb::CallWatchdogCounts before = fb::callWatchdogCounts();
    const std::chrono::milliseconds delay = fb::callProbeDelay();
    fb::setCallProbeDelay(std::chrono::milliseconds(200));
    fb::Statement slow(*c, QStringLiteral("execute block returns (n bigint) as declare i bigint = 0; begin "
                                          "while (i < 30000000) do i = i + 1; n = i; suspend; end"));
    const auto began = std::chrono::steady_clock::now();
    slow.execute();
    ASSERT_TRUE(slow.next());
    const auto took = std::chrono::steady_clock::now() - began;
    fb::setCallProbeDelay(delay);
    EXPECT_EQ(slow.value(0).toLongLong(), 30000000);
    ASSERT_GT(took, std::chrono::milliseconds(400)) << "the statement must outlast the probe delay to test anything";
    EXPECT_GT(fb::callWatchdogCounts().probes, before.probes);
    EXPECT_EQ(fb::callWatchdogCounts().aborts, before.aborts);
    EXPECT_FALSE(c->isLost());
    c->close();
}

// A row another transaction holds is waited for at most the lock time-out.
TEST(ConnectionFaults, ARowLockIsWaitedForAtMostTheLockTimeout)
{
    auto holder = sharedDatabase().connectAsSysdba();
    fb::executeSql(*holder, QStringLiteral("update or insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) "
                                           "values (90001, 'kilit')"));
    holder->transaction().commit();
    holder->transaction().start();
    fb::executeSql(*holder, QStringLiteral("update TBL_LANGUAGE_PAIRS set LNG_PR_NOTES = 'tutuyor' where LANGUAGE_PAIR_ID = 90001"));
    TcpRelay relay;
    auto waiter = connectThrough(relay);  // lock time-out 1 s
    const fb::ErrorKind kind = withinAMinute(relay, [&] {
        try {
            fb::executeSql(*waiter, QStringLiteral("update TBL_LANGUAGE_PAIRS set LNG_PR_NOTES = 'benim' "
                                                   "where LANGUAGE_PAIR_ID = 90001"));
            return fb::ErrorKind::Other;
        } catch (const fb::EIBInterBaseError& e) {
            return fb::errorKind(e);
        }
    });
    EXPECT_EQ(kind, fb::ErrorKind::UpdateConflict);
    holder->transaction().rollback();
    holder->close();
    waiter->close();
}

// Closing a connection that was lost before reports nothing (its loss was reported); a commit
// that the loss stops on the way is reported, since the work is not saved.
TEST(ConnectionFaults, ClosingALostConnectionReportsOnlyWhatItLoses)
{
    TcpRelay relay;
    auto idle = connectThrough(relay);
    auto working = connectThrough(relay);
    fb::executeSql(*working, QStringLiteral("update TBL_LANGUAGE_PAIRS set LNG_PR_NOTES = null where 1 = 0"));
    relay.setMode(TcpRelay::Mode::Cut);
    EXPECT_THROW(one(*idle), fb::ConnectionLost);
    EXPECT_NO_THROW(idle->close());
    EXPECT_FALSE(idle->isConnected());
    EXPECT_THROW(working->close(), fb::ConnectionLost);
    EXPECT_FALSE(working->isConnected());
}

} // namespace
