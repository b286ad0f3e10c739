// Ten workstations posting orders, invoices and invoice items at once for two minutes, some of
// them through a TCP relay (tests/support/tcp_relay.h) that is taken down for a while, later
// black-holed, and between those drops the answer to a request now and then. Each workstation
// is a process of its own with the program's data module; on a lost connection it does what a
// user who answers "Evet" gets: the data module reconnects, and a row given back is posted again,
// while a row the program says had reached the database counts as posted.
//
// Every row carries a tag ("W3-17") in a text column, and an item the tag of the invoice it was
// typed under. At the end the database is compared with what the workstations were told:
//   - every row a workstation was told was posted is stored exactly once;
//   - every stored row was told as posted (none stored behind a workstation's back);
//   - every item is under the invoice it was typed under;
//   - a row still given back when the run ended is not stored.
// Usage: load_bench <server>:<database path> [seconds] [workstations] [through the relay]
//        (SYSDBA password on standard input). load_bench.sh makes the database and runs it.
#include "data/dataset.h"
#include "fb/connection_limits.h"
#include "fb/error_kind.h"
#include "fb/statement.h"
#include "scripts/bench/bench_support.h"
#include "tests/support/tcp_relay.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;
using orvi::data::Dataset;
using orvi::data::ResumeKind;
using orvi::test::TcpRelay;

constexpr int clientCount = 500;   // as load_bench.sh makes them

// ---------------------------------------------------------------- one workstation

class Workstation {
public:
    Workstation(int number, const QString& database, const QString& password, Clock::time_point until,
                std::ostream& out)
        : number_(number), until_(until), giveUpAt_(until + std::chrono::seconds(30)), out_(out), random_(number)
    {
        const fb::Credentials who = fb::serverAdministrator(password);
        for (fb::Connection* c : {&dm_.IBDBORVI(), &dm_.IBDBUSERS()}) {
            c->setDatabaseName(database);
            c->setCredentials(who);
            c->open();
        }
        dm_.MakeConnection();
    }

    void run()
    {
        static const char* const turns[] = {"invoice", "item", "order", "item", "order", "item"};
        for (int turn = 0; Clock::now() < until_; ++turn) {
            const std::string what = turns[turn % 6];
            try {
                if (what == "order")
                    order();
                else if (what == "invoice" || invoiceTag_.isEmpty())
                    invoice();
                else
                    item();
            } catch (const GaveUp&) {
                break;
            } catch (const fb::ConnectionLost&) {
                // Lost outside a post (a list read for the next row): reconnect and go on.
                if (!reconnect())
                    break;
            }
        }
        out_ << "lost " << lost_ << "\nreconnected " << reconnected_ << std::endl;
    }

private:
    struct GaveUp {};

    Dataset& orders() { return dm_.dataset(u"IBDataSetOrders"); }
    Dataset& invoices() { return dm_.dataset(u"IBDataSetInvoice"); }
    Dataset& items() { return dm_.dataset(u"IBDataSetInvoiceItemsSlave"); }

    QString nextTag() { return QStringLiteral("W%1-%2").arg(number_).arg(++sequence_); }
    int someClient() { return std::uniform_int_distribution<int>(1, clientCount)(random_); }

    void order()
    {
        const QString tag = nextTag();
        Dataset& d = orders();
        d.insert();
        d.setValue(QStringLiteral("ORD_CLI_ID_FR"), someClient());
        d.setValue(QStringLiteral("ORD_LANG_PAIR_ID_FR"), 1);
        d.setValue(QStringLiteral("ORD_PG_STD_ID_FR"), 1);
        d.setValue(QStringLiteral("ORD_PRICE"), 12.5);
        d.setValue(QStringLiteral("ORD_NOTES"), tag);
        postUntilDone(d, "ORD", tag);
    }

    void invoice()
    {
        const QString tag = nextTag();
        Dataset& d = invoices();
        d.insert();
        d.setValue(QStringLiteral("INV_CLI_ID_FR"), someClient());
        d.setValue(QStringLiteral("INV_CLI_ADDR"), QStringLiteral("Adres"));
        d.setValue(QStringLiteral("INV_GRAND_TOT_IN_WRITING"), QStringLiteral("//Sıfır//"));
        d.setValue(QStringLiteral("INV_NOTES"), tag);
        if (postUntilDone(d, "INV", tag)) {
            invoiceTag_ = tag;
            invoiceKey_ = d.value(QStringLiteral("INVOICE_ID"));
        }
    }

    // An item of the invoice this workstation posted last, which its invoice card stands on.
    void item()
    {
        if (invoices().value(QStringLiteral("INVOICE_ID")) != invoiceKey_) {
            // The card moved away from the invoice the user is working on.
            out_ << "moved INV " << invoiceTag_.toStdString() << std::endl;
            if (!invoices().locate(QStringLiteral("INVOICE_ID"), invoiceKey_)) {
                invoiceTag_.clear();
                return;
            }
        }
        const QString tag = nextTag();
        Dataset& d = items();
        d.insert();
        d.setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), 1);
        d.setValue(QStringLiteral("INV_ITEMS_DESCR"), tag + QLatin1Char(' ') + invoiceTag_);
        for (const char* amount : {"INV_ITEMS_UNIT_PRICE", "INV_ITEMS_GRSS_TOT", "INV_ITEMS_GRAND_TOTAL"})
            d.setValue(QLatin1String(amount), 100);
        d.setValue(QStringLiteral("INV_ITEMS_TAX_RATE"), 0);
        d.setValue(QStringLiteral("INV_ITEMS_TAX_TOTAL"), 0);
        postUntilDone(d, "ITM", tag);
    }

    // Posts until the row is stored or the program says it was; true when so. A refusal by the
    // server cancels the row; a row still unposted when the run gives up is reported as given back.
    bool postUntilDone(Dataset& d, const char* table, const QString& tag)
    {
        const auto say = [&](const char* what) {
            out_ << what << ' ' << table << ' ' << tag.toStdString() << std::endl;
        };
        for (;;) {
            try {
                d.post();
                say("ack");
                return true;
            } catch (const fb::ConnectionLost&) {
                ++lost_;
                const std::optional<std::vector<orvi::store::TORVI_DM::Finding>> found = reconnectFindings();
                if (!found) {
                    say(d.isEditing() ? "given-back" : "unknown");
                    throw GaveUp();
                }
                for (const auto& f : *found)
                    if (f.dataset == &d && f.outcome.kind == ResumeKind::AlreadyPosted) {
                        say("told");
                        return true;
                    }
                if (!d.isEditing()) {
                    // Neither given back nor said to be stored: the user cannot know.
                    say("unknown");
                    return false;
                }
            } catch (const std::exception& e) {
                out_ << "refused " << table << ' ' << tag.toStdString() << ' ' << e.what() << std::endl;
                if (d.isEditing())
                    d.cancel();
                return false;
            }
        }
    }

    bool reconnect() { return reconnectFindings().has_value(); }

    // Reconnects as "Evet" does, asking again while the server cannot be reached; nothing when
    // the run has to end first.
    std::optional<std::vector<orvi::store::TORVI_DM::Finding>> reconnectFindings()
    {
        while (Clock::now() < giveUpAt_) {
            try {
                auto findings = dm_.reconnect();
                ++reconnected_;
                return findings;
            } catch (const fb::EIBInterBaseError& e) {
                if (fb::errorKind(e) != fb::ErrorKind::Unreachable)
                    throw;
                QThread::msleep(300);
            }
        }
        return std::nullopt;
    }

    int number_;
    Clock::time_point until_, giveUpAt_;
    std::ostream& out_;
    std::mt19937 random_;
    orvi::bench::NoToEveryQuestion questions_;
    orvi::store::TORVI_DM dm_{questions_};
    int sequence_ = 0;
    QString invoiceTag_;
    QVariant invoiceKey_;
    int lost_ = 0, reconnected_ = 0;
};

int runWorkstation(const QStringList& args)
{
    // workstation <number> <connection string> <seconds> <output file>
    std::string password;
    std::getline(std::cin, password);
    std::ofstream out(args.at(5).toStdString());
    orvi::setDialogPresenter(std::make_unique<orvi::bench::AnswerNo>());
    fb::setDefaultConnectionLimits({.connect = std::chrono::seconds(3), .lockWait = std::chrono::seconds(3)});
    const Clock::time_point until = Clock::now() + std::chrono::seconds(args.at(4).toInt());
    try {
        Workstation w(args.at(2).toInt(), args.at(3), QString::fromStdString(password), until, out);
        w.run();
    } catch (const std::exception& e) {
        out << "failed " << e.what() << std::endl;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- the run and its check

struct Told {
    std::map<std::string, std::string> rows;   // tag -> ack / told / given-back / refused / unknown
    std::map<std::string, std::string> tableOf;
    int lost = 0, reconnected = 0, moved = 0, failed = 0;
};

void readOutput(const QString& file, Told& told)
{
    std::ifstream in(file.toStdString());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string what, table, tag;
        words >> what;
        if (what == "lost" || what == "reconnected") {
            int n = 0;
            words >> n;
            (what == "lost" ? told.lost : told.reconnected) += n;
            continue;
        }
        if (what == "failed") {
            ++told.failed;
            std::cout << "a workstation failed: " << line << std::endl;
            continue;
        }
        words >> table >> tag;
        if (what == "moved") {
            ++told.moved;
            continue;
        }
        told.rows[tag] = what;
        told.tableOf[tag] = table;
    }
}

// Tag -> how many rows carry it, and for items the tag of the invoice they are under.
struct Stored {
    std::map<std::string, int> count;
    std::vector<std::pair<std::string, std::string>> itemsUnder;   // (typed under, stored under)
};

Stored readDatabase(const QString& database, const QString& password)
{
    fb::Connection c;
    c.setDatabaseName(database);
    c.setCredentials(fb::serverAdministrator(password));
    c.open();
    Stored stored;
    for (const char* sql : {"select ORD_NOTES from TBL_ORDERS where ORD_NOTES starting with 'W'",
                            "select INV_NOTES from TBL_INVOICE where INV_NOTES starting with 'W'"}) {
        fb::Statement s(c, QString::fromLatin1(sql));
        s.execute();
        while (s.next())
            ++stored.count[s.value(0).toString().toStdString()];
    }
    fb::Statement s(c, QStringLiteral("select i.INV_ITEMS_DESCR, v.INV_NOTES from TBL_INV_ITEMS i "
                                      "join TBL_INVOICE v on v.INVOICE_ID = i.INV_ITEMS_INV_ID_FR "
                                      "where i.INV_ITEMS_DESCR starting with 'W'"));
    s.execute();
    while (s.next()) {
        const QStringList words = s.value(0).toString().split(QLatin1Char(' '));
        ++stored.count[words.value(0).toStdString()];
        stored.itemsUnder.emplace_back(words.value(1).toStdString(), s.value(1).toString().toStdString());
    }
    c.close();
    return stored;
}

// Down for 15 s, black-holed for 15 s (at these shares of a two-minute run), and between those an
// answer lost every five seconds.
void driveRelay(TcpRelay& relay, Clock::time_point began, int seconds, const std::function<bool()>& running)
{
    const auto at = [&](double share) { return began + std::chrono::milliseconds(qint64(share * seconds * 1000)); };
    struct Phase {
        Clock::time_point from, to;
        TcpRelay::Mode mode;
        const char* name;
    };
    const Phase phases[] = {{at(0.25), at(0.375), TcpRelay::Mode::Cut, "down"},
                            {at(0.625), at(0.75), TcpRelay::Mode::BlackHole, "black-holed"}};
    std::mt19937 random(7);
    Clock::time_point nextLoss = began + std::chrono::seconds(5);
    std::optional<Clock::time_point> notForwardingSince;
    int losses = 0;
    while (running()) {
        const Clock::time_point now = Clock::now();
        const Phase* phase = nullptr;
        for (const Phase& p : phases)
            if (now >= p.from && now < p.to)
                phase = &p;
        if (phase) {
            notForwardingSince.reset();
            if (relay.mode() != phase->mode)
                relay.setMode(phase->mode);
        } else if (relay.mode() != TcpRelay::Mode::Forward) {
            // A phase has ended, or an answer was lost: the link comes back a second later (after
            // a lost answer, once the relay's own cut has come).
            if (!notForwardingSince)
                notForwardingSince = now;
            if (now >= *notForwardingSince + std::chrono::seconds(1)) {
                relay.setMode(TcpRelay::Mode::Forward);
                notForwardingSince.reset();
            }
        } else if (now >= nextLoss) {
            relay.loseAnswerAfter(std::uniform_int_distribution<int>(1, 8)(random));
            nextLoss = now + std::chrono::seconds(5);
            ++losses;
        }
        QThread::msleep(100);
    }
    relay.setMode(TcpRelay::Mode::Forward);
    std::cout << "relay: down and black-holed 15 s each (of 120), " << losses << " answers dropped" << std::endl;
}

int runAll(const QString& database, const QString& password, int seconds, int workstations, int throughRelay)
{
    TcpRelay relay;
    const QString path = database.mid(database.indexOf(QLatin1Char(':')) + 1);
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList outputs;
    const Clock::time_point began = Clock::now();
    for (int w = 1; w <= workstations; ++w) {
        const QString connection = w <= throughRelay ? relay.connectionString(path) : database;
        outputs << QStringLiteral("/tmp/load_bench_w%1.txt").arg(w);
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("workstation"), QString::number(w), connection, QString::number(seconds), outputs.last()});
        p->waitForStarted();
        p->write((password + QLatin1Char('\n')).toUtf8());
        p->waitForBytesWritten(-1);
        p->closeWriteChannel();
        processes.push_back(std::move(p));
    }
    const auto running = [&] {
        bool any = false;
        for (const auto& p : processes)
            if (p->state() != QProcess::NotRunning && !p->waitForFinished(0))
                any = true;
        return any;
    };
    driveRelay(relay, began, seconds, running);
    for (auto& p : processes)
        p->waitForFinished(-1);
    const double ran = std::chrono::duration<double>(Clock::now() - began).count();

    Told told;
    for (const QString& f : outputs)
        readOutput(f, told);
    const Stored stored = readDatabase(database, password);

    std::map<std::string, int> byOutcome, byTable;
    int twice = 0, missing = 0, untold = 0, storedGivenBack = 0, misplaced = 0;
    for (const auto& [tag, what] : told.rows) {
        ++byOutcome[what];
        const auto s = stored.count.find(tag);
        const int n = s == stored.count.end() ? 0 : s->second;
        if (what == "ack" || what == "told") {
            ++byTable[told.tableOf[tag]];
            if (n == 0) {
                ++missing;
                std::cout << "missing: " << tag << std::endl;
            }
        } else if (n > 0 && what == "given-back") {
            ++storedGivenBack;
            std::cout << "stored though given back: " << tag << std::endl;
        }
        if (n > 1) {
            ++twice;
            std::cout << "stored " << n << " times: " << tag << " (" << what << ")" << std::endl;
        }
    }
    for (const auto& [tag, n] : stored.count) {
        const auto t = told.rows.find(tag);
        if (t == told.rows.end() || (t->second != "ack" && t->second != "told")) {
            ++untold;
            std::cout << "stored but never told: " << tag << " (" << (t == told.rows.end() ? "?" : t->second) << ")"
                      << std::endl;
        }
    }
    for (const auto& [typedUnder, storedUnder] : stored.itemsUnder)
        if (typedUnder != storedUnder) {
            ++misplaced;
            std::cout << "item typed under " << typedUnder << " stored under " << storedUnder << std::endl;
        }

    const int posted = byOutcome["ack"] + byOutcome["told"];
    std::cout << workstations << " workstations (" << throughRelay << " through the relay), " << ran << " s\n"
              << "posted: " << posted << " rows (" << byTable["ORD"] << " orders, " << byTable["INV"] << " invoices, "
              << byTable["ITM"] << " items), " << posted / ran << " rows/s\n"
              << "  of which told after a reconnection that they had reached the database: " << byOutcome["told"] << "\n"
              << "connections lost in a post: " << told.lost << ", reconnections: " << told.reconnected << "\n"
              << "refused by the server: " << byOutcome["refused"] << ", given back at the end: "
              << byOutcome["given-back"] << ", left unknown: " << byOutcome["unknown"] << "\n"
              << "invoice card moved off its invoice: " << told.moved << "\n"
              << "stored twice: " << twice << ", told but missing: " << missing << ", stored but never told: " << untold
              << ", stored though given back: " << storedGivenBack << ", items under another invoice: " << misplaced
              << std::endl;
    const bool sound = twice == 0 && missing == 0 && untold == 0 && storedGivenBack == 0 && misplaced == 0 &&
                       told.moved == 0 && byOutcome["unknown"] == 0 && told.failed == 0;
    std::cout << (sound ? "every row accounted for" : "FAULTS FOUND") << std::endl;
    return sound ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("workstation") && args.size() == 6)
        return runWorkstation(args);
    if (argc < 2) {
        std::cerr << "usage: load_bench <server>:<database path> [seconds] [workstations] [through the relay]"
                     "  (password on standard input)\n";
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);
    return runAll(args.at(1), QString::fromStdString(password), args.value(2, QStringLiteral("120")).toInt(),
                  args.value(3, QStringLiteral("10")).toInt(), args.value(4, QStringLiteral("4")).toInt());
}
