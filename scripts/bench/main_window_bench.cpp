// Benchmark of the main window on a large database: building the window with every card, the
// way from a finished login to a painted, usable window (every dataset opened, the window shown),
// switching to the orders, clients and invoicing tabs with the new tab painted, stepping through
// the orders, and invoice items posted with the invoice's totals.
// Usage: main_window_bench "<server>:<path>" (SYSDBA password on standard input).
#include "fb/execution_log.h"
#include "fb/statement.h"
#include "invoicing/invoice_controller.h"
#include "orders/orders_controller.h"
#include "scripts/bench/bench_support.h"
#include "settings/settings_file.h"
#include "shell/main_window.h"
#include "store/data_module.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <iostream>
#include <string>

using orvi::bench::report;

namespace {

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Everything queued is handled and the window is painted before the clock stops.
void settleAndPaint(QWidget& window)
{
    QCoreApplication::processEvents();
    window.repaint();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::string password;
    std::getline(std::cin, password);
    orvi::setDialogPresenter(std::make_unique<orvi::bench::AnswerNo>());

    QTemporaryDir folder;
    orvi::settings::SettingsFile settings(folder.filePath(QStringLiteral("ORVI2021.ini")));
    orvi::bench::NoToEveryQuestion questions;

    // The data module first, so that it outlives the window: the window is destroyed here while
    // it is shown, and its grids read their datasets until they are gone. It joins the window
    // once the window exists.
    orvi::store::TORVI_DM dm(questions);

    QElapsedTimer timer;
    timer.start();
    orvi::shell::TfrmMain window(settings);
    dm.setMainWindowPort(&window);
    orvi::invoicing::InvoiceController invoices(dm, window);
    dm.setInvoicingPort(&invoices);
    orvi::orders::OrdersController ordersModule(dm, window);
    window.useDataModule(dm);
    report("main window built with every card (the cards filled after the login, before the datasets open)", msSince(timer));

    // The login ends with the main connection open under the user's account.
    orvi::bench::connectAsSysdba(dm, argv[1], password);

    timer.restart();
    dm.MakeConnection();
    window.resize(1280, 900);
    window.show();
    settleAndPaint(window);
    report("from the login to a usable main window (datasets opened, window shown and painted)", msSince(timer));

    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("JvPageControlMain"));
    for (const char* tab : {"TabSheetMainOrders", "TabSheetMainClients", "TabSheetMainInvoicing", "TabSheetMainOrders"}) {
        timer.restart();
        pages->setCurrentWidget(window.findChild<QWidget*>(QString::fromLatin1(tab)));
        settleAndPaint(window);
        const std::string what = std::string("switch to ") + tab + " (painted)";
        report(what.c_str(), msSince(timer));
    }

    // Scrolling the orders card: the grid follows the dataset and fetches as it goes.
    auto& orders = dm.dataset(u"IBDataSetOrders");
    timer.restart();
    {
        fb::ExecutionLog statements;
        for (int i = 0; i < 200; ++i) {
            orders.next();
            settleAndPaint(window);
        }
        report("200 orders stepped through on the orders card, each painted", msSince(timer));
        std::cout << "statements run by a painted step: " << double(statements.executed().size()) / 200
                  << std::endl;
    }

    // Invoice items posted as the items card does it when the tax rate is left: the item computed
    // and stored, the invoice's sums and words computed and stored, the items read again.
    auto& invoice = dm.dataset(u"IBDataSetInvoice");
    auto& items = dm.dataset(u"IBDataSetInvoiceItemsSlave");
    window.showPage(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("TabSheetInvoiceInvoice"));
    invoice.insert();
    invoice.setValue(QStringLiteral("INV_CLI_ID_FR"), 1);
    invoice.setValue(QStringLiteral("INV_CLI_ADDR"), QStringLiteral("Street 1"));
    invoice.post();
    const QVariant invoiceId = invoice.value(QStringLiteral("INVOICE_ID"));
    window.showPage(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("TabSheetInvoiceItems"));
    settleAndPaint(window);
    constexpr int itemPosts = 20;
    double itemMs = 0;
    for (int i = 0; i < itemPosts; ++i) {
        items.insert();
        items.setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), i + 1);
        items.setValue(QStringLiteral("INV_ITEMS_DESCR"), QStringLiteral("Translation"));
        items.setValue(QStringLiteral("INV_ITEMS_QTY"), 8.0);
        items.setValue(QStringLiteral("INV_ITEMS_UNIT_PRICE"), 12.5);
        items.setValue(QStringLiteral("INV_ITEMS_TAX_RATE"), 18);
        items.setValue(QStringLiteral("INV_ITEMS_TAX_INCLUDED"), i % 2);
        timer.restart();
        invoices.taxRateLeft();
        settleAndPaint(window);
        itemMs += msSince(timer);
    }
    report("one invoice item computed and posted with the invoice totals, painted (mean of 20)", itemMs / itemPosts);
    // The bench database stays as it was built.
    for (const char* statement : {"delete from TBL_INV_ITEMS where INV_ITEMS_INV_ID_FR = %1",
                                  "delete from TBL_INVOICE where INVOICE_ID = %1"})
        fb::executeSql(dm.IBDBORVI(), QString::fromLatin1(statement).arg(invoiceId.toLongLong()));
    dm.IB_TRORVI().commitRetaining();

    return 0;
}
