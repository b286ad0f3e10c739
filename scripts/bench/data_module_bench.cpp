// Benchmark of the data module on a large database: opening every dataset, posting one order
// with the lists read again after it, and moving through orders with their four details
// following; then the steps a person takes on a long list ("Last" on the orders and on the log,
// a lookup, a locate and a name search of the last client, a step, a post, a file search), each beside the same
// statements run through a bare client (prepared statements on the same connection) in the same
// run. Usage: data_module_bench "<server>:<path>" (SYSDBA password on standard input).
#include "scripts/bench/bench_support.h"
#include "fb/execution_log.h"
#include "store/data_module.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

using orvi::bench::report;

namespace {

using Step = std::function<void()>;

// How long one run of `step` takes, in milliseconds.
double msOf(const Step& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median of `repeats` runs of `step`, each after `prepare` (not timed), in milliseconds.
double medianMs(int repeats, const Step& prepare, const Step& step)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        times.push_back(msOf(step));
    }
    return median(std::move(times));
}

void compare(const char* what, double program, double raw)
{
    std::printf("| %s | %.2f ms | %.2f ms | %.1f× | %.0f MiB (peak %.0f) |\n", what, program, raw,
                raw > 0 ? program / raw : 0.0, orvi::bench::residentMiB(), orvi::bench::peakMiB());
    std::fflush(stdout);
}

// Runs a select with the given parameters and reads up to `rows` rows (all when negative).
int readRows(fb::Statement& s, const std::vector<std::pair<QString, QVariant>>& params, int rows)
{
    s.clearParams();
    for (const auto& [name, value] : params)
        s.setParam(name, value);
    s.execute();
    int read = 0;
    while ((rows < 0 || read < rows) && s.next())
        ++read;
    s.close();
    return read;
}

// A new order of the first client, language pair and page standard, posted.
void postNewOrder(orvi::data::Dataset& orders)
{
    orders.insert();
    orders.setValue(QStringLiteral("ORD_CLI_ID_FR"), 1);
    orders.setValue(QStringLiteral("ORD_LANG_PAIR_ID_FR"), 1);
    orders.setValue(QStringLiteral("ORD_PG_STD_ID_FR"), 1);
    orders.post();
}

void scaleSteps(orvi::store::TORVI_DM& dm)
{
    using orvi::data::Dataset;
    fb::Connection& c = dm.IBDBORVI();
    Dataset& orders = dm.dataset(u"IBDataSetOrders");
    Dataset& clients = dm.dataset(u"IBDataSetClients");
    Dataset& log = dm.dataset(u"IBDataSetUSERLOGS");
    const Step nothing = [] {};
    const QString key = orvi::data::windowKeyParam;

    auto maxKey = [&](const char* sql) {
        fb::Statement s(c, QString::fromLatin1(sql));
        s.execute();
        s.next();
        const qint64 v = s.value(0).toLongLong();
        s.close();
        return v;
    };
    const qint64 lastOrder = maxKey("select max(\"ORDER_ID\") from \"TBL_ORDERS\"");
    const qint64 lastClient = maxKey("select max(\"CLIENT_ID\") from \"TBL_CLIENTS\"");
    std::printf("\n%lld orders, %lld clients, %lld log rows\n\n", lastOrder, lastClient,
                maxKey("select count(*) from \"TBL_LOGS\""));
    std::printf("| step | program | bare client | ratio | RSS after |\n|---|---|---|---|---|\n");

    // "Last": the program reads the last window from the end; the bare client runs that statement.
    for (Dataset* list : {&orders, &log}) {
        fb::Statement rawLast(c, list->statements().selectLast);
        const double program = medianMs(5, [&] { list->reopen(); }, [&] { list->last(); });
        const double raw = medianMs(5, nothing, [&] {
            readRows(rawLast, {{orvi::data::windowRowsParam, list->windowRows()}}, list->windowRows());
        });
        compare(list == &orders ? "\"Last\" on the orders" : "\"Last\" on the activity log", program, raw);
    }
    {
        fb::Statement everyRow(c, orders.statements().select);
        QElapsedTimer timer;
        timer.start();
        readRows(everyRow, {}, -1);
        std::printf("| (bare client reading every order up to the last, as \"Last\" used to) | — | %.2f ms | — | |\n",
                    double(timer.nsecsElapsed()) / 1e6);
    }

    // The last client: its name as a lookup shows it, and the clients' list moved to it (a bound
    // lookup box). Both read the row by its key.
    fb::Statement rawClient(c, clients.statements().selectKey);
    const double lookup = medianMs(
        5, [&] { clients.reopen(); },
        [&] { clients.lookupValue(QStringLiteral("CLIENT_ID"), lastClient, QStringLiteral("CLI_SH_NM")); });
    const double rawLookup = medianMs(5, nothing, [&] { readRows(rawClient, {{key, lastClient}}, 1); });
    compare("a lookup showing the last client", lookup, rawLookup);
    const double locate = medianMs(5, [&] { clients.reopen(); },
                                   [&] { clients.locate(QStringLiteral("CLIENT_ID"), lastClient); });
    compare("the clients' list moved to the last client", locate, rawLookup);

    // A step through the orders with their four details following, against the order's row and the
    // four detail statements.
    const QStringView details[] = {u"IBDataSetOrdersFilesSlave", u"IBDataSetOrdersTranslatorsSlave",
                                   u"IBDataSetOrdersNotarizationIntermediate", u"IBDataSetOrdersExtraSlave"};
    constexpr int steps = 200;
    orders.reopen();
    QElapsedTimer timer;
    timer.start();
    fb::ExecutionLog stepLog;
    for (int i = 0; i < steps; ++i)
        orders.next();
    const double step = double(timer.nsecsElapsed()) / 1e6 / steps;
    const double stepStatements = double(stepLog.executed().size()) / steps;
    std::vector<std::unique_ptr<fb::Statement>> rawDetails;
    for (QStringView d : details)
        rawDetails.push_back(std::make_unique<fb::Statement>(c, dm.dataset(d).statements().select));
    fb::Statement rawOrders(c, orders.statements().select);
    rawOrders.execute();
    timer.restart();
    for (int i = 0; i < steps; ++i) {
        rawOrders.next();
        const QVariant id = rawOrders.value(0);
        for (auto& d : rawDetails)
            readRows(*d, {{QStringLiteral("ORDER_ID"), id}}, -1);
    }
    rawOrders.close();
    compare("a step through the orders, four details following", step, double(timer.nsecsElapsed()) / 1e6 / steps);
    std::printf("| (statements run by a step: %.1f) | | | | |\n", stepStatements);

    // The name search for the last client, as the clients card's search runs it: the server finds
    // the first name beginning with the text (through the index on the upper-cased name) and the
    // list holds that row. The bare client runs the one statement and reads its first row.
    {
        const QString name = QStringLiteral("client company %1").arg(lastClient);
        const QString column = QStringLiteral("CLI_NAME");
        fb::Statement rawMatch(c, QString(clients.statements().selectPrefixMatches)
                                      .replace(orvi::data::prefixColumnMarker, fb::quoteIdentifier(column)));
        int searchStatements = 0;
        const double nameSearch = medianMs(5, [&] { clients.reopen(); }, [&] {
            fb::ExecutionLog searchLog;
            clients.locate(column, name, {true, true});
            searchStatements = int(searchLog.executed().size());
        });
        const double rawNameSearch =
            medianMs(5, nothing, [&] { readRows(rawMatch, {{orvi::data::matchTextParam, name}}, 1); });
        if (clients.value(QStringLiteral("CLIENT_ID")).toLongLong() != lastClient)
            std::printf("the name search did not find client %lld\n", lastClient);
        compare("a name search for the last client", nameSearch, rawNameSearch);
        std::printf("| (statements run by the search: %d; rows held after it: %d) | | | | |\n", searchStatements,
                    clients.fetchedCount());
    }

    // A post of a new order (with the lists it reads again) against the key, the insert and the
    // commit it makes. The two take turns, so that both meet the same state of the disk (a commit
    // waits for it, and its time varies widely from one moment to the next); medians of each.
    constexpr int posts = 21;
    fb::Statement rawInsert(c, orders.statements().insert);
    std::vector<double> postTimes, rawTimes;
    int postStatementsRun = 0;
    for (int i = 0; i < posts; ++i) {
        {
            fb::ExecutionLog postLog;   // the program's statements only
            postTimes.push_back(msOf([&] { postNewOrder(orders); }));
            postStatementsRun += int(postLog.executed().size());
        }
        rawTimes.push_back(msOf([&] {
            rawInsert.clearParams();
            rawInsert.setParam(QStringLiteral("ORDER_ID"), fb::generatorValue(c, QStringLiteral("GEN_TBL_ORDERS_ID")));
            for (const char* column : {"ORD_CLI_ID_FR", "ORD_LANG_PAIR_ID_FR", "ORD_PG_STD_ID_FR"})
                rawInsert.setParam(QString::fromLatin1(column), 1);
            rawInsert.setParam(QStringLiteral("ORD_PRICE"), 0);
            rawInsert.setParam(QStringLiteral("ORD_DATE"), QDate(2021, 1, 1));
            rawInsert.execute();
            c.transaction().commitRetaining();
        }));
    }
    const double postStatements = double(postStatementsRun) / posts;
    compare("posting one order", median(postTimes), median(rawTimes));
    std::printf("| (statements run by a post: %.1f; the bare client: 2 and a commit) | | | | |\n", postStatements);

    // The file search: the order holding a digest, then the orders' list moved to it (the last
    // order of the filled database holds a file; its digest is its number padded to 40 digits).
    const qint64 orderWithFile = maxKey("select max(\"ORD_FILE_ORD_ID_FR\") from \"TBL_ORD_FILES\"");
    const QString digest = QString::number(orderWithFile).rightJustified(40, QLatin1Char('0'));
    Dataset& found = dm.dataset(u"IBQueryFindSha1Hash");
    fb::Statement rawFind(c, found.statements().select);
    fb::Statement rawOrder(c, orders.statements().selectKey);
    const double search = medianMs(5, [&] { orders.reopen(); }, [&] {
        found.close();
        found.setParam(QStringLiteral("ARANAN_HASH"), digest);
        found.open();
        if (!found.isEmpty())
            orders.locate(QStringLiteral("ORDER_ID"), found.value(QStringLiteral("ORD_FILE_ORD_ID_FR")), {true, false});
        found.close();
    });
    const double rawSearch = medianMs(5, nothing, [&] {
        readRows(rawFind, {{QStringLiteral("ARANAN_HASH"), digest}}, -1);
        readRows(rawOrder, {{key, orderWithFile}}, 1);
    });
    if (orders.value(QStringLiteral("ORDER_ID")).toLongLong() != orderWithFile)
        std::printf("the file search did not find order %lld\n", orderWithFile);
    compare("a file search showing its order", search, rawSearch);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::string password;
    std::getline(std::cin, password);
    orvi::setDialogPresenter(std::make_unique<orvi::bench::AnswerNo>());

    orvi::bench::NoToEveryQuestion questions;
    orvi::store::TORVI_DM dm(questions);
    orvi::bench::connectAsSysdba(dm, argv[1], password);
    dm.session().userAdminFlag = 1;  // an administrator user: the activity log opens too
    dm.session().administratorMode = true;

    QElapsedTimer timer;
    timer.start();
    dm.MakeConnection();
    report("MakeConnection (every dataset, the activity log included)", double(timer.nsecsElapsed()) / 1e6);

    auto& orders = dm.dataset(u"IBDataSetOrders");
    std::cout << "orders: " << orders.recordCount() << ", log rows: "
              << dm.dataset(u"IBDataSetUSERLOGS").recordCount() << std::endl;

    timer.restart();
    postNewOrder(orders);
    report("post one order (with the lists it reads again)", double(timer.nsecsElapsed()) / 1e6);

    orders.reopen();
    timer.restart();
    qint64 detailRows = 0;
    for (int i = 0; i < 1000; ++i) {
        orders.next();
        for (QStringView detail : {u"IBDataSetOrdersFilesSlave", u"IBDataSetOrdersTranslatorsSlave",
                                   u"IBDataSetOrdersNotarizationIntermediate", u"IBDataSetOrdersExtraSlave"})
            detailRows += dm.dataset(detail).fetchedCount();
        orders.value(QStringLiteral("ORD_CLIENT_NAME_LU"));  // a lookup as a grid would show it
    }
    report("move through 1,000 orders, four details following", double(timer.nsecsElapsed()) / 1e6);
    std::cout << "detail rows seen: " << detailRows << std::endl;

    scaleSteps(dm);
    return 0;
}
