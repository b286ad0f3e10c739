// How long the program's window can freeze on a fault of the link, measured with the data module
// through the tests' TCP relay (tests/support/tcp_relay.h) on a small database of its own:
//   - a post while the link is black-holed (kept open, nothing passed): the call is given up
//     by the call watchdog after the probe delay and a failed check of the server, which is
//     bounded by the connect time-out;
//   - a connect and a reconnection while the link is black-holed: the connect time-out;
//   - a row held by another transaction: the lock time-out;
//   - a slow link (+50 ms for every chunk, each way): a connect and a post still succeed, and
//     the watchdog gives up nothing.
// Usage: freeze_bench <server>:<database path> [rounds]   (SYSDBA password on standard input)
#include "data/dataset_errors.h"
#include "fb/call_watchdog.h"
#include "fb/connection_limits.h"
#include "fb/error_kind.h"
#include "fb/statement.h"
#include "scripts/bench/bench_support.h"
#include "tests/support/tcp_relay.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using orvi::test::TcpRelay;

double secondsSince(Clock::time_point began)
{
    return std::chrono::duration<double>(Clock::now() - began).count();
}

// The times of one measurement over its rounds. With no rounds added, both extremes are 0, because
// an empty vector has no element to point at.
struct Figures {
    std::vector<double> seconds;
    void add(double s) { seconds.push_back(s); }
    double longest() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }
    double shortest() const { return seconds.empty() ? 0 : *std::min_element(seconds.begin(), seconds.end()); }
};

// Prints the spread over all rounds, shortest to longest, under the limits in force. The limits
// are passed in only as labels.
void print(const char* what, int connect, int lockWait, const Figures& f, const char* outcome)
{
    std::cout << std::left << std::setw(46) << what << " connect " << std::setw(3) << connect << "s lock "
              << std::setw(2) << lockWait << "s: " << std::fixed << std::setprecision(2) << f.shortest() << " .. "
              << f.longest() << " s  (" << outcome << ")" << std::endl;
}

// Keeps only the database name and password. Each measurement builds its own relay and
// connections, so no link state passes from one round to the next; only the database itself is
// shared.
class Bench {
public:
    Bench(QString database, QString password) : database_(std::move(database)), password_(std::move(password)) {}

    // Takes what follows the first colon, so "server:/data/x.fdb" gives "/data/x.fdb". Without a
    // colon, indexOf gives -1 and the whole text is returned. The relay puts its own address in
    // front of this path.
    QString path() const { return database_.mid(database_.indexOf(QLatin1Char(':')) + 1); }
    fb::Credentials who() const { return fb::serverAdministrator(password_); }

    // Opens both connections through the relay and then the datasets, so the link must still be
    // passing data when this is called.
    void connectThrough(orvi::store::TORVI_DM& dm, const TcpRelay& relay) const
    {
        for (fb::Connection* c : {&dm.IBDBORVI(), &dm.IBDBUSERS()}) {
            c->setDatabaseName(relay.connectionString(path()));
            c->setCredentials(who());
            c->open();
        }
        dm.MakeConnection();
    }

    // Leaves the first language pair in edit state with the new notes unposted. The caller posts
    // it, so that the timed part holds the post and not the edit.
    void editFirstPair(orvi::store::TORVI_DM& dm, const QString& notes) const
    {
        orvi::data::Dataset& pairs = dm.dataset(u"IBDataSetLanguagePairs");
        pairs.first();
        pairs.edit();
        pairs.setValue(QStringLiteral("LNG_PR_NOTES"), notes);
    }

    // A post while the link is black-holed.
    double postOnASilentLink(const char** outcome) const
    {
        // The relay is declared before the data module and so destroyed after it; the connections
        // do not outlast the link they run through.
        TcpRelay relay;
        orvi::bench::NoToEveryQuestion questions;
        orvi::store::TORVI_DM dm(questions);
        connectThrough(dm, relay);
        editFirstPair(dm, QStringLiteral("kara delik"));
        // Silenced only now, after the connections, the datasets and the edit have gone through,
        // so the post is the first work to meet the dead link.
        relay.setMode(TcpRelay::Mode::BlackHole);
        const Clock::time_point began = Clock::now();
        try {
            dm.dataset(u"IBDataSetLanguagePairs").post();
            *outcome = "posted";
        } catch (const fb::ConnectionLost&) {
            *outcome = "given up: lost connection";
        } catch (const std::exception&) {
            *outcome = "other error";
        }
        // The time is taken before the link is cut, and the cut comes before `dm` is destroyed, so
        // its teardown meets a closed link and not a silent one.
        const double s = secondsSince(began);
        relay.setMode(TcpRelay::Mode::Cut);
        return s;
    }

    // Times a first open, or with `reconnect` a reconnection of a connection that was opened while
    // the link still worked. The link goes silent just before the clock starts in both cases.
    double connectToASilentServer(bool reconnect, const char** outcome) const
    {
        TcpRelay relay;
        fb::Connection c;
        c.setDatabaseName(relay.connectionString(path()));
        c.setCredentials(who());
        if (reconnect)
            c.open();
        relay.setMode(TcpRelay::Mode::BlackHole);
        const Clock::time_point began = Clock::now();
        try {
            if (reconnect)
                c.reconnect();
            else
                c.open();
            *outcome = "connected";
        } catch (const fb::EIBInterBaseError& e) {
            *outcome = fb::errorKind(e) == fb::ErrorKind::Unreachable ? "gave up: unreachable" : "other error";
        }
        const double s = secondsSince(began);
        relay.setMode(TcpRelay::Mode::Cut);
        return s;
    }

    // Times a post that has to wait for a row lock. The relay stays in its starting mode, so the
    // wait comes from the lock and not from a silent link.
    double postOnAHeldRow(const char** outcome) const
    {
        fb::Connection holder;
        // The holder goes straight to the server, and is a separate connection because the lock
        // has to belong to another transaction than the post's.
        holder.setDatabaseName(database_);
        holder.setCredentials(who());
        holder.open();
        // There is no where clause, so the update covers whichever row the dataset's first() lands
        // on. It stays uncommitted until the rollback below.
        fb::executeSql(holder, QStringLiteral("update TBL_LANGUAGE_PAIRS set LNG_PR_NOTES = 'tutuyor'"));
        TcpRelay relay;
        orvi::bench::NoToEveryQuestion questions;
        orvi::store::TORVI_DM dm(questions);
        connectThrough(dm, relay);
        editFirstPair(dm, QStringLiteral("bekleyen"));
        const Clock::time_point began = Clock::now();
        try {
            dm.dataset(u"IBDataSetLanguagePairs").post();
            *outcome = "posted";
        } catch (const orvi::data::RecordLockedElsewhere&) {
            *outcome = "told: held by another workstation";
        } catch (const std::exception&) {
            *outcome = "other error";
        }
        const double s = secondsSince(began);
        // Rolled back only after the timing, so the row is held for the whole post, and the
        // holder's text is not left in the table.
        holder.transaction().rollback();
        holder.close();
        return s;
    }

    // Connect and post on a link that adds 50 ms to every chunk each way.
    std::pair<double, double> slowLink(const char** outcome) const
    {
        TcpRelay relay;
        // Set before anything connects, so the delay counts in the connect time too.
        relay.setDelay(std::chrono::milliseconds(50));
        orvi::bench::NoToEveryQuestion questions;
        orvi::store::TORVI_DM dm(questions);
        // Taken before the connections open, so a call given up while connecting also shows in the
        // outcome: 0 before and 1 after reads "a call given up".
        const int abortsBefore = fb::callWatchdogCounts().aborts;
        Clock::time_point began = Clock::now();
        // Not connectThrough(), which also opens the datasets and would add that work to the
        // connect time.
        for (fb::Connection* c : {&dm.IBDBORVI(), &dm.IBDBUSERS()}) {
            c->setDatabaseName(relay.connectionString(path()));
            c->setCredentials(who());
            c->open();
        }
        // Two connections were opened under one clock, so 1.2 s in all is reported as 0.6 s each.
        const double connect = secondsSince(began) / 2;
        // The one dataset the post needs is opened here, between the two timings, so it counts in
        // neither.
        dm.dataset(u"IBDataSetLanguagePairs").open();
        editFirstPair(dm, QStringLiteral("yavaş"));
        began = Clock::now();
        try {
            dm.dataset(u"IBDataSetLanguagePairs").post();
            *outcome = fb::callWatchdogCounts().aborts == abortsBefore ? "posted, nothing given up" : "posted, a call given up";
        } catch (const std::exception&) {
            *outcome = "error";
        }
        return {connect, secondsSince(began)};
    }

private:
    QString database_;
    QString password_;
};

} // namespace

// Runs three groups: silent links under three connect time-outs, a held row under two lock
// time-outs, then the slow link under the default limits. Each group changes one limit and keeps
// the other fixed, so a change in the figures can be traced to it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: freeze_bench <server>:<database path> [rounds]  (password on standard input)\n";
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);
    // Without the argument there are 3 rounds. Text that is no number reads as 0 and is raised to
    // 1, so each figure has at least one time.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // Set before a data module exists: this is a QCoreApplication, which cannot show widgets, so a
    // message must be answered by the presenter.
    orvi::setDialogPresenter(std::make_unique<orvi::bench::AnswerNo>());
    const Bench bench(QString::fromLocal8Bit(argv[1]), QString::fromStdString(password));
    std::cout << "probe delay " << fb::callProbeDelay().count() << " ms, " << rounds << " rounds each" << std::endl;

    for (const int connect : {3, 5, 10}) {
        const int lockWait = 5;
        // Set before the rounds, because each round creates its connections anew inside the bench
        // methods.
        fb::setDefaultConnectionLimits({.connect = std::chrono::seconds(connect), .lockWait = std::chrono::seconds(lockWait)});
        // Overwritten by each round, so the printed outcome is that of the last one, while the
        // times cover all of them.
        const char* outcome = "";
        Figures post, attach, reattach;
        for (int i = 0; i < rounds; ++i) {
            post.add(bench.postOnASilentLink(&outcome));
        }
        print("post, link black-holed", connect, lockWait, post, outcome);
        for (int i = 0; i < rounds; ++i)
            attach.add(bench.connectToASilentServer(false, &outcome));
        print("connect, link black-holed", connect, lockWait, attach, outcome);
        for (int i = 0; i < rounds; ++i)
            reattach.add(bench.connectToASilentServer(true, &outcome));
        print("reconnect, link black-holed", connect, lockWait, reattach, outcome);
    }
    for (const int lockWait : {2, 5}) {
        // The connect limit is held at 10 s here, so only the lock wait differs between the two
        // lines.
        fb::setDefaultConnectionLimits({.connect = std::chrono::seconds(10), .lockWait = std::chrono::seconds(lockWait)});
        const char* outcome = "";
        Figures held;
        for (int i = 0; i < rounds; ++i)
            held.add(bench.postOnAHeldRow(&outcome));
        print("post, row held by another transaction", 10, lockWait, held, outcome);
    }
    // Drops the limits left by the last loop, so the slow link is measured with the defaults.
    fb::setDefaultConnectionLimits({});
    const char* outcome = "";
    Figures connect, post;
    for (int i = 0; i < rounds; ++i) {
        const auto [c, p] = bench.slowLink(&outcome);
        connect.add(c);
        post.add(p);
    }
    // The 10 and 5 are written by hand, not read from the limits, so they must be changed along
    // with the defaults. "connected" can be fixed text because a failed open throws out of
    // slowLink() before this line.
    print("connect, link +50 ms per chunk", 10, 5, connect, "connected");
    print("post, link +50 ms per chunk", 10, 5, post, outcome);
    return 0;
}
