// The main window by keyboard alone: Alt mnemonics on the menus and the main tabs, the record
// navigator's keys (Ctrl+Home, Ctrl+End, Ctrl+S, Esc, F5), Ctrl+F for the card's search and
// Ctrl+PgUp / Ctrl+PgDn through the cards, each shown in its menu entry and its hint; the keys
// belong to the window only while no dialog is open.
#include "admin/administration_tab.h"
#include "controls/db_navigator.h"
#include "data/dataset.h"
#include "fb/statement.h"
#include "tests/main_window/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <optional>

namespace {

using orvi::controls::DBNavigator;
using orvi::data::DatasetState;
using orvi::test::MainWindowFixture;

class KeyboardTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        seedOffice();
        open();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The window active again, as the window manager makes it when a dialog of it has closed.
    void backToTheWindow()
    {
        if (QApplication::activeWindow() != &window) {
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window; }));
        }
    }
    // The keys pressed where the focus is, as a person would.
    void press(const QKeySequence& keys)
    {
        backToTheWindow();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keySequence(target, keys);
        QCoreApplication::processEvents();
    }
    QLineEdit* focusedEdit(const char* name)
    {
        backToTheWindow();
        auto* edit = widget<QLineEdit>(QString::fromLatin1(name));
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), edit);
        return edit;
    }
    QTabWidget* mainPages() const { return widget<QTabWidget>(QStringLiteral("JvPageControlMain")); }
    QString currentMainTab() const { return mainPages()->currentWidget()->objectName(); }
    QAction* action(const char* name) const { return widget<QAction>(QString::fromLatin1(name)); }
};

// The mnemonic of a caption: the letter after its one "&", upper-cased; 0 when there is none or
// more than one.
QChar mnemonicOf(const QString& caption)
{
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= caption.size() || caption.indexOf(QLatin1Char('&'), at + 1) >= 0)
        return QChar();
    return caption[at + 1].toUpper();
}

// Every menu and every entry of it has one Alt mnemonic, an ASCII letter (reachable on any
// keyboard), none used twice among the entries of one menu; the menu bar's and the main tabs'
// letters, all live at once in the window, are all different. Without the "&" the captions read
// as before.
TEST_F(KeyboardTest, MenusAndMainTabsHaveAnAltMnemonicEach)
{
    std::function<void(const QString&, const QList<QAction*>&, QSet<QChar>&)> walk =
        [&](const QString& where, const QList<QAction*>& entries, QSet<QChar>& taken) {
            for (QAction* a : entries) {
                if (a->isSeparator())
                    continue;
                const QString entry = where + QStringLiteral(" / ") + a->text();
                SCOPED_TRACE(entry.toStdString());
                const QChar letter = mnemonicOf(a->text());
                EXPECT_TRUE(letter >= QLatin1Char('A') && letter <= QLatin1Char('Z')) << "one ASCII letter";
                EXPECT_FALSE(taken.contains(letter)) << "the letter is another entry's already";
                taken << letter;
                if (QMenu* sub = a->menu()) {
                    QSet<QChar> inside;
                    walk(entry, sub->actions(), inside);
                }
            }
        };
    QSet<QChar> windowLetters;
    walk(QStringLiteral("menu bar"), window.menuBar()->actions(), windowLetters);

    const char* const described[] = {"Hoşgeldiniz", "İhaleler", "Müşteriler",  "Siparişler", "Tercümanlar",
                                     "Noterler",    "Dil Çiftleri", "Fatura", "Takvim",     "Yönetim Araçları"};
    ASSERT_EQ(mainPages()->count(), int(std::size(described)));
    for (int i = 0; i < mainPages()->count(); ++i) {
        const QString caption = mainPages()->tabText(i);
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(QString(caption).remove(QLatin1Char('&')), QString::fromUtf8(described[i]));
        const QChar letter = mnemonicOf(caption);
        EXPECT_TRUE(letter >= QLatin1Char('A') && letter <= QLatin1Char('Z'));
        EXPECT_FALSE(windowLetters.contains(letter)) << "a menu or another tab has the letter";
        windowLetters << letter;
    }
}

// Alt and a tab's letter bring the tab forward, from a field of another tab, which sees the page
// changing as it is left; the hidden administration tab's letter does nothing. Alt and a menu's
// letter open the menu, whose letters lead on: Alt+S, S, S opens the new-order wizard.
TEST_F(KeyboardTest, AltLettersChooseTabsAndMenus)
{
    window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsClients"));
    QLineEdit* name = focusedEdit("DBEditCLI_NAME");
    std::optional<bool> flagAtFocusOut;
    struct Probe : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut)
                seen();
            return false;
        }
    } probe;
    probe.seen = [&] { flagAtFocusOut = window.pageChangeFlag(); };
    name->installEventFilter(&probe);
    press(QKeySequence(Qt::ALT | Qt::Key_I));
    EXPECT_EQ(currentMainTab(), QStringLiteral("TabSheetMainOrders"));
    EXPECT_EQ(flagAtFocusOut, std::optional<bool>(true));
    EXPECT_FALSE(window.pageChangeFlag());
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSOrders"));
    name->removeEventFilter(&probe);

    struct Tab {
        Qt::Key key;
        const char* tab;
    } const tabs[] = {{Qt::Key_H, "TabSheetMainWelcome"},     {Qt::Key_L, "TabSheetMainContract"},
                      {Qt::Key_E, "TabSheetMainClients"},     {Qt::Key_C, "TabSheetMainTranslators"},
                      {Qt::Key_O, "TabSheetMainNotary"},      {Qt::Key_T, "TabSheetMainLanguagePairs"},
                      {Qt::Key_U, "TabSheetMainInvoicing"},   {Qt::Key_V, "TabSheetMainScheduleForTranslatorsandPersonnel"},
                      {Qt::Key_N, "TabSheetMainScheduleForTranslatorsandPersonnel"}};  // hidden: stays
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.tab);
        press(QKeySequence(Qt::ALT | t.key));
        EXPECT_EQ(currentMainTab(), QString::fromLatin1(t.tab));
    }
    orvi::admin::showAdministrationTab(&window, true);
    press(QKeySequence(Qt::ALT | Qt::Key_N));
    EXPECT_EQ(currentMainTab(), QStringLiteral("TabSheetMainAdmin"));

    auto* wizards = window.menuBar()->findChild<QMenu*>(QStringLiteral("MenuSihirbazlar"));
    press(QKeySequence(Qt::ALT | Qt::Key_S));
    ASSERT_TRUE(QTest::qWaitFor([wizards] { return wizards->isVisible(); }, 2000));
    QTest::keyClick(wizards, Qt::Key_S);
    auto* orders = window.menuBar()->findChild<QMenu*>(QStringLiteral("MenuSihirbazlar_Siparişler"));
    ASSERT_TRUE(QTest::qWaitFor([orders] { return orders->isVisible(); }, 2000));
    QTest::keyClick(orders, Qt::Key_S);
    QCoreApplication::processEvents();
    EXPECT_EQ(wizardsRun, QStringList{QStringLiteral("AC_AddNewOrder on TabSheetOrdersOrders")});
    EXPECT_FALSE(wizards->isVisible());
    dm.dataset(u"IBDataSetOrders").cancel();
}

// Each key is its menu entry's shortcut, shown in the entry and in the hint of the action and of
// the navigator's button.
TEST_F(KeyboardTest, EachKeyIsShownInItsMenuEntryAndHint)
{
    struct Key {
        const char* action;
        const char* menu;
        QKeySequence keys;
        const char* hint;
        std::optional<DBNavigator::Button> button;
    } const keys[] = {
        {"AC_FirstRecord", "MenuKayıt", QKeySequence(Qt::CTRL | Qt::Key_Home), "İlk kayıt (Ctrl+Home)",
         DBNavigator::Button::First},
        {"AC_LastRecord", "MenuKayıt", QKeySequence(Qt::CTRL | Qt::Key_End), "Son kayıt (Ctrl+End)",
         DBNavigator::Button::Last},
        {"AC_PostRecord", "MenuKayıt", QKeySequence(Qt::CTRL | Qt::Key_S), "Kaydet (Ctrl+S)", DBNavigator::Button::Post},
        {"AC_CancelEdit", "MenuKayıt", QKeySequence(Qt::Key_Escape), "Düzenlemeyi iptal et (Esc)",
         DBNavigator::Button::Cancel},
        {"AC_RefreshRecords", "MenuKayıt", QKeySequence(Qt::Key_F5), "Verileri yenile (F5)",
         DBNavigator::Button::Refresh},
        {"AC_SearchInTheCard", "MenuAra ve Bul", QKeySequence(Qt::CTRL | Qt::Key_F), "Bu kartta ara (Ctrl+F)", {}},
        {"AC_PreviousTab", "MenuPencere", QKeySequence(Qt::CTRL | Qt::Key_PageUp), "Önceki sekme (Ctrl+PgUp)", {}},
        {"AC_NextTab", "MenuPencere", QKeySequence(Qt::CTRL | Qt::Key_PageDown), "Sonraki sekme (Ctrl+PgDown)", {}},
        {"AC_Print_Invoice", "MenuFatura Yazdır", QKeySequence(Qt::CTRL | Qt::Key_P), "Fatura Yazdır (Ctrl+P)", {}},
        {"AC_About", "MenuYardım", QKeySequence(Qt::Key_F1), "Hakkında (F1)", {}},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.action);
        QAction* a = action(k.action);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut(), k.keys);
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(k.hint));
        auto* menu = window.menuBar()->findChild<QMenu*>(QString::fromUtf8(k.menu));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().contains(a)) << "the menu entry shows the key beside the caption";
        if (k.button)
            EXPECT_EQ(window.navigator()->button(*k.button)->toolTip(), QString::fromUtf8(k.hint));
    }
}

// On a card: Ctrl+End and Ctrl+Home go to the last and the first record; a typed value is taken
// back by Esc and stored by Ctrl+S; F5 reads the rows again. A key whose navigator button is
// disabled is disabled in the menu too.
TEST_F(KeyboardTest, RecordKeysWorkOnTheCardInView)
{
    window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsClients"));
    auto& clients = dm.dataset(u"IBDataSetClients");
    const auto current = [&] { return clients.value(QStringLiteral("CLIENT_ID")).toLongLong(); };
    ASSERT_TRUE(clients.locate(QStringLiteral("CLIENT_ID"), 1));
    QLineEdit* name = focusedEdit("DBEditCLI_NAME");
    EXPECT_FALSE(action("AC_FirstRecord")->isEnabled()) << "on the first record";
    EXPECT_FALSE(action("AC_PostRecord")->isEnabled()) << "nothing to post";

    press(QKeySequence(Qt::CTRL | Qt::Key_End));
    EXPECT_EQ(current(), 2);
    EXPECT_FALSE(action("AC_LastRecord")->isEnabled());
    press(QKeySequence(Qt::CTRL | Qt::Key_Home));
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(name->text(), QStringLiteral("Alfa Ltd"));

    name = focusedEdit("DBEditCLI_NAME");
    name->selectAll();
    typeText(name, QStringLiteral("Yanlış Ad"));
    EXPECT_EQ(clients.state(), DatasetState::Edit);
    EXPECT_TRUE(action("AC_PostRecord")->isEnabled());
    EXPECT_TRUE(action("AC_CancelEdit")->isEnabled());
    press(QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(clients.state(), DatasetState::Browse);
    EXPECT_EQ(name->text(), QStringLiteral("Alfa Ltd"));
    EXPECT_FALSE(action("AC_CancelEdit")->isEnabled());

    name = focusedEdit("DBEditCLI_NAME");
    name->selectAll();
    typeText(name, QStringLiteral("Çağlayan Şirketi"));
    press(QKeySequence(Qt::CTRL | Qt::Key_S));  // the focus still in the field
    EXPECT_EQ(clients.state(), DatasetState::Browse);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_CLIENTS"), QStringLiteral("CLI_NAME"), QStringLiteral("CLIENT_ID"), 1)
                  .toString(),
              QStringLiteral("Çağlayan Şirketi"));

    // Changed beside the dataset, within the program's own transaction (which sees no other
    // workstation's change before its next snapshot).
    fb::executeSql(dm.IBDBORVI(),
                         QStringLiteral("update TBL_CLIENTS set CLI_NAME = 'Başka Masadan' where CLIENT_ID = 1"));
    EXPECT_EQ(name->text(), QStringLiteral("Çağlayan Şirketi"));
    press(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(current(), 1) << "the same record after the reading";
    EXPECT_EQ(name->text(), QStringLiteral("Başka Masadan"));
}

// While a dialog is open the keys are the dialog's: Esc closes the dialog and leaves the card's
// edit as it was; back in the window, Esc takes the edit back.
TEST_F(KeyboardTest, EscInADialogClosesTheDialogOnly)
{
    window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsClients"));
    auto& clients = dm.dataset(u"IBDataSetClients");
    QLineEdit* name = focusedEdit("DBEditCLI_NAME");
    name->selectAll();
    typeText(name, QStringLiteral("Yazılan"));
    ASSERT_EQ(clients.state(), DatasetState::Edit);
    dialogs.dialog(QStringLiteral("frmSearchAndFind"), [&](QDialog& d) {
        d.activateWindow();  // as the window manager does with a modal dialog
        EXPECT_TRUE(QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; }));
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
        EXPECT_FALSE(d.isVisible()) << "Esc closed the dialog";
        EXPECT_EQ(clients.state(), DatasetState::Edit) << "and not the window's edit";
        return d.result();
    });
    press(QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(name->text(), QStringLiteral("Yazılan"));
    name = focusedEdit("DBEditCLI_NAME");
    press(QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(clients.state(), DatasetState::Browse);
    EXPECT_EQ(name->text(), QStringLiteral("Alfa Ltd"));
}

// Ctrl+F searches the card in view: tenders, clients, contact persons and translators by name;
// on any other card the client search, which brings the clients card forward.
TEST_F(KeyboardTest, CtrlFSearchesTheCardInView)
{
    struct Case {
        const char* tab;
        const char* card;
        const char* text;
        const char16_t* dataset;
        const char* key;
        qint64 expected;
        const char* cardAfter;
    } const cases[] = {
        {"TabSheetMainContract", "TabSheetContractsContracts", "IHA", u"IBDataSetContracts", "CONTRACT_ID", 1,
         "TabSheetContractsContracts"},
        {"TabSheetMainClients", "TabSheetClientsClients", "be", u"IBDataSetClients", "CLIENT_ID", 2,
         "TabSheetClientsClients"},
        {"TabSheetMainClients", "TabSheetClientsPersons", "ayş", u"IBDataSetClient_PersonSlave", "CLIENT_CONTACT_ID", 1,
         "TabSheetClientsPersons"},
        {"TabSheetMainTranslators", "TabSheetTranslatorTranslator", "iki", u"IBDataSetTranslators", "TRANSLATOR_ID", 8,
         "TabSheetTranslatorTranslator"},
        {"TabSheetMainOrders", "TabSheetOrdersOrders", "alf", u"IBDataSetClients", "CLIENT_ID", 1,
         "TabSheetClientsClients"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        window.showPage(QString::fromLatin1(c.tab), QString::fromLatin1(c.card));
        dialogs.dialog(QStringLiteral("frmSearchAndFind"), [&c](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("EditSearchAndFind"))->setText(QString::fromUtf8(c.text));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnAra")), Qt::LeftButton);
            d.accept();
            return d.result();
        });
        press(QKeySequence(Qt::CTRL | Qt::Key_F));
        EXPECT_TRUE(dialogs.finished());
        EXPECT_EQ(dm.dataset(c.dataset).value(QString::fromLatin1(c.key)).toLongLong(), c.expected);
        EXPECT_EQ(visibleCard(), QString::fromLatin1(c.cardAfter));
    }
}

// Ctrl+PgDn and Ctrl+PgUp go through the cards in their order, on from the last card of a main
// tab to the first of the next, round from the last card of all to the first; the hidden
// administration tab is passed by. The field left sees the page changing.
TEST_F(KeyboardTest, CtrlPageKeysGoThroughTheCards)
{
    const QKeySequence next(Qt::CTRL | Qt::Key_PageDown), previous(Qt::CTRL | Qt::Key_PageUp);
    window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsClients"));
    QLineEdit* name = focusedEdit("DBEditCLI_NAME");
    std::optional<bool> flagAtFocusOut;
    struct Probe : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut)
                seen();
            return false;
        }
    } probe;
    probe.seen = [&] { flagAtFocusOut = window.pageChangeFlag(); };
    name->installEventFilter(&probe);
    press(next);
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetClientsPersons"));
    EXPECT_EQ(flagAtFocusOut, std::optional<bool>(true));
    EXPECT_FALSE(window.pageChangeFlag());
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSClient_PersonsSlave"));
    name->removeEventFilter(&probe);

    struct Step {
        const QKeySequence& keys;
        const char* card;
    } const steps[] = {
        {next, "TabSheetClientsOrderDetails"},  {next, "TabSheetOrdersOrders"},
        {previous, "TabSheetClientsOrderDetails"},
    };
    for (const Step& s : steps) {
        press(s.keys);
        EXPECT_EQ(visibleCard(), QString::fromLatin1(s.card));
    }

    window.showPage(QStringLiteral("TabSheetMainWelcome"), QStringLiteral("TabSheetWelcomeWelcome"));
    press(previous);
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetSchedulesSchedulesForAnniversaries"))
        << "round to the last card of the calendar, the administration tab being hidden";
    press(next);
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetWelcomeWelcome"));
    orvi::admin::showAdministrationTab(&window, true);
    press(previous);
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetAdminUserLogs"));
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSUSERLOGS"));
}

} // namespace
