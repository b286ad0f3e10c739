/*
 * Prepares the test database and the main window for a test and reads stored rows back for its
 * checks. SetUp empties the tables and registers recorders in place of the wizards; a test then
 * fills rows with sql() or seedOffice() and calls open(), which ties the data module to the window
 * and shows it. The SQL helpers work on a connection of their own and close it before returning,
 * so they look at the server and not at the window's datasets. TearDown registers empty handlers
 * again, because the registrations live outside the fixture object.
 */
#include "tests/main_window/main_window_fixture.h"

#include "fb/statement.h"
#include "forms/add_record_actions.h"
#include "forms/card_catalog.h"
#include "forms/record_wizards.h"
#include "store/schema_catalog.h"

#include <QApplication>
#include <QtTest/QTest>

namespace orvi::test {

void MainWindowFixture::SetUp()
{
    emptyAllTables();
    for (const forms::AddRecordAction& a : forms::addRecordActions())
        forms::registerRecordWizard(a.name.toString(), [this, name = a.name.toString()](QWidget*) {
            // The card is read when the wizard runs, not when it is registered, so the entry names
            // the card in view at that moment. The action's name is captured as a copy, since the
            // loop variable is gone by then.
            wizardsRun << name + QStringLiteral(" on ") + visibleCard();
        });
}

void MainWindowFixture::TearDown()
{
    // The recorders hold this fixture's pointer, so they must be replaced before the fixture is
    // destroyed.
    for (const forms::AddRecordAction& a : forms::addRecordActions())
        forms::registerRecordWizard(a.name.toString(), {});
    // Hiding happens here while the controllers still exist: they are declared after the window
    // and so are destroyed before it.
    window.hide();
}

void MainWindowFixture::sql(const QString& statement)
{
    auto c = sharedDatabase().connectAsSysdba();
    fb::executeSql(*c, statement);
    c->close();
}

void MainWindowFixture::seedOffice()
{
    auto c = sharedDatabase().connectAsSysdba();
    // Referenced rows go in first: clients before their contacts, tender and orders, and
    // translator 8 before its language pair row. The order totals agree with price times pages: 10
    // * 2 = 20 and 20 * 3 = 60.
    for (const char* s : {
             "insert into TBL_AGREEMENT (AGREEMENT_ID, AGREEMENT_SH_NM, AGREEMENT_FOR_TRANSLATOR) values (1, 'Genel', 0)",
             "insert into TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
             "values (1, 'ALFA', 'Alfa Ltd', 'Adres 1', 'Kadıköy', '111', '0216')",
             "insert into TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
             "values (2, 'BETA', 'Beta AŞ', 'Adres 2', 'Beşiktaş', '222', '0212')",
             "insert into TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) values (1, 1, 'Ayşe')",
             "insert into TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) values (2, 2, 'Mehmet')",
             "insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) values (1, 'TR-EN')",
             "insert into TBL_PG_STD (PG_STD_ID, PG_STD_NAME) values (1, '1000 karakter')",
             "insert into TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, CONT_PRICE_QUO) "
             "values (1, 2, 'IHALE-B', '2024-01-10', 5000)",
             "insert into TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_CLI_CONT_ID_FR, ORD_PRICE, ORD_DATE, "
             "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE) "
             "values (1, 1, 1, 10, '2024-02-01', 1, 1, 2, 20)",
             "insert into TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_CLI_CONT_ID_FR, ORD_PRICE, ORD_DATE, "
             "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE) "
             "values (2, 2, 2, 20, '2024-02-02', 1, 1, 3, 60)",
             "insert into TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM) values (7, 'Birinci')",
             "insert into TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM) values (8, 'İkinci')",
             "insert into TBL_TRA_LAN_PAIRS (TRA_LAN_PAIRS_ID, TRA_LAN_P_TRA_ID_FR, TRA_LAN_P_PG_ST_ID_FR, "
             "TRA_LAN_P_LAN_PAIR_ID_FR, TRA_LAN_P_UN_PRICE) values (1, 8, 1, 1, 5)",
         })
        fb::executeSql(*c, QString::fromUtf8(s));
    // Rows the program adds later get keys past the seeded ones.
    for (const store::TableDef& t : store::tables())
        if (t.name != u"TBL_LOGS")
            fb::executeSql(*c, QStringLiteral("set generator %1 to 1000").arg(t.generator.toString()));
    c->close();
}

void MainWindowFixture::open()
{
    // As the program does: the cards are made before the datasets open.
    window.useDataModule(dm);
    // The port is set before the datasets open, so that the module already has its window while
    // they do.
    dm.setMainWindowPort(&window);
    openDataModule(dm);
    dm.dataset(u"IBDataSetUsers").open();
    window.show();
    // Widgets get keyboard focus only in the active window, and processEvents delivers the pending
    // show and focus events before the test goes on.
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
}

qint64 MainWindowFixture::storedCount(const QString& countStatement)
{
    auto c = sharedDatabase().connectAsSysdba();
    // Stays -1 when no row comes back, which a test can tell from a count of 0.
    qint64 n = -1;
    {
        // "TBL_ORDERS" becomes "select count(*) from TBL_ORDERS", while a text starting with
        // "select" in either case runs unchanged. The inner block destroys the statement before
        // its connection is closed.
        fb::Statement s(*c, countStatement.startsWith(QLatin1String("select"), Qt::CaseInsensitive)
                                ? countStatement
                                : QStringLiteral("select count(*) from ") + countStatement);
        s.execute();
        if (s.next())
            n = s.value(0).toLongLong();
        s.close();
    }
    c->close();
    return n;
}

QVariant MainWindowFixture::storedValue(const QString& table, const QString& column, const QString& key, qint64 id)
{
    auto c = sharedDatabase().connectAsSysdba();
    QVariant result;
    {
        // The first arg() fills %1 to %3 in one pass and leaves %4 for the id.
        fb::Statement s(*c, QStringLiteral("select %1 from %2 where %3 = %4")
                                .arg(fb::quoteIdentifier(column), fb::quoteIdentifier(table),
                                     fb::quoteIdentifier(key))
                                .arg(id));
        s.execute();
        // Without a row of that id the result stays an invalid QVariant.
        if (s.next())
            result = s.value(0);
        s.close();
    }
    c->close();
    return result;
}

QString MainWindowFixture::navigatorSource() const
{
    auto* source = window.navigator()->dataSource();
    return source ? source->objectName() : QString();
}

QString MainWindowFixture::visibleCard() const
{
    const forms::CardDef* card = window.visibleCard();
    return card ? card->name.toString() : QString();
}

void MainWindowFixture::typeText(QWidget* target, const QString& text)
{
    // One key per character: a character outside the BMP (an emoji) is one key of two code units.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // For an emoji at index 0 the length is 2, both units go out in one key event, and i moves
        // on to 2. A high surrogate at the very end of the text is sent alone, so mid() never
        // reaches past the end.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

} // namespace orvi::test
