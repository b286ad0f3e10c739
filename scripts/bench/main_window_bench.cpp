// Benchmark of the main window on a large database: building the window with every card, the
// way from a finished login to a painted, usable window (every dataset opened, the window shown),
// and switching to the orders, clients and invoicing tabs with the new tab painted.
// Usage: main_window_bench "<server>:<path>" (SYSDBA password on standard input).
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
    window.useDataModule(dm);
    report("main window built with every card (before the login)", msSince(timer));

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
    for (int i = 0; i < 200; ++i) {
        orders.next();
        settleAndPaint(window);
    }
    report("200 orders stepped through on the orders card, each painted", msSince(timer));

    return 0;
}
