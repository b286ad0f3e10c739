// The main window's tabs and cards: what each card shows, how its fields are laid out, which
// data source the navigator works on, the administration tab and the menu with its actions.
#include "admin/administration_tab.h"
#include "controls/db_check_box.h"
#include "controls/db_date_edit.h"
#include "controls/db_grid.h"
#include "controls/db_lookup_combo_box.h"
#include "controls/db_memo.h"
#include "controls/db_number_edit.h"
#include "data/dataset_table_model.h"
#include "fb/execution_log.h"
#include "forms/card_builder.h"
#include "forms/card_catalog.h"
#include "tests/main_window/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabBar>
#include <QtTest/QTest>
#include <optional>

namespace {

using namespace orvi::forms;
using orvi::test::MainWindowFixture;

// Keeps the fixture's default setup, so the data module runs without its generic events and the
// page changes seen here come from the window and the test itself.
class MainWindowPagesTest : public MainWindowFixture {};

// Rebuilds the object name under which a card's control can be found: a memo on CLI_NOTES gives
// "DBMemoCLI_NOTES", a check box on CONT_AWARDED gives "DBCheckBoxCONT_AWARDED". Lookups, grids
// and buttons carry a name of their own in the field definition. Number and date controls have no
// kind here and share the "DBEdit" prefix, as "DBEditCLIENT_ID" does.
QString controlName(const CardField& f)
{
    switch (f.kind) {
    case FieldKind::Memo: return QStringLiteral("DBMemo") + f.column.toString();
    case FieldKind::Check: return QStringLiteral("DBCheckBox") + f.column.toString();
    case FieldKind::Lookup:
    case FieldKind::Grid:
    case FieldKind::Button: return f.objectName.toString();
    case FieldKind::Edit: break;
    }
    return QStringLiteral("DBEdit") + f.column.toString();
}

// Every card shows its dataset in a grid titled with the display labels, every field under its
// caption, and no field or caption overlaps another or is cut.
TEST_F(MainWindowPagesTest, EveryCardShowsItsDatasetAndItsFieldsReadably)
{
    seedOffice();
    open();
    for (const MainTabDef& tab : mainTabs()) {
        for (const CardDef& card : tab.cards) {
            SCOPED_TRACE(card.name.toString().toStdString());
            // The administration tab starts hidden, and a page on a hidden tab would fail the
            // visibility check below.
            if (tab.name == u"TabSheetMainAdmin")
                orvi::admin::showAdministrationTab(&window, true);
            window.showPage(tab.name.toString(), card.name.toString());
            // Pending layout and show events have to run first, because the geometry checks
            // further down read final positions and sizes.
            QCoreApplication::processEvents();
            auto* page = widget(card.name.toString());
            ASSERT_TRUE(page->isVisible());
            if (!card.dataSource.isEmpty()) {
                auto* grid = page->findChild<orvi::controls::DBGrid*>(cardGridName(card));
                ASSERT_NE(grid, nullptr);
                // The expected titles are the labels of the visible fields in field order.
                // Comparing whole lists also catches a surplus, missing or misplaced column.
                const orvi::data::Dataset& d = *dm.dataSource(card.dataSource).dataset();
                QStringList labels, titles;
                for (int i = 0; i < d.fieldCount(); ++i)
                    if (d.field(i).visible)
                        labels << d.field(i).label;
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    titles << grid->model()->headerData(c, Qt::Horizontal).toString();
                EXPECT_EQ(titles, labels);
            }
            QStringList captions;
            // The captions are gathered from the whole page, so the check below proves that a
            // caption is present, not that it stands next to its field.
            for (auto* label : page->findChildren<QLabel*>())
                captions << label->text();
            for (const CardField& f : card.fields) {
                auto* control = page->findChild<QWidget*>(controlName(f));
                ASSERT_NE(control, nullptr) << controlName(f).toStdString();
                EXPECT_TRUE(control->isVisible()) << controlName(f).toStdString();
                // Check boxes are left out because only the texts of QLabel widgets were gathered,
                // and a field without a caption has nothing to look for.
                if (f.kind != FieldKind::Check && !f.caption.isEmpty()) {
                    EXPECT_TRUE(captions.contains(f.caption.toString())) << f.caption.toString().toStdString();
                }
            }
            // The field area: nothing overlaps, no caption is cut.
            auto* area = page->findChild<QScrollArea*>();
            // A card without a scroll area has no field area to measure, so the loop goes on with
            // the next card.
            if (!area)
                continue;
            QList<QWidget*> cells;
            // Only direct children count. The inner parts of a control would otherwise be reported
            // as overlapping the control that holds them, and since the cells share one parent,
            // their geometries are in the same coordinates and can be compared directly.
            for (QObject* o : area->widget()->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible())
                    cells << w;
            for (qsizetype i = 0; i < cells.size(); ++i) {
                if (auto* label = qobject_cast<QLabel*>(cells[i])) {
                    // A label narrower than its size hint would cut its text.
                    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
                }
                // Starting at i + 1 compares each pair once: three cells give 0-1, 0-2 and 1-2.
                // Cells that merely touch pass, since a cell at x = 0 with width 10 covers 0 to 9
                // and does not intersect one starting at 10.
                for (qsizetype j = i + 1; j < cells.size(); ++j)
                    EXPECT_FALSE(cells[i]->geometry().intersects(cells[j]->geometry()))
                        << cells[i]->objectName().toStdString() << " / " << cells[j]->objectName().toStdString();
            }
        }
    }
}

// The kind of control follows the column; identifiers, reference numbers and read-only cards
// are display only.
TEST_F(MainWindowPagesTest, ControlsFollowTheColumnAndDisplayOnlyFieldsAreDisabled)
{
    seedOffice();
    open();
    // One expectation per row: the card, the control's object name, its exact class and whether
    // the user can change it. ORD_PRICE is listed twice on purpose of contrast: enabled on the
    // orders card and disabled on the client's order details.
    struct Case {
        const char* card;
        const char* control;
        const char* type;
        bool enabled;
    } const cases[] = {
        {"TabSheetClientsClients", "DBEditCLIENT_ID", "orvi::controls::DBNumberEdit", false},
        {"TabSheetClientsClients", "DBEditCLI_NAME", "orvi::controls::DBEdit", true},
        {"TabSheetClientsClients", "DBEditCLI_DOB_OR_ESTB", "orvi::controls::DBDateEdit", true},
        {"TabSheetClientsClients", "DBMemoCLI_NOTES", "orvi::controls::DBMemo", true},
        {"TabSheetClientsClients", "DBLkpCmbBxAGREEMENT_SH_NM", "orvi::controls::DBLookupComboBox", true},
        {"TabSheetOrdersOrders", "DBEditORD_PRICE", "orvi::controls::DBNumberEdit", true},
        {"TabSheetOrdersOrders", "DBEditORD_TOTAL_PRICE", "orvi::controls::DBNumberEdit", false},
        {"TabSheetContractsContracts", "DBEditCONT_BID_TIME", "orvi::controls::DBDateEdit", true},
        {"TabSheetContractsContracts", "DBCheckBoxCONT_AWARDED", "orvi::controls::DBCheckBox", true},
        {"TabSheetInvoiceInvoice", "DBEditINV_CLI_ID_FR", "orvi::controls::DBNumberEdit", false},
        {"TabSheetOrdersFiles", "DBEditORD_FILE_ORD_ID_FR", "orvi::controls::DBNumberEdit", false},
        {"TabSheetClientsOrderDetails", "DBEditORD_PRICE", "orvi::controls::DBNumberEdit", false},
        {"TabSheetClientsOrderDetails", "DBEditORD_NOTES", "orvi::controls::DBEdit", false},
        {"TabSheetContractsOrderDetails", "DBEditORD_CLIENT_NAME_LU", "orvi::controls::DBEdit", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " " + c.control);
        // The search starts at the card and not at the window, because a name such as
        // "DBEditORD_PRICE" exists on more than one card and a search of the whole window could
        // return the wrong one.
        auto* page = widget(QString::fromLatin1(c.card));
        auto* control = page->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        // className() gives the name of the most derived class that has its own meta object, with
        // its namespace, so a plain QLineEdit or a different control in its place fails here.
        EXPECT_STREQ(control->metaObject()->className(), c.type);
        // isEnabled() is also false when a parent widget is disabled, so the check holds whether
        // the field or an enclosing widget was switched off.
        EXPECT_EQ(control->isEnabled(), c.enabled);
    }
    auto* password = widget<QLineEdit>(QStringLiteral("DBEditUSR_PW"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(widget<QLineEdit>(QStringLiteral("DBEditCONT_SH_NAME"))->maxLength(), 20) << "the column's size";
}

// The navigator works on the data source of the card in view, whether the user or the program
// switched the pages.
TEST_F(MainWindowPagesTest, NavigatorFollowsTheVisibleCard)
{
    seedOffice();
    open();
    // Each row names a main tab, a card on it and the object name of the data source expected on
    // the navigator. Different cards may share a source: both language pair cards expect
    // DSLanguagePairs.
    struct Case {
        const char* tab;
        const char* card;
        const char* source;   // "" none
    } const cases[] = {
        {"TabSheetMainWelcome", "TabSheetWelcomeWelcome", ""},
        {"TabSheetMainWelcome", "TabSheetWelcomePageStandards", "DSPageStandards"},
        {"TabSheetMainWelcome", "TabSheetWelcomeAgreementTexts", "DSAgreements"},
        {"TabSheetMainContract", "TabSheetContractsContracts", "DSContracts"},
        {"TabSheetMainContract", "TabSheetContractsOrderDetails", "DSContracts_OrdersDetails"},
        {"TabSheetMainClients", "TabSheetClientsClients", "DSClients"},
        {"TabSheetMainClients", "TabSheetClientsPersons", "DSClient_PersonsSlave"},
        {"TabSheetMainClients", "TabSheetClientsOrderDetails", "DSClientOrderDetails"},
        {"TabSheetMainOrders", "TabSheetOrdersOrders", "DSOrders"},
        {"TabSheetMainOrders", "TabSheetOrdersTranslators", "DSOrdersTranslatorsSlave"},
        {"TabSheetMainOrders", "TabSheetOrdersFiles", "DSOrdersFilesSlave"},
        {"TabSheetMainOrders", "TabSheetOrdersNotarization", "DSOrdersNotarizationIntermediate"},
        {"TabSheetMainOrders", "TabSheetOrdersExtraCosts", "DSOrdersExtraSlave"},
        {"TabSheetMainTranslators", "TabSheetTranslatorTranslator", "DSTranslators"},
        {"TabSheetMainTranslators", "TabSheetTranslatorNotaries", "DSTranslatorsNotariesIntermediate"},
        {"TabSheetMainTranslators", "TabSheetTranslatorLanguage", "DSTranslatorsLanguagePairsIntermediate"},
        {"TabSheetMainTranslators", "TabSheetTranslatorOrdersDetail", "DSORDERS_BY_TRANSLATOR_ID"},
        {"TabSheetMainNotary", "TabSheetNotariesNotaries", "DSNotaries"},
        {"TabSheetMainLanguagePairs", "TabSheetLanguagePairsLanguagePairs", "DSLanguagePairs"},
        {"TabSheetMainLanguagePairs", "TabSheetLanguagePairsTranslators", "DSLanguagePairs"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceInvoice", "DSInvoice"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceItems", "DSInvoiceItemsSlave"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceBanks", "DSInvoiceBanks"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceCurrencies", "DSInvoiceCurrencies"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceTaxRates", "DSInvoiceTaxSettings"},
        {"TabSheetMainScheduleForTranslatorsandPersonnel", "TabSheetSchedulesSchedulesForPersonnel", ""},
        {"TabSheetMainAdmin", "TabSheetAdminUsers", "DSUsers"},
        {"TabSheetMainAdmin", "TabSheetAdminUserLogs", "DSUSERLOGS"},
    };
    // Shown once before the loop, because the last two rows switch to cards of the administration
    // tab, which is hidden by default.
    orvi::admin::showAdministrationTab(&window, true);
    auto* main = widget<QTabWidget>(QStringLiteral("JvPageControlMain"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // As the user does it: the card first, then its tab; each page control's own signal.
        QWidget* card = widget(QString::fromLatin1(c.card));
        // A QTabWidget keeps its pages in an inner stacked widget, so the page control is the
        // card's grandparent and not its parent.
        auto* inner = qobject_cast<QTabWidget*>(card->parentWidget()->parentWidget());
        ASSERT_NE(inner, nullptr);
        // QTabWidget signals a change only when the current index really changes. Going back to
        // the first main tab makes the later switch to another main tab a real one, even when the
        // previous row used that same tab.
        main->setCurrentIndex(0);
        inner->setCurrentWidget(card);
        main->setCurrentWidget(widget(QString::fromLatin1(c.tab)));
        EXPECT_EQ(navigatorSource(), QString::fromLatin1(c.source));
        // The flag must not stay up after a switch, whichever of the two page controls caused it.
        EXPECT_FALSE(window.pageChangeFlag());
    }

    // "Notere Göre Tercümanlar" keeps the data source of the card shown before.
    window.showPage(QStringLiteral("TabSheetMainLanguagePairs"), QStringLiteral("TabSheetLanguagePairsLanguagePairs"));
    // The card shown just before had DSLanguagePairs, and the navigator is expected to stay on it,
    // not to go empty.
    window.showPage(QStringLiteral("TabSheetMainNotary"), QStringLiteral("TabSheetNotariesTranslatorsbyNotaries"));
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSLanguagePairs"));
    window.showPage(QStringLiteral("TabSheetMainOrders"), QStringLiteral("TabSheetOrdersOrders"));
    // The second pass comes from another card and takes the user's way. The notary page control
    // still has the translators card in front from the showPage call above, so switching the main
    // tab alone brings it into view, now with DSOrders kept. A source fixed to one dataset could
    // not pass both checks.
    main->setCurrentWidget(widget(QStringLiteral("TabSheetMainNotary")));
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSOrders"));
}

// Whatever switches the page, the flag is up while the focus leaves the old page's control, and
// down again once the new page is in view.
TEST_F(MainWindowPagesTest, ThePageChangeFlagIsUpWhileTheFocusLeavesTheOldPage)
{
    seedOffice();
    open();
    window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsClients"));
    auto* inner = widget<QTabWidget>(QStringLiteral("JvPageControlClients"));
    auto* edit = widget(QStringLiteral("DBEditCLI_NAME"));

    // Records the window's flag at the moment the watched control loses the focus. Reading it
    // after the switch would be too late, since it is down again by then. An empty value means
    // that no focus-out event arrived, which is different from an event that found the flag down.
    struct FlagAtFocusOut : QObject {
        const orvi::shell::TfrmMain& window;
        std::optional<bool> seen;
        explicit FlagAtFocusOut(const orvi::shell::TfrmMain& w) : window(w) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut)
                seen = window.pageChangeFlag();
            // Returning false lets the event go on to the control, so the probe does not alter the
            // focus change it watches.
            return false;
        }
    } probe(window);
    edit->installEventFilter(&probe);

    // Stepping back from the first page wraps round to the last, so the expected index is taken
    // from the number of pages and stays right when a card is added.
    const int last = inner->count() - 1;
    // Three ways a user can leave the page: Ctrl+Tab forward to page 1, Ctrl+Shift+Tab back to the
    // last page, and a mouse click on the second tab. The key events go to the edit and reach the
    // page control because the edit leaves them unhandled.
    struct Switch {
        std::function<void()> run;
        int expectedPage;
    } const switches[] = {
        {[&] { QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier); }, 1},
        {[&] { QTest::keyClick(edit, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }, last},
        {[&] {
             QTabBar* bar = inner->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
         },
         1},
    };
    for (const Switch& s : switches) {
        // The pointer difference is the row's index, so a failure names the switch as 0, 1 or 2.
        SCOPED_TRACE(&s - switches);
        inner->setCurrentIndex(0);
        edit->setFocus();
        QCoreApplication::processEvents();
        // Without the focus in the edit no focus-out event could come from it, and the checks
        // below would say nothing about the flag.
        ASSERT_TRUE(edit->hasFocus());
        // Cleared after the setup, because returning to the first page and moving the focus may
        // themselves send events to the edit. What is seen from here on belongs to the switch
        // under test.
        probe.seen.reset();
        s.run();
        EXPECT_EQ(inner->currentIndex(), s.expectedPage);
        // Comparing with a filled optional fails both for a flag that was down and for a focus-out
        // event that never came.
        EXPECT_EQ(probe.seen, std::optional<bool>(true));
        EXPECT_FALSE(window.pageChangeFlag());
    }
}

// The first show: every page control on its first page, the welcome card in front with the
// navigator on nothing, the administration tab hidden until administrator mode shows it.
TEST_F(MainWindowPagesTest, FirstShowAndTheAdministrationTab)
{
    // Moves away from the first pages before the window is shown, so that the checks below prove
    // that the first show resets them and do not merely find the starting state.
    window.showPage(QStringLiteral("TabSheetMainOrders"), QStringLiteral("TabSheetOrdersFiles"));
    open();
    auto* main = widget<QTabWidget>(QStringLiteral("JvPageControlMain"));
    for (auto* pages : window.findChildren<QTabWidget*>()) {
        // The main page control is left out here; the visible card checked below covers its page.
        if (pages != main) {
            EXPECT_EQ(pages->currentIndex(), 0) << pages->objectName().toStdString();
        }
    }
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetWelcomeWelcome"));
    EXPECT_EQ(navigatorSource(), QString());
    EXPECT_EQ(main->tabPosition(), QTabWidget::West);
    // Three parts after splitting mean two line breaks in the welcome text.
    EXPECT_EQ(widget<QPlainTextEdit>(QStringLiteral("JvMemoWelcome1"))->toPlainText().split(QLatin1Char('\n')).size(), 3);
    EXPECT_EQ(widget(QStringLiteral("JvPanelMainLeft"))->width(), 150);

    QWidget* adminTab = widget(QStringLiteral("TabSheetMainAdmin"));
    const int admin = main->indexOf(adminTab);
    // Compares the three states that have to change together: the tab's visibility, the tab's
    // enabled state in the bar and the enabled state of the page itself.
    auto expectAdminTab = [&](bool on) {
        EXPECT_EQ(main->isTabVisible(admin), on);
        EXPECT_EQ(main->isTabEnabled(admin), on);
        EXPECT_EQ(adminTab->isEnabled(), on);
    };
    expectAdminTab(false);
    dm.session().administratorMode = true;
    orvi::admin::showAdministrationTab(&window, dm.session().administratorMode);
    expectAdminTab(true);
    // An administration card is brought to the front on purpose, so that hiding the tab below has
    // to move the user off the page in view.
    window.showPage(QStringLiteral("TabSheetMainAdmin"), QStringLiteral("TabSheetAdminUsers"));
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSUsers"));
    dm.session().administratorMode = false;
    orvi::admin::showAdministrationTab(&window, dm.session().administratorMode);
    expectAdminTab(false);
    // Hiding the tab while it was in front must end on the welcome page. The navigator has to
    // follow as well, or it would go on working on the users' data from a page that is no longer
    // shown.
    EXPECT_EQ(main->currentWidget()->objectName(), QStringLiteral("TabSheetMainWelcome"));
    EXPECT_EQ(navigatorSource(), QString()) << "the welcome card has no data";
}

// A hidden main tab leaves no trace: the tab bar looks as it would without the tab (the hidden
// administration tab once drew a clipped piece of its caption above the first tab).
TEST_F(MainWindowPagesTest, AHiddenMainTabPaintsNothing)
{
    open();
    auto* main = widget<QTabWidget>(QStringLiteral("JvPageControlMain"));
    const int admin = main->indexOf(widget(QStringLiteral("TabSheetMainAdmin")));
    // The comparison means something only while the tab is hidden; with a visible tab the two
    // pictures would differ for a good reason.
    ASSERT_FALSE(main->isTabVisible(admin));
    const QImage withHiddenTab = main->tabBar()->grab().toImage();
    // Removing the tab gives the reference picture. It comes last because the index in admin no
    // longer refers to the administration tab afterwards; removeTab() takes the page out without
    // deleting it.
    main->removeTab(admin);
    const QImage withoutTab = main->tabBar()->grab().toImage();
    // A hidden tab may not take up room either. Equal sizes are required first, then equal pixels.
    ASSERT_EQ(withHiddenTab.size(), withoutTab.size());
    EXPECT_TRUE(withHiddenTab == withoutTab);
}

// The menu bar in its order, the wizards' submenus, captions (with their Alt mnemonics) and
// shortcuts.
TEST_F(MainWindowPagesTest, MenusAndActions)
{
    // The menus are checked without open(), so they have to be complete once the window is
    // constructed, before it is shown or a dataset is open.
    QStringList titles;
    for (QAction* a : window.menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&Dosya"), QStringLiteral("&Kayıt"), QStringLiteral("&Yonetim"),
                                   QStringLiteral("&Sihirbazlar"), QStringLiteral("&Fatura Yazdır"),
                                   QStringLiteral("&Raporlar"), QStringLiteral("&Ara ve Bul"), QStringLiteral("&Pencere"),
                                   QStringLiteral("Yardı&m")}));
    // Turns a menu into a list that can be compared at once: a submenu appears as its caption in
    // brackets, an action as its object name. An entry without a name, such as a plain separator,
    // would appear as an empty string and fail the comparison.
    auto entries = [](QMenu* menu) {
        QStringList names;
        for (QAction* a : menu->actions())
            names << (a->menu() ? QStringLiteral("[") + a->text() + QStringLiteral("]") : a->objectName());
        return names;
    };
    auto* wizards = window.menuBar()->findChild<QMenu*>(QStringLiteral("MenuSihirbazlar"));
    ASSERT_NE(wizards, nullptr);
    EXPECT_EQ(entries(wizards),
              (QStringList{QStringLiteral("AC_AddNewPageStandard"), QStringLiteral("AC_AddNewAgreement"),
                           QStringLiteral("[İ&haleler]"), QStringLiteral("[&Müşteriler]"), QStringLiteral("[&Siparişler]"),
                           QStringLiteral("[&Tercümanlar]"), QStringLiteral("AC_AddNewNotary"),
                           QStringLiteral("AC_AddNewLanguage"), QStringLiteral("[&Faturalar]"),
                           QStringLiteral("[&Randevular / Hatırlatıcılar]")}));
    // Menus are found by "Menu" followed by the caption without its mnemonic sign, spaces kept:
    // "&Ara ve Bul" gives "MenuAra ve Bul".
    auto* search = window.menuBar()->findChild<QMenu*>(QStringLiteral("MenuAra ve Bul"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(entries(search), (QStringList{QStringLiteral("AC_SearchInTheCard"), QStringLiteral("AC_SearchForContract"),
                                            QStringLiteral("AC_SearchForClient"), QStringLiteral("AC_SearchForContactPerson"),
                                            QStringLiteral("AC_SearchForFileInTheOrders")}))
        << "the translator search and the file browse have no menu entry";
    auto* printing = window.menuBar()->findChild<QMenu*>(QStringLiteral("MenuFatura Yazdır"));
    ASSERT_NE(printing, nullptr);
    EXPECT_EQ(entries(printing), QStringList{QStringLiteral("AC_Print_Invoice")});
    // A submenu's name is joined to its parent's with an underscore. The search from the menu bar
    // is recursive, so it also reaches menus below the top level.
    auto* invoices = window.menuBar()->findChild<QMenu*>(QStringLiteral("MenuSihirbazlar_Faturalar"));
    ASSERT_NE(invoices, nullptr);
    EXPECT_EQ(entries(invoices),
              (QStringList{QStringLiteral("AC_AddNewInvoice"), QStringLiteral("AC_AddInvoiceItemsToInvoice"),
                           QStringLiteral("[Fatura Parametreleri/&Ayarları]"), QStringLiteral("AC_AddTaxRates"),
                           QStringLiteral("AC_AddCurrency"), QStringLiteral("AC_AddBankAccount")}));
    // An empty key sequence is an expectation too: such an action must have no shortcut. The
    // captions hold Turkish letters and are read as UTF-8, while the action names are plain ASCII.
    struct Caption {
        const char* action;
        const char* caption;
        QKeySequence shortcut;
    } const captions[] = {
        {"FileExitMain", "Çı&kış", {}},
        {"AC_About", "&Hakkında", QKeySequence(Qt::Key_F1)},
        {"AC_AddContactForTheClient", "Müşteriye &Temas Kişisi Ekleme Sihirbazı", {}},
        {"AC_AddNewInvoice", "Yeni &Fatura Oluşturma Sihirbazı", {}},
        {"AC_Taxes", "&Vergi Oranları", {}},
        {"AC_AddAnniversary", "&Yıldönümü Doğum Günü Ekle", {}},
        {"AC_Print_Invoice", "&Fatura Yazdır", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"AC_Load_Invoice_Image", "&Taranmış Fatura Görüntüsünü Yükle", {}},
    };
    for (const Caption& c : captions) {
        auto* action = widget<QAction>(QString::fromLatin1(c.action));
        // widget() reports a missing action but goes on, so this assertion ends the test before
        // the null pointer is used.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(action->shortcut(), c.shortcut);
    }
}

// The "Raporlar" menu: its submenus in order, each report action with its caption.
TEST_F(MainWindowPagesTest, ReportMenu)
{
    auto* reports = window.menuBar()->findChild<QMenu*>(QStringLiteral("MenuRaporlar"));
    ASSERT_NE(reports, nullptr);
    QStringList submenus;
    // An action placed directly under the reports menu would appear in parentheses and fail the
    // comparison, which expects submenus alone.
    for (QAction* a : reports->actions())
        submenus << (a->menu() ? a->text() : QStringLiteral("(%1)").arg(a->objectName()));
    EXPECT_EQ(submenus, (QStringList{QStringLiteral("İ&haleler"), QStringLiteral("&Müşteriler"),
                                     QStringLiteral("&Siparişler"), QStringLiteral("&Tercümanlar"),
                                     QStringLiteral("&Noterler"), QStringLiteral("&Dil Çiftleri"), QStringLiteral("&Faturalar"),
                                     QStringLiteral("Ta&kvim - Randevular"), QStringLiteral("Kullanıcı &Logları")}));
    // The rows stand in menu order, because the whole list is compared in sequence below.
    struct Entry {
        const char* submenu;
        const char* action;
        const char* caption;
    } const entries[] = {
        {"İ&haleler", "AC_Contract_Report", "İ&haleler Raporu"},
        {"İ&haleler", "AC_Contract_Order_Detail_Report", "İhalede Alınan &Siparişlerin Ayrıntıları Raporu"},
        {"&Müşteriler", "AC_Clients_Report", "&Müşteriler Raporu"},
        {"&Müşteriler", "AC_Client_Contacts_Detail_Report", "Müşteri &Temas Kişileri Raporu"},
        {"&Müşteriler", "AC_Client_Orders_Detail_Report", "Müşteri &Siparişleri Raporu"},
        {"&Siparişler", "AC_Orders_Report", "&Siparişler Raporu"},
        {"&Siparişler", "AC_Order_Details_Report", "Sipariş &Ayrıntıları Raporu"},
        {"&Tercümanlar", "AC_Translators_Report", "&Tercümanlar Raporu"},
        {"&Tercümanlar", "AC_Translator_Details_Report", "Tercüman &Ayrıntıları Raporu"},
        {"&Tercümanlar", "AC_Translator_Order_Details_Report", "Tercümanın Yaptığı &Siparişler Raporu"},
        {"&Noterler", "AC_Notaries_Report", "&Noterler Raporu"},
        {"&Dil Çiftleri", "AC_Language_Pairs_Report", "&Dil Çiftleri Raporu"},
        {"&Faturalar", "AC_Invoices_Report", "&Faturalar Raporu"},
        {"Ta&kvim - Randevular", "AC_Personnel_Appt_Report", "&Personel Randevuları Raporu"},
        {"Ta&kvim - Randevular", "AC_Translator_Appt_Report", "&Tercüman Randevuları Raporu"},
        {"Ta&kvim - Randevular", "AC_Anniversary_Appt_report", "&Yıldönümü - Doğum Günü Hatırlatıcıları Raporu"},
        {"Kullanıcı &Logları", "AC_User_Logs_Report", "&Kullanıcı Logları Raporu"},
    };
    // Both sides are flattened to "submenu/action=caption", for example
    // "&Noterler/AC_Notaries_Report=&Noterler Raporu". One comparison then finds a missing,
    // surplus, misplaced or renamed report.
    QStringList expected, found;
    for (const Entry& e : entries) {
        expected << QString::fromUtf8(e.submenu) + QLatin1Char('/') + QString::fromLatin1(e.action) + QLatin1Char('=') +
                        QString::fromUtf8(e.caption);
    }
    // Takes each top entry to have a submenu, as the list compared above requires.
    for (QAction* sub : reports->actions())
        for (QAction* a : sub->menu()->actions())
            found << sub->text() + QLatin1Char('/') + a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(found, expected);
}

// F1 opens the about box; "Çıkış" closes the window.
TEST_F(MainWindowPagesTest, AboutAndExit)
{
    open();
    // The answer is registered before the action runs, because the dialog has to be answered while
    // executeAction is still under way.
    dialogs.dialog(QStringLiteral("frmAboutORVI"), [](QDialog&) { return int(QDialog::Accepted); });
    // The action is run by its name here; that F1 is its shortcut is checked in MenusAndActions.
    window.executeAction(QStringLiteral("AC_About"));
    EXPECT_TRUE(dialogs.finished());
    window.executeAction(QStringLiteral("FileExitMain"));
    EXPECT_FALSE(window.isVisible());
}

// The client's order card shows an order changed on the orders card when the card is shown:
// the post does not read its list while no grid shows it, showing the card reads it once, and
// while the card is in view a post reads it at once.
class ListsShownByGridsTest : public MainWindowFixture {
protected:
    // The generic events are on here, unlike in the other tests of this group, because the
    // re-reads that follow a post are what this suite measures.
    ListsShownByGridsTest() : MainWindowFixture({.genericEvents = true}) {}
};

TEST_F(ListsShownByGridsTest, AnOrderChangedElsewhereShowsWhenTheClientsOrderCardIsShown)
{
    seedOffice();
    open();
    orvi::data::Dataset& orders = dm.dataset(u"IBDataSetOrders");
    // The list's own select text is the key by which its executions are counted in the log.
    const QString listSelect = dm.dataset(u"IBQueryClientOrderDetails").statements().select;
    auto* grid = widget(QStringLiteral("TabSheetClientsOrderDetails"))->findChild<orvi::controls::DBGrid*>();
    ASSERT_NE(grid, nullptr);
    auto* notes = widget(QStringLiteral("TabSheetClientsOrderDetails"))->findChild<QLineEdit*>(
        QStringLiteral("DBEditORD_NOTES"));
    ASSERT_NE(notes, nullptr);
    // The first client has one order: the grid's only row, whose notes the card shows.
    const auto shownNotes = [grid, notes] {
        EXPECT_EQ(grid->datasetModel()->rowCount(), 1);
        return notes->text();
    };
    // Changes order 1 through the orders dataset, as an edit on the orders card would, and then
    // runs the pending events so that a read put off until later is counted too. If the order is
    // not found, the ASSERT leaves this lambda and the checks that follow fail on the old notes.
    const auto writeNotes = [&](const QString& notes) {
        ASSERT_TRUE(orders.locate(QStringLiteral("ORDER_ID"), 1));
        orders.edit();
        orders.setValue(QStringLiteral("ORD_NOTES"), notes);
        orders.post();
        QCoreApplication::processEvents();
    };
    // The client's order card is shown once before counting starts, so that opening it for the
    // first time is not mistaken for the read under test.
    window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsOrderDetails"));
    QCoreApplication::processEvents();

    // Takes the grid out of view, which is the state in which the first post must not read the
    // list.
    window.showPage(QStringLiteral("TabSheetMainOrders"), QStringLiteral("TabSheetOrdersOrders"));
    QCoreApplication::processEvents();
    {
        fb::ExecutionLog log;
        writeNotes(QStringLiteral("acele iş"));
        // The post alone must not run the select, since no visible grid shows the list.
        EXPECT_EQ(log.timesExecuted(listSelect), 0);
        window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsOrderDetails"));
        QCoreApplication::processEvents();
        // The log still covers the post above, so 1 means none for the post and one for showing
        // the card.
        EXPECT_EQ(log.timesExecuted(listSelect), 1);
        EXPECT_EQ(shownNotes(), QStringLiteral("acele iş"));
    }
    {
        // A log of its own keeps this count apart from the read in the block before. The client's
        // card has stayed in view since then.
        fb::ExecutionLog log;
        // The text differs from the first one, so notes left over from the earlier read cannot
        // pass.
        writeNotes(QStringLiteral("yeminli çeviri"));
        EXPECT_EQ(log.timesExecuted(listSelect), 1);
        EXPECT_EQ(shownNotes(), QStringLiteral("yeminli çeviri"));
        // Posting an order while the generic events run must not take the user to another card.
        EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetClientsOrderDetails"));
    }
}

} // namespace
