#pragma once

#include "forms/field_behaviours.h"
#include "forms/window_host.h"
#include "shell/exception_handler.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <vector>
#include <QLocale>
#include <QMainWindow>

class QAction;
class QFileDialog;
class QPlainTextEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

namespace orvi::controls {
class DBNavigator;
}
namespace orvi::controls {
class PageControl;
}
namespace orvi::forms {
struct CardDef;
class LookupGuards;
}
namespace orvi::settings {
class SettingsFile;
}
namespace orvi::store {
class TORVI_DM;
}

namespace orvi::shell {

class StartupSequence;

inline const QString mainWindowCaption = QStringLiteral("ORVI 2021 - Ultimate Edition");

// The main window (TfrmMain, frmMain). It lives for the whole run: created hidden before the data
// module, shown once the start-up is over.
//
//   - Ten main tabs (JvPageControlMain, tabs on the left) with their cards, built from the card
//     catalog; the cards' grids and fields are made once the data module is known.
//   - One record navigator (DBNavigatorMain) works on the data source of the visible card.
//   - Its actions (ActionListMain) and menus are made from the action catalog; each runs what is
//     routed to it by name, by the window or by the module that owns the behaviour, one route an
//     action.
//   - What the cards' fields do is registered by the modules owning it (field_behaviours.h) and
//     joined as the cards are built.
//   - Its first show fills the welcome page, restores the placement kept in the settings file,
//     starts the status-bar clock and shows the welcome card with the administration tab hidden;
//     asking it to close saves the placement.
//   - Enter moves the focus to the next control, as Tab does. The menus and the main tabs have
//     Alt mnemonics; the record navigator's first, last, post, cancel and refresh buttons have
//     the keys Ctrl+Home, Ctrl+End, Ctrl+S, Esc and F5 (menu "Kayıt"), Ctrl+F searches the card
//     in view, Ctrl+PgUp and Ctrl+PgDn go through the cards (menu "Pencere"). The keys belong to
//     the window: while a dialog is open they are the dialog's (Esc closes it).
//   - It is what the data module and the exception handler ask for a page, an action or the
//     window that owns their questions.
class TfrmMain : public QMainWindow, public forms::WindowHost, public ExceptionHandlerHooks {
    Q_OBJECT
public:
    // The settings file is the window's storage (section frmMain).
    explicit TfrmMain(settings::SettingsFile& settings, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Joins the window to the start-up sequence and through it to the data module and the user
    // access. The cards are filled by the start-up once the login is over, before the datasets
    // open (useDataModule), so that the login dialog does not wait for them; until then the
    // actions that need the data module do nothing.
    void attach(StartupSequence& startup);

    // Fills the cards with their grids and fields over the data module's data sources, joins the
    // lookups' guards and the fields' behaviours. Called once (later calls do nothing).
    void useDataModule(store::TORVI_DM& dm);

    // ---- forms::WindowHost
    // Brings the main tab and its card (object names) forward and runs the page-change handler.
    void showPage(const QString& mainPage, const QString& subPage) override;
    // Runs what the action with this object name does, unless the action is disabled; an unknown
    // name does nothing (with a warning). Errors go on to the caller.
    void executeAction(const QString& action) override;
    QAction* findAction(const QString& action) override;
    QWidget* window() override { return this; }
    bool pageChanging() const override { return pageChanging_; }
    // Throws std::logic_error when the action has a route already.
    void routeAction(const QString& action, std::function<void()> handler) override;
    QWidget* cardPage(QStringView card) override;
    void whenFirstShown(std::function<void()> step) override;
    QString chooseFile() override;
    forms::FieldBehaviours& fieldBehaviours() override { return fieldBehaviours_; }
    bool cardInView(QStringView card) const override;

    // ---- ExceptionHandlerHooks
    QWidget* mainWindow() override { return this; }
    void runConnectionWizardAction() override;
    void runServerPasswordAction() override;
    void runUsersAction() override;
    bool administratorMode() override;
    void becomeAdmin() override;
    QString sysdbaPassword() override;
    void determineDatabaseParameters() override;
    void setAndTestDatabaseParameters() override;

    // ---- actions
    // The connection wizard from its computer page; afterwards the settings are re-read and
    // tested. Does nothing while the wizard is open already.
    void runConnectionWizard();
    void askForTheServerPassword();
    // Leaves administrator mode, or asks for it; the caption follows what the action did.
    void toggleAdministratorMode();
    // The user wizard, for administrators only.
    void runUserWizard();
    // Brings the action's card forward, starts the insert and opens the action's wizard when one
    // is registered (record_wizards.h).
    void runAddRecordAction(const QString& action);
    // With no clients, warns and runs AC_AddNewClient first; goes on only when there are clients.
    void addContactForTheClient();
    // AC_Taxes, AC_Currencies, AC_BankAccounts: the invoicing card, without changing the main tab.
    void showInvoiceParameterCard(const QString& card);
    // The name searches: the card forward, then the search dialog on its dataset.
    void searchByName(const QString& card, const QString& target);
    // The name search of the card in view; the client search where the card has none.
    void searchInTheCardInView();
    // The order holding a chosen file (by its contents) comes forward with that file.
    void showOrderOfAChosenFile();
    // A chosen file fills the current order's file record (not posted).
    void fillOrderFileFromAChosenFile();
    void exitProgram();
    void showAboutBox();

    // ---- pages
    // Clears the page-change flag and binds the navigator to the data source of the visible card.
    void pageChanged();
    // The next card (step 1) or the one before (-1) in the order of the tabs: past the last card
    // of a main tab to the first of the next one shown, past the last of all to the very first.
    void showNeighbourCard(int step);
    // A page control is about to change its page: sets the page-change flag.
    void pageChangeStarting() { pageChanging_ = true; }
    // True from the moment a page control starts to change its page until the handler ran.
    bool pageChangeFlag() const { return pageChanging_; }
    controls::DBNavigator* navigator() const { return navigator_; }
    // The description of the card in view; null when none (no page control yet).
    const forms::CardDef* visibleCard() const;

    // ---- what the window's own fields do
    // "Dillere Göre Tercümanlar": the translators tab follows the translator clicked in the grid
    // of translators by language.
    void followTranslatorChosenByLanguage();
    // "Kullanıcılar": the user fields say that users are managed in the user wizard.
    void sayUsersAreManagedInTheWizard();

    // ---- clock
    void showTheTime();
    // "Tarih ve Saat: " followed by the date in the locale's short format and the time with
    // hours, minutes and seconds.
    static QString clockText(const QDateTime& moment, const QLocale& locale = QLocale());

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void firstShow();
    void savePlacement();
    void buildActions();
    void followNavigatorButtons();
    void routeOwnActions();
    void runRoute(const QString& action);
    void registerOwnFieldBehaviours();
    void buildFrame();
    void buildPages(QTabWidget& main);
    void buildWelcomeCard(QWidget& page);
    controls::PageControl* newPageControl(const QString& objectName, QWidget* parent);
    void allPagesToFirst();
    void selectCard(const QString& card, bool alsoMainTab);

    settings::SettingsFile& settings_;
    StartupSequence* startup_ = nullptr;
    store::TORVI_DM* dm_ = nullptr;
    forms::FieldBehaviours fieldBehaviours_;
    QHash<QString, std::function<void()>> routes_;
    QHash<QString, QAction*> actions_;           // by object name
    QHash<QString, QWidget*> pages_;             // the main tabs' pages and the cards, by object name
    QHash<QString, QTabWidget*> pageControls_;   // the main tabs' page controls, by object name
    QPlainTextEdit* welcomeDescription_ = nullptr;
    std::vector<std::function<void()>> firstShowSteps_;
    QLabel* clockPanel_;
    QFileDialog* openDialog_ = nullptr;
    QTimer* timer_;
    controls::DBNavigator* navigator_ = nullptr;
    controls::PageControl* mainPages_ = nullptr;
    forms::LookupGuards* lookupGuards_ = nullptr;
    bool pageChanging_ = false;
    bool shownOnce_ = false;
};

} // namespace orvi::shell
