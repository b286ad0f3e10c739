/*
 * Builds the main window from the catalogues in forms: tabs, cards, menus and actions come from
 * tables, and routes_ binds an action's name to its handler. The constructor makes the pages
 * without their data fields; attach registers a callback that leads to useDataModule, which fills
 * them. Menus, shortcuts and executeAction meet in runRoute, and page changes end in pageChanged,
 * which points the record navigator at the card in view. dm_ and startup_ can still be null, so
 * the methods that use them check first.
 */
#include "shell/main_window.h"

#include "admin/about_box.h"
#include "admin/administration_tab.h"
#include "admin/connection_wizard.h"
#include "admin/server_password_dialog.h"
#include "common/clock.h"
#include "common/unhandled_errors.h"
#include "common/with_cleanup.h"
#include "controls/db_navigator.h"
#include "controls/dialogs.h"
#include "controls/enter_moves_focus.h"
#include "controls/field_link.h"
#include "controls/page_control.h"
#include "forms/action_catalog.h"
#include "forms/add_record_actions.h"
#include "forms/card_builder.h"
#include "forms/card_catalog.h"
#include "forms/lookup_guards.h"
#include "forms/record_wizards.h"
#include "search/order_files.h"
#include "search/search_dialog.h"
#include "settings/settings_file.h"
#include "shell/startup_sequence.h"
#include "shell/window_placement.h"
#include "store/data_module.h"
#include "store/user_access_port.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace orvi::shell {

using forms::AddRecordAction;
using forms::BuiltButton;
using forms::BuiltCard;
using forms::BuiltLookup;
using forms::CardDef;
using forms::MainTabDef;
using forms::RecordWizard;

namespace {

const QString clockCaption = QStringLiteral("Tarih ve Saat: ");
const QString welcomeText = QStringLiteral(
    "Bu yazılımla bir tercüme bürosu ya da bir tercümanın işlerini yürütmek üzere gereksinim duyabileceğiniz "
    "bütün işlemleri yapabilirsiniz.");
const QString greetingText = QStringLiteral("ORVI\n\nHoşgeldiniz");
const QString noClients = QStringLiteral("Hiç müşteri yok!...\r\nYeni müşteri girmelisiniz!");
const QString usersCardWarning = QStringLiteral(
    "Kullanıcıları buradan değiştiremezsiniz!...\r\n\r\nKullanıcıları yönetmek için \"Kullanıcı Sihirbazına\" "
    "gidiniz!...");

// The locale's long time format names the time zone; the clock shows hours, minutes and seconds.
QString timeFormatWithoutZone(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    // Text between apostrophes in a format is literal, so a "t" inside it stays: "HH 'saat' mm t"
    // becomes "HH 'saat' mm".
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        result += c;
    }
    // Dropping the zone leaves the blank beside it: "HH:mm:ss t" is "HH:mm:ss " until it is
    // trimmed.
    return result.trimmed();
}

QPlainTextEdit* memo(const QString& objectName, QWidget* parent)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    edit->setFrameShape(QFrame::NoFrame);
    return edit;
}

// The result points into the catalogue and is not the caller's to free; an unknown name gives
// null.
const MainTabDef* tabSpec(QStringView name)
{
    for (const MainTabDef& tab : forms::mainTabs())
        if (tab.name == name)
            return &tab;
    return nullptr;
}

// The main tab holding the card, with the card's description.
std::pair<const MainTabDef*, const CardDef*> cardSpec(QStringView name)
{
    // Both pointers are set or both are null, so callers test just one of them.
    for (const MainTabDef& tab : forms::mainTabs())
        for (const CardDef& card : tab.cards)
            if (card.name == name)
                return {&tab, &card};
    return {nullptr, nullptr};
}

// The name searches: the action, the card it brings forward and the dataset it searches. The
// search of the card in view (Ctrl+F) takes the one of that card, and the client search on a
// card that has none.
struct NameSearch {
    const char* action;
    const char* card;
    const char* target;
};
constexpr NameSearch nameSearches[] = {
    {"AC_SearchForContract", "TabSheetContractsContracts", "IBDataSetContracts"},
    {"AC_SearchForClient", "TabSheetClientsClients", "IBDataSetClients"},
    {"AC_SearchForContactPerson", "TabSheetClientsPersons", "IBDataSetClient_PersonSlave"},
    {"AC_SearchForTranslator", "TabSheetTranslatorTranslator", "IBDataSetTranslators"},
};
constexpr const char* searchWhereTheCardHasNone = "AC_SearchForClient";

// The actions that press a button of the record navigator; they are enabled as the button is.
struct NavigatorAction {
    const char* action;
    controls::DBNavigator::Button button;
};
// This table drives three things: the keys shown on the buttons, the enabling of the actions and
// their routes. A new row needs an action of that name in the catalogue, because the result of
// findAction is used without a test for null.
constexpr NavigatorAction navigatorActions[] = {
    {"AC_FirstRecord", controls::DBNavigator::Button::First},
    {"AC_LastRecord", controls::DBNavigator::Button::Last},
    {"AC_PostRecord", controls::DBNavigator::Button::Post},
    {"AC_CancelEdit", controls::DBNavigator::Button::Cancel},
    {"AC_RefreshRecords", controls::DBNavigator::Button::Refresh},
};

// A caption as read: the "&" of its mnemonic taken out ("&&" stands for an "&").
QString withoutMnemonic(QStringView caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and takes the next character as it is: "&Dosya" gives "Dosya" and "A &&
        // B" gives "A & B". An "&" at the very end marks nothing and is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

// The caption with the mnemonic letter another caption of the same action has, marked at its
// first place in it; unmarked when it has no such letter.
QString withMnemonicOf(const QString& caption, QStringView markedCaption)
{
    const qsizetype mark = markedCaption.indexOf(QLatin1Char('&'));
    // No mark, or a mark with no letter after it, leaves nothing to carry over.
    if (mark < 0 || mark + 1 >= markedCaption.size())
        return caption;
    // The case is ignored and the first place wins: "Leave admin" with the mark of "&Admin"
    // becomes "Le&ave admin".
    const qsizetype at = caption.indexOf(markedCaption[mark + 1], 0, Qt::CaseInsensitive);
    return at < 0 ? caption : caption.left(at) + QLatin1Char('&') + caption.mid(at);
}

} // namespace

// Builds a window that works without a database. The frame comes before the actions, because
// buildActions reads the navigator's buttons, and the field behaviours are registered here because
// useDataModule hands them to the cards.
TfrmMain::TfrmMain(settings::SettingsFile& settings, QWidget* parent) : QMainWindow(parent), settings_(settings)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(mainWindowCaption);
    resize(940, 680);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);

    buildFrame();
    buildActions();
    registerOwnFieldBehaviours();

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("JvStatusBarMain"));
    clockPanel_ = new QLabel(clockCaption, status);
    clockPanel_->setObjectName(QStringLiteral("JvStatusBarMainPanelClock"));
    clockPanel_->setFixedWidth(220);
    auto* secondPanel = new QLabel(status);
    secondPanel->setObjectName(QStringLiteral("JvStatusBarMainPanel2"));
    secondPanel->setFixedWidth(50);
    status->addWidget(clockPanel_);
    status->addWidget(secondPanel);
    setStatusBar(status);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("JvTimerMain"));
    timer_->setInterval(1000);
    // Connected but not started: firstShow starts the timer, so until then the panel shows the
    // bare caption.
    connect(timer_, &QTimer::timeout, this, guarded([this] { showTheTime(); }));

    controls::installEnterMovesFocus(this);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::attach(StartupSequence& startup)
{
    // Only the address is kept, so the start-up object has to outlive the window's use of it.
    startup_ = &startup;
    // The cards are not built here. The start-up calls back at its own moment, and the data module
    // is captured by reference and must still exist then.
    startup.beforeDatasetsOpen([this, &dm = startup.dataModule()] { useDataModule(dm); });
}

// Top: the navigator panel. Below: the empty left panel, a splitter and the scroll box holding
// the main page control.
void TfrmMain::buildFrame()
{
    auto* client = new QWidget(this);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    auto* top = new QWidget(client);
    top->setObjectName(QStringLiteral("JvPanelMainTop"));
    top->setFixedHeight(41);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 4, 4, 4);
    // Starts without a data source; pageChanged supplies one once a card and the data module are
    // there.
    navigator_ = new controls::DBNavigator(nullptr, top);
    navigator_->setObjectName(QStringLiteral("DBNavigatorMain"));
    navigator_->setConfirmDelete(true);
    topLayout->addWidget(navigator_);
    topLayout->addStretch(1);
    clientLayout->addWidget(top);

    auto* splitter = new QSplitter(Qt::Horizontal, client);
    splitter->setObjectName(QStringLiteral("JvSplitterMain"));
    // Keeps the user from dragging either side down to nothing.
    splitter->setChildrenCollapsible(false);
    auto* left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("JvPanelMainLeft"));
    left->setMinimumWidth(100);
    auto* scroll = new QScrollArea(splitter);
    scroll->setObjectName(QStringLiteral("ScrollBoxMain"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // a click on a tab would otherwise focus the box first
    mainPages_ = newPageControl(QStringLiteral("JvPageControlMain"), scroll);
    mainPages_->setTabPosition(QTabWidget::West);
    mainPages_->setUsesScrollButtons(true);  // one row of tabs: arrows reach those below the window
    // Adding the first tab emits currentChanged, so pageChanged already runs during the build. dm_
    // is still null then, and the navigator stays without a data source.
    buildPages(*mainPages_);
    scroll->setWidget(mainPages_);
    splitter->addWidget(left);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(1, 1);
    // 150 and 790 add up to 940, the width the constructor gives the window.
    splitter->setSizes({150, 790});
    clientLayout->addWidget(splitter, 1);
    setCentralWidget(client);
}

// Main and inner page controls are all made here, so each of them reports both ends of a page
// change: changing sets the flag before the switch, and pageChanged clears it afterwards.
controls::PageControl* TfrmMain::newPageControl(const QString& objectName, QWidget* parent)
{
    auto* pages = new controls::PageControl(objectName, parent);
    connect(pages, &controls::PageControl::changing, this, &TfrmMain::pageChangeStarting);  // sets a flag
    connect(pages, &QTabWidget::currentChanged, this, guarded([this] { pageChanged(); }));
    return pages;
}

// Every main tab with its page control and an empty page per card; the cards' contents come
// with the data module (useDataModule), the welcome card's at once.
void TfrmMain::buildPages(QTabWidget& main)
{
    for (const MainTabDef& tab : forms::mainTabs()) {
        auto* tabPage = new QWidget(&main);
        tabPage->setObjectName(tab.name.toString());
        // Main tabs and cards share this one map under their object names, so a name must be
        // unique across both; a later insert would replace the earlier page.
        pages_.insert(tabPage->objectName(), tabPage);
        auto* inner = newPageControl(tab.pageControl.toString(), tabPage);
        pageControls_.insert(inner->objectName(), inner);
        for (const CardDef& card : tab.cards) {
            auto* page = new QWidget(inner);
            page->setObjectName(card.name.toString());
            pages_.insert(page->objectName(), page);
            // This card shows no data, so it need not wait for the data module.
            if (card.name == u"TabSheetWelcomeWelcome")
                buildWelcomeCard(*page);
            // The page is added before its hint is set, because the tool tip goes by the tab's
            // index and a page has none until then.
            inner->addTab(page, card.caption.toString());
            if (!card.hint.isEmpty())
                inner->setTabToolTip(inner->indexOf(page), card.hint.toString());
        }
        auto* tabLayout = new QVBoxLayout(tabPage);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        tabLayout->addWidget(inner);
        main.addTab(tabPage, tab.caption.toString());
    }
}

void TfrmMain::buildWelcomeCard(QWidget& page)
{
    auto* greeting = memo(QStringLiteral("JvMemoWelcome1"), &page);
    QFont greetingFont(QStringLiteral("Tahoma"));
    greetingFont.setPixelSize(15);
    greeting->setFont(greetingFont);
    QPalette red = greeting->palette();
    red.setColor(QPalette::Text, Qt::red);
    greeting->setPalette(red);
    greeting->setPlainText(greetingText);
    greeting->setFixedHeight(80);
    auto* description = memo(QStringLiteral("JvMemoWelcome2"), &page);
    // Left empty here and remembered, because firstShow puts the text in.
    welcomeDescription_ = description;

    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(greeting);
    layout->addWidget(description, 1);
}

void TfrmMain::useDataModule(store::TORVI_DM& dm)
{
    // A second call would build the fields into the same pages again, so only the first one
    // counts.
    if (dm_)
        return;
    dm_ = &dm;
    // Has to exist before the loop, which hands it the lookup boxes.
    lookupGuards_ = new forms::LookupGuards(dm, *this, *this);
    for (const MainTabDef& tab : forms::mainTabs()) {
        for (const CardDef& card : tab.cards) {
            // Cards that name neither fields nor a data source have nothing to build and stay as
            // buildPages left them.
            if (card.fields.empty() && card.dataSource.isEmpty())
                continue;
            // Found without a test, because buildPages made a page for each card of this same
            // catalogue.
            QWidget* page = pages_.value(card.name.toString());
            const BuiltCard built = forms::buildCard(card, dm, *page, fieldBehaviours_);
            // Joining a button to its action lets the button and the menu entry share one route. A
            // button without an action name is left alone.
            for (const BuiltButton& b : built.buttons)
                if (!b.field->action.isEmpty())
                    forms::joinButtonToAction(*b.button, findAction(b.field->action.toString()));
            for (const BuiltLookup& lookup : built.lookups)
                lookupGuards_->watch(*lookup.box, lookup.field->guard);
        }
    }
    // The card in view has not changed, so no signal comes; called here, it gives the navigator
    // the data source it could not have before.
    pageChanged();
}

void TfrmMain::buildActions()
{
    auto* list = new QObject(this);
    list->setObjectName(QStringLiteral("ActionListMain"));
    auto* menus = new QMenuBar(this);
    menus->setObjectName(QStringLiteral("JvMainMenuMain"));
    setMenuBar(menus);
    // Keyed by the whole path, so equal titles under different menus stay apart: "&Dosya" gives
    // "MenuDosya", and "Yeni" below it "MenuDosya_Yeni".
    QHash<QString, QMenu*> byPath;
    for (const forms::ActionDef& entry : forms::actionCatalog()) {
        QMenu* menu = nullptr;
        QString path = QStringLiteral("Menu");
        // Goes down the titles from the menu bar until the first empty one. An entry whose first
        // title is empty gets no menu.
        for (QStringView title : entry.menu) {
            if (title.isEmpty())
                break;
            path += (menu ? QStringLiteral("_") : QString()) + withoutMnemonic(title);
            // A reference into the hash, so assigning to it below stores the new menu under its
            // path. The next action with the same path finds it there.
            QMenu*& found = byPath[path];
            if (!found) {
                found = menu ? menu->addMenu(title.toString()) : menus->addMenu(title.toString());
                found->setObjectName(path);
            }
            menu = found;
        }
        auto* action = new QAction(entry.caption.toString(), list);
        action->setObjectName(entry.name.toString());
        actions_.insert(action->objectName(), action);
        if (!entry.shortcut.isEmpty())
            action->setShortcut(QKeySequence(entry.shortcut.toString()));
        // The hint names the shortcut, as the menu entry does.
        if (!entry.hint.isEmpty() || !entry.shortcut.isEmpty()) {
            const QString hint = entry.hint.isEmpty() ? withoutMnemonic(entry.caption) : entry.hint.toString();
            // Qt hints can hold a short and a long text around a bar: "Yazdır|Belgeyi yazdırır"
            // gives "Yazdır" for the tool tip and the rest for the status bar. Without a bar the
            // position is -1, so left(-1) and mid(0) both return the whole hint.
            const qsizetype bar = hint.indexOf(QLatin1Char('|'));
            QString tip = hint.left(bar);
            if (!entry.shortcut.isEmpty())
                tip += QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')');
            action->setToolTip(tip);
            if (!entry.hint.isEmpty())
                action->setStatusTip(hint.mid(bar + 1));
        }
        // Menus, shortcuts and buttons: the action's error is reported here. executeAction runs
        // the route itself, so that the error goes on to the code that asked for the action.
        connect(action, &QAction::triggered, this, guarded([this, name = entry.name.toString()] { runRoute(name); }));
        // Added to the window as well, so that the shortcut works even for an action that is in no
        // menu.
        addAction(action);
        if (menu)  // an action without a menu entry is run from buttons or by name
            menu->addAction(action);
    }
    // The navigator's keys: its buttons name them, and they are enabled as the buttons are.
    for (const NavigatorAction& n : navigatorActions)
        navigator_->showShortcut(n.button, findAction(QString::fromLatin1(n.action))->shortcut());
    connect(navigator_, &controls::DBNavigator::buttonsUpdated, this, [this] { followNavigatorButtons(); });
    // The signal tells about later changes only, so the present state of the buttons is taken over
    // once here.
    followNavigatorButtons();
    routeOwnActions();
}

void TfrmMain::followNavigatorButtons()
{
    // Disabling an action also stops its shortcut, and executeAction respects the state too.
    for (const NavigatorAction& n : navigatorActions)
        findAction(QString::fromLatin1(n.action))->setEnabled(navigator_->button(n.button)->isEnabled());
}

// What the window does itself: the administration actions, the add-record sequence, the page
// changes of the parameter actions, the record navigator's and the tab keys, the searches and
// the about box. The design entry, the calendar actions and the reports are routed by their
// modules.
void TfrmMain::routeOwnActions()
{
    const auto own = [this](const char* name, void (TfrmMain::*method)()) {
        routeAction(QString::fromLatin1(name), [this, method] { (this->*method)(); });
    };
    own("FileExitMain", &TfrmMain::exitProgram);
    own("AC_Become_Admin", &TfrmMain::toggleAdministratorMode);
    own("AC_Server_Pwd", &TfrmMain::askForTheServerPassword);
    own("AC_ConnectionWizard", &TfrmMain::runConnectionWizard);
    own("AC_Users", &TfrmMain::runUserWizard);
    // The contact action checks the clients before its add-record sequence.
    for (const forms::AddRecordAction& a : forms::addRecordActions())
        if (a.name != u"AC_AddContactForTheClient")
            routeAction(a.name.toString(), [this, name = a.name.toString()] { runAddRecordAction(name); });
    own("AC_AddContactForTheClient", &TfrmMain::addContactForTheClient);
    for (const auto& [action, card] : {std::pair{"AC_Taxes", "TabSheetInvoiceTaxRates"},
                                       std::pair{"AC_Currencies", "TabSheetInvoiceCurrencies"},
                                       std::pair{"AC_BankAccounts", "TabSheetInvoiceBanks"}})
        routeAction(QString::fromLatin1(action), [this, card = QString::fromLatin1(card)] { showInvoiceParameterCard(card); });
    for (const NavigatorAction& n : navigatorActions)
        routeAction(QString::fromLatin1(n.action), [this, button = n.button] { navigator_->press(button); });
    // The sign gives the direction: -1 goes back and 1 goes forward.
    routeAction(QStringLiteral("AC_PreviousTab"), [this] { showNeighbourCard(-1); });
    routeAction(QStringLiteral("AC_NextTab"), [this] { showNeighbourCard(1); });
    for (const NameSearch& n : nameSearches)
        routeAction(QString::fromLatin1(n.action), [this, card = QString::fromLatin1(n.card), target = QString::fromLatin1(n.target)] {
            searchByName(card, target);
        });
    own("AC_SearchInTheCard", &TfrmMain::searchInTheCardInView);
    own("AC_SearchForFileInTheOrders", &TfrmMain::showOrderOfAChosenFile);
    own("AC_File_Browse", &TfrmMain::fillOrderFileFromAChosenFile);
    own("AC_About", &TfrmMain::showAboutBox);
}

void TfrmMain::routeAction(const QString& action, std::function<void()> handler)
{
    // A name missing from the catalogue is caught only where Q_ASSERT_X is active. The duplicate
    // test below throws in every build.
    Q_ASSERT_X(forms::findActionDef(action), "routeAction", qUtf8Printable(action));
    // One route an action: a second one would silently take the place of the first.
    if (routes_.contains(action))
        throw std::logic_error("The action " + action.toStdString() + " is routed already");
    routes_.insert(action, std::move(handler));
}

// Returns null for the name of a main tab, although pages_ holds those too, because the name must
// first be found among the cards.
QWidget* TfrmMain::cardPage(QStringView card)
{
    return cardSpec(card).second ? pages_.value(card.toString()) : nullptr;
}

// Has to be called before the window is first shown. The steps run once, in the order they were
// added, and one added later is not run.
void TfrmMain::whenFirstShown(std::function<void()> step) { firstShowSteps_.push_back(std::move(step)); }

// ---- forms::WindowHost --------------------------------------------------------------------

void TfrmMain::showPage(const QString& mainPage, const QString& subPage)
{
    // The card first: the tab then opens on it, as the user would see it.
    if (!subPage.isEmpty())
        selectCard(subPage, false);
    // An unknown main page leaves the main tab as it is; the card chosen above stays selected in
    // its own page control.
    if (QWidget* tab = pages_.value(mainPage))
        mainPages_->setCurrentWidget(tab);
    // Needed for the case where the page was already in front, because Qt then sends no
    // currentChanged.
    pageChanged();
}

QAction* TfrmMain::findAction(const QString& action) { return actions_.value(action); }

// Runs an action on behalf of code and lets its errors go to the caller. A disabled action is
// passed over in silence, while an unknown name is written to the error output.
void TfrmMain::executeAction(const QString& action)
{
    if (QAction* found = findAction(action)) {
        if (found->isEnabled())  // as QAction::trigger() would
            runRoute(action);
        return;
    }
    qWarning("The main window has no action %s", qUtf8Printable(action));
}

void TfrmMain::runRoute(const QString& action)
{
    // An action whose module has not routed it does nothing.
    if (const auto route = routes_.constFind(action); route != routes_.constEnd())
        (*route)();
}

// ---- ExceptionHandlerHooks --------------------------------------------------------------------

void TfrmMain::runConnectionWizardAction() { executeAction(QStringLiteral("AC_ConnectionWizard")); }

void TfrmMain::runServerPasswordAction() { executeAction(QStringLiteral("AC_Server_Pwd")); }

void TfrmMain::runUsersAction() { executeAction(QStringLiteral("AC_Users")); }

// Before attach there is no session, and the answer is no.
bool TfrmMain::administratorMode() { return startup_ && startup_->dataModule().session().administratorMode; }

void TfrmMain::becomeAdmin()
{
    if (startup_)
        startup_->userAccess().BecomeAdmin();
}

QString TfrmMain::sysdbaPassword()
{
    // Without a start-up the password is empty, which credentialRecovery takes as a reason to ask
    // for it.
    return startup_ ? startup_->dataModule().session().connection.sysdbaPassword : QString();
}

void TfrmMain::determineDatabaseParameters()
{
    if (startup_)
        startup_->DetermineDatabaseParameters();
}

void TfrmMain::setAndTestDatabaseParameters()
{
    if (startup_)
        startup_->SetAndTestDatabaseParameters();
}

// ---- actions ----------------------------------------------------------------------------------

void TfrmMain::runConnectionWizard()
{
    if (!startup_)
        return;
    admin::ConnectionWizard& wizard = startup_->connectionWizard();
    if (wizard.isVisible())
        return;  // the user is in it already (an error inside it led here)
    withCleanup(
        [&] {
            // The wizard opens on the same page each time, wherever it was left before.
            wizard.wizard().setActivePage(admin::ConnectionWizard::computerPage);
            showModalOnce(wizard);
            // Done however the dialog was closed, since its result is not looked at. The settings
            // are read first, so that the test works with what is stored now.
            startup_->DetermineDatabaseParameters();
            startup_->SetAndTestDatabaseParameters();
        },
        [&] { startup_->freeConnectionWizard(); });
}

void TfrmMain::askForTheServerPassword()
{
    if (!startup_)
        return;
    // The dialog is freed in the cleanup step, so an error raised while it is open does not leave
    // it behind.
    withCleanup([&] { showModalOnce(startup_->serverPasswordDialog()); },
                [&] { startup_->freeServerPasswordDialog(); });
}

void TfrmMain::toggleAdministratorMode()
{
    if (!startup_)
        return;
    const QString caption = startup_->userAccess().toggleAdministratorMode();
    // The mnemonic comes from the catalogue's caption and not from the action's present text. A
    // caption that lacks the letter therefore does not lose it for the next toggle.
    if (!caption.isEmpty())
        findAction(QStringLiteral("AC_Become_Admin"))
            ->setText(withMnemonicOf(caption, forms::findActionDef(u"AC_Become_Admin")->caption));
}

void TfrmMain::runUserWizard()
{
    if (startup_)
        startup_->userAccess().runUsersAction();
}

// Brings a card forward in its own page control and, when asked, its main tab too. An unknown card
// changes nothing.
void TfrmMain::selectCard(const QString& card, bool alsoMainTab)
{
    const auto [tab, def] = cardSpec(card);
    if (!tab)
        return;
    QTabWidget* pages = pageControls_.value(tab->pageControl.toString());
    if (QWidget* page = pages_.value(card); pages && page)
        pages->setCurrentWidget(page);
    if (alsoMainTab)
        mainPages_->setCurrentWidget(pages_.value(tab->name.toString()));
}

// The add-record sequence: the card forward and its data on the navigator; an insert on a
// dataset that holds rows (on an empty one the first edit starts the row); then the wizard.
void TfrmMain::runAddRecordAction(const QString& action)
{
    const AddRecordAction* a = forms::findAddRecordAction(action);
    if (!a)
        return;
    selectCard(a->card.toString(), true);
    // The card may have been in front already, and then no signal moves the navigator to its data.
    pageChanged();
    if (dm_ && a->insert != forms::InsertWhen::Never) {
        data::Dataset& dataset = dm_->dataset(a->dataset);
        // A closed dataset gets no insert at all. InsertWhen::Always inserts even into an empty
        // one, while the remaining choice wants at least one row.
        if (dataset.isActive() && (a->insert == forms::InsertWhen::Always || !dataset.isEmpty()))
            dataset.insert();
    }
    // Runs after the insert, so that the wizard meets the new row. Not every action has a wizard.
    if (const RecordWizard* wizard = forms::recordWizard(action))
        (*wizard)(this);
}

// A contact needs a client to belong to, so with no clients the user is told and sent to enter one
// first.
void TfrmMain::addContactForTheClient()
{
    if (!dm_)
        return;
    data::Dataset& clients = dm_->dataset(u"IBDataSetClients");
    if (clients.isEmpty()) {
        warn(noClients, MessageIcon::Warning, this);
        executeAction(QStringLiteral("AC_AddNewClient"));
    }
    // Asked a second time, because the user may have left the new client unfinished. The contact
    // is started only when a client is really there.
    if (!clients.isEmpty())
        runAddRecordAction(QStringLiteral("AC_AddContactForTheClient"));
}

void TfrmMain::showInvoiceParameterCard(const QString& card)
{
    // Just the inner card changes; the main tab in front stays where it is.
    selectCard(card, false);
    pageChanged();
}

void TfrmMain::searchByName(const QString& card, const QString& target)
{
    if (!dm_)
        return;
    // The card comes forward before the search opens, so it stays in front even when the dialog is
    // cancelled.
    selectCard(card, true);
    pageChanged();
    search::TfrmSearchAndFind dialog(*dm_, target, this);
    execDialog(dialog);
}

void TfrmMain::searchInTheCardInView()
{
    const CardDef* card = visibleCard();
    // The client search is the starting value, and a match below replaces it:
    // TabSheetClientsPersons leads to AC_SearchForContactPerson, while TabSheetInvoiceBanks keeps
    // AC_SearchForClient.
    const char* action = searchWhereTheCardHasNone;
    for (const NameSearch& n : nameSearches)
        if (card && card->name == QLatin1String(n.card))
            action = n.action;
    executeAction(QString::fromLatin1(action));
}

QString TfrmMain::chooseFile()
{
    // Made at the first use and kept, so that the next choice begins in the folder of the last
    // one.
    if (!openDialog_) {
        openDialog_ = new QFileDialog(this);
        openDialog_->setObjectName(QStringLiteral("JvOpenDialogMainBrowse"));
        openDialog_->setFileMode(QFileDialog::ExistingFile);
    }
    // A cancelled dialog gives an empty string, which both callers take as "do nothing".
    if (execDialog(*openDialog_) != QDialog::Accepted || openDialog_->selectedFiles().isEmpty())
        return QString();
    return openDialog_->selectedFiles().constFirst();
}

void TfrmMain::showOrderOfAChosenFile()
{
    const QString file = chooseFile();
    if (dm_ && !file.isEmpty())
        search::showOrderOfFile(*dm_, *this, file, this);
}

void TfrmMain::fillOrderFileFromAChosenFile()
{
    const QString file = chooseFile();
    // The action can also be pressed inside a modal dialog. That dialog is then passed in place of
    // the main window, which is blocked behind it.
    if (dm_ && !file.isEmpty())
        search::browseOrderFile(*dm_, file, QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this);
}

// Goes through closeEvent like the window's own close button, so the placement is saved either
// way.
void TfrmMain::exitProgram() { close(); }

void TfrmMain::showAboutBox()
{
    admin::AboutBox box(this);
    execDialog(box);
}

// ---- pages ------------------------------------------------------------------------------------

const CardDef* TfrmMain::visibleCard() const
{
    // The way leads from the widgets in front back to the catalogue by their object names. Null
    // comes back while the window is being built or when a page is not in the catalogue.
    if (!mainPages_ || !mainPages_->currentWidget())
        return nullptr;
    const MainTabDef* tab = tabSpec(mainPages_->currentWidget()->objectName());
    if (!tab)
        return nullptr;
    QTabWidget* pages = pageControls_.value(tab->pageControl.toString());
    if (!pages || !pages->currentWidget())
        return nullptr;
    return cardSpec(pages->currentWidget()->objectName()).second;
}

bool TfrmMain::cardInView(QStringView card) const
{
    const CardDef* visible = visibleCard();
    return visible && visible->name == card;
}

void TfrmMain::pageChanged()
{
    // Cleared before the early returns, so that the flag does not outlast the page change on any
    // path.
    pageChanging_ = false;
    if (!navigator_)
        return;  // still building the window
    const CardDef* card = visibleCard();
    // Such a card keeps the navigator on the data of the card shown before it.
    if (card && card->navigator == forms::navigatorUnchanged)
        return;
    // A card without a navigator name, or one shown before the data module arrives, switches the
    // navigator off instead of leaving it on another card's data.
    navigator_->setDataSource(card && dm_ && !card->navigator.isEmpty() ? &dm_->dataSource(card->navigator)
                                                                        : nullptr);
}

void TfrmMain::showNeighbourCard(int step)
{
    // Every card that can be shown, main tab after main tab (a hidden tab's cards are left out).
    struct Place {
        int tab;
        QTabWidget* cards;
        int card;
    };
    std::vector<Place> places;
    // Stays -1 when the card in view is not among the places, for instance because its tab is
    // disabled.
    qsizetype current = -1;
    for (const MainTabDef& tab : forms::mainTabs()) {
        const int t = mainPages_->indexOf(pages_.value(tab.name.toString()));
        QTabWidget* cards = pageControls_.value(tab.pageControl.toString());
        if (t < 0 || !cards || !mainPages_->isTabVisible(t) || !mainPages_->isTabEnabled(t))
            continue;
        for (int c = 0; c < cards->count(); ++c) {
            if (!cards->isTabVisible(c) || !cards->isTabEnabled(c))
                continue;
            if (t == mainPages_->currentIndex() && c == cards->currentIndex())
                current = qsizetype(places.size());
            places.push_back({t, cards, c});
        }
    }
    if (places.empty())
        return;
    const qsizetype count = qsizetype(places.size());
    // Wraps at both ends. With 5 places, step -1 from 0 gives (0 - 1 + 5) % 5 = 4, and step 1 from
    // 4 gives (4 + 1 + 5) % 5 = 0. Adding count keeps the remainder from going negative. An
    // unknown position starts at the first place.
    const Place& next = places[size_t(current < 0 ? 0 : (current + step % count + count) % count)];
    // As a click on the tab would: the field left meanwhile sees the page changing.
    pageChangeStarting();
    next.cards->setCurrentIndex(next.card);
    // Set again, because a changed card has already run pageChanged, which cleared the flag before
    // the main tab moves.
    pageChangeStarting();
    mainPages_->setCurrentIndex(next.tab);
    // Clears the flag when neither index changed, as with a single place in the list; no signal
    // would do it then.
    pageChanged();
}

void TfrmMain::allPagesToFirst()
{
    // The search goes through all levels below the window, so the main page control is reset along
    // with the inner ones.
    for (QTabWidget* pages : findChildren<QTabWidget*>())
        pages->setCurrentIndex(0);
}

// ---- what the window's own fields do -----------------------------------------------------------

void TfrmMain::registerOwnFieldBehaviours()
{
    // Cards name their behaviours by these strings, so a changed name must change in the card
    // catalogue too.
    fieldBehaviours_.add(u"translators.byLanguage", forms::FieldEvent::Clicked, *this,
                         [this] { followTranslatorChosenByLanguage(); });
    fieldBehaviours_.add(u"users.managedInTheWizard", forms::FieldEvent::Clicked, *this,
                         [this] { sayUsersAreManagedInTheWizard(); });
}

void TfrmMain::sayUsersAreManagedInTheWizard() { warn(usersCardWarning, MessageIcon::Warning, this); }

// Moves the translators' dataset to the person picked in the list by language.
void TfrmMain::followTranslatorChosenByLanguage()
{
    if (!dm_)
        return;
    data::Dataset& byLanguage = *dm_->dataSource(u"DSTranslatorByLanguageDetail").dataset();
    // With no open, filled list there is no current row to read an ID from.
    if (!byLanguage.isActive() || byLanguage.isEmpty())
        return;
    QString firstField;
    for (int i = 0; i < byLanguage.fieldCount(); ++i)
        if (byLanguage.field(i).visible) {
            // The ID is read from the first visible field, so that column of the list has to hold
            // the TRANSLATOR_ID. Reordering or hiding it would look for the wrong value.
            firstField = byLanguage.field(i).name;
            break;
        }
    if (firstField.isEmpty())
        return;
    dm_->dataset(u"IBDataSetTranslators")
        .locate(QStringLiteral("TRANSLATOR_ID"), byLanguage.value(firstField), data::LocateOptions{true, false});
}

// ---- clock ------------------------------------------------------------------------------------

QString TfrmMain::clockText(const QDateTime& moment, const QLocale& locale)
{
    return clockCaption + locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), timeFormatWithoutZone(locale));
}

void TfrmMain::showTheTime() { clockPanel_->setText(clockText(currentDateTime())); }

// ---- show and close ---------------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. They and later shows must not reset the pages.
    if (event->spontaneous() || shownOnce_)
        return;
    // Set before the work begins, so that a further show event during firstShow does not start it
    // again.
    shownOnce_ = true;
    // An exception must not pass through Qt's event handling, so errors are reported here.
    reportingErrors([this] { firstShow(); });
}

// Prepares the window at its first show and leaves the welcome card in front.
void TfrmMain::firstShow()
{
    withCleanup(
        [&] {
            welcomeDescription_->setPlainText(welcomeText);
            allPagesToFirst();
            restoreWindowPlacement(settings_, *this);
        },
        [&] {
            // These steps stand in the cleanup part so that a failure to restore the placement
            // does not leave the clock stopped or the administration tab showing.
            timer_->start();
            allPagesToFirst();
            admin::showAdministrationTab(this, false);
            // Chosen by name after the administration tab is hidden, so the window opens on the
            // welcome card wherever it stands among the tabs.
            mainPages_->setCurrentWidget(pages_.value(QStringLiteral("TabSheetMainWelcome")));
            pageControls_.value(QStringLiteral("JvPageControlWelcome"))
                ->setCurrentWidget(pages_.value(QStringLiteral("TabSheetWelcomeWelcome")));
            pageChanged();
        });
    // The registered steps find the window complete, with the welcome card in front. One that
    // throws skips those after it, and showEvent reports the error.
    for (const auto& step : firstShowSteps_)
        step();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Reported on the spot, so that a placement that cannot be saved does not keep the window from
    // closing.
    reportingErrors([this] { savePlacement(); });
    event->accept();  // closing is never refused
}

void TfrmMain::savePlacement() { saveWindowPlacement(settings_, *this); }

} // namespace orvi::shell
