#pragma once
// The main window over a data module on the test database, shown offscreen. The add-record
// actions open recording wizards: each run is written to wizardsRun with the card in view.

#include "controls/db_navigator.h"
#include "controls/dialogs.h"
#include "invoicing/invoice_controller.h"
#include "orders/orders_controller.h"
#include "settings/settings_file.h"
#include "shell/main_window.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"
#include "tests/support/scripted_dialogs.h"

#include <QTemporaryDir>
#include <QTabWidget>
#include <gtest/gtest.h>

class QWidget;

namespace orvi::test {

class MainWindowFixture : public ::testing::Test {
protected:
    // The main-window tests look at the window's own behaviour, so by default the data module
    // runs without its generic events, whose master checks, defaults and re-reads would add page
    // changes and actions of their own; fixtures of whole flows (wizards, search) turn them on.
    explicit MainWindowFixture(store::DataModuleSetup setup = {.genericEvents = false})
        : dm{dialogQuestions(), setup}
    {
    }
    void SetUp() override;
    void TearDown() override;

    // Runs SQL on the test database as SYSDBA (before open(), to prepare the rows).
    void sql(const QString& statement);
    // Two clients with a contact each, an agreement, a language pair, a page standard, a tender
    // of the second client, an order of each client (ids 1 and 2 everywhere) and two translators
    // (7 and 8), of whom 8 works in the language pair. New rows get keys from 1001 on.
    void seedOffice();
    // Connects the data module, opens every dataset and shows the window.
    void open();

    // The rows of a table ("TBL_...") or the result of a "select count(*) ..." as the server has
    // it now (a connection of its own).
    qint64 storedCount(const QString& tableOrCountStatement);
    // The value of a column of one row as the server has it now (a connection of its own).
    QVariant storedValue(const QString& table, const QString& column, const QString& key, qint64 id);

    template <typename T = QWidget>
    T* widget(const QString& name) const
    {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString navigatorSource() const;
    QString visibleCard() const;

    // Types the text one key at a time (Turkish letters included) into the widget with the focus.
    static void typeText(QWidget* target, const QString& text);

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    store::TORVI_DM dm;
    settings::SettingsFile settings{folder.filePath(QStringLiteral("ORVI2021.ini"))};
    shell::TfrmMain window{settings};
    // The modules owning what the cards' fields do, as the program makes them. The data module
    // uses the invoice module as its invoicing port only where a test installs it.
    invoicing::InvoiceController invoiceController{dm, window};
    orders::OrdersController ordersController{dm, window};
    QStringList wizardsRun;   // "<action> on <card in view>"
};

} // namespace orvi::test
