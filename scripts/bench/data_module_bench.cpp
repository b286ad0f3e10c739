// Benchmark of the data module on a large database: opening every dataset, posting one order
// with the lists read again after it, and moving through orders with their four details
// following. Usage: data_module_bench "<server>:<path>" (SYSDBA password on standard input).
#include "scripts/bench/bench_support.h"
#include "store/data_module.h"

#include <QApplication>
#include <QElapsedTimer>

#include <iostream>
#include <string>

using orvi::bench::report;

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
    report("MakeConnection (every dataset, 1,000,000 log rows)", double(timer.nsecsElapsed()) / 1e6);

    auto& orders = dm.dataset(u"IBDataSetOrders");
    std::cout << "orders: " << orders.recordCount() << ", log rows: "
              << dm.dataset(u"IBDataSetUSERLOGS").recordCount() << std::endl;

    timer.restart();
    orders.insert();
    orders.setValue(QStringLiteral("ORD_CLI_ID_FR"), 1);
    orders.setValue(QStringLiteral("ORD_LANG_PAIR_ID_FR"), 1);
    orders.setValue(QStringLiteral("ORD_PG_STD_ID_FR"), 1);
    orders.post();
    report("post one order (with the lists and the log read again)", double(timer.nsecsElapsed()) / 1e6);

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
    return 0;
}
