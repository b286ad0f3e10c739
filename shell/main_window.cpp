#include "shell/main_window.h"

#include "admin/connection_wizard.h"
#include "admin/server_password_dialog.h"
#include "common/clock.h"
#include "controls/enter_moves_focus.h"
#include "invoicing/design_invoice.h"
#include "shell/settings_file.h"
#include "shell/startup_sequence.h"
#include "shell/with_cleanup.h"
#include "store/data_module.h"
#include "store/user_access_port.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvi::shell {
namespace {

// The action list: one entry per action, in menu order. An action joins the window, its menu
// and executeAction() with one entry here.
struct ActionEntry {
    QString menu;
    QString name;
    QString caption;
    void (TfrmMain::*execute)();
};

const QString menuYonetim = QStringLiteral("Yonetim");

const ActionEntry actionList[] = {
    {menuYonetim, QStringLiteral("AC_Become_Admin"), QStringLiteral("Yönetici Ol"), &TfrmMain::AC_Become_AdminExecute},
    {menuYonetim, QStringLiteral("AC_Server_Pwd"), QStringLiteral("Sunucu Şifresi"), &TfrmMain::AC_Server_PwdExecute},
    {menuYonetim, QStringLiteral("AC_ConnectionWizard"), QStringLiteral("Bağlantı Sihirbazını Aç"),
     &TfrmMain::AC_ConnectionWizardExecute},
    {menuYonetim, QStringLiteral("AC_Users"), QStringLiteral("Kullanıcıları Görüntüle"), &TfrmMain::AC_UsersExecute},
    {menuYonetim, QStringLiteral("AC_DesignInvoice"), QStringLiteral("Fatura Tasarımla"),
     &TfrmMain::AC_DesignInvoiceExecute},
};

const QString clockCaption = QStringLiteral("Tarih ve Saat: ");
const QString welcomeText = QStringLiteral(
    "Bu yazılımla bir tercüme bürosu ya da bir tercümanın işlerini yürütmek üzere gereksinim duyabileceğiniz "
    "bütün işlemleri yapabilirsiniz.");

// The locale's long time format names the time zone; the clock shows hours, minutes and seconds.
QString timeFormatWithoutZone(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        result += c;
    }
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

} // namespace

TfrmMain::TfrmMain(SettingsFile& settings, QWidget* parent) : QMainWindow(parent), settings_(settings)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(mainWindowCaption);
    resize(940, 680);

    buildWelcomePage();
    buildActions();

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
    connect(timer_, &QTimer::timeout, this, &TfrmMain::JvTimerMainTimer);

    controls::installEnterMovesFocus(this);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::buildWelcomePage()
{
    auto* main = new QTabWidget(this);
    main->setObjectName(QStringLiteral("JvPageControlMain"));
    main->setTabPosition(QTabWidget::West);

    auto* welcomeTab = new QWidget(main);
    welcomeTab->setObjectName(QStringLiteral("TabSheetMainWelcome"));
    auto* welcomePages = new QTabWidget(welcomeTab);
    welcomePages->setObjectName(QStringLiteral("JvPageControlWelcome"));
    auto* welcome = new QWidget(welcomePages);
    welcome->setObjectName(QStringLiteral("TabSheetWelcomeWelcome"));

    auto* greeting = memo(QStringLiteral("JvMemoWelcome1"), welcome);
    QFont greetingFont(QStringLiteral("Tahoma"));
    greetingFont.setPixelSize(15);
    greeting->setFont(greetingFont);
    QPalette red = greeting->palette();
    red.setColor(QPalette::Text, Qt::red);
    greeting->setPalette(red);
    greeting->setPlainText(QStringLiteral("ORVI\nHoşgeldiniz"));
    greeting->setFixedHeight(80);
    auto* description = memo(QStringLiteral("JvMemoWelcome2"), welcome);

    auto* welcomeLayout = new QVBoxLayout(welcome);
    welcomeLayout->addWidget(greeting);
    welcomeLayout->addWidget(description, 1);
    welcomePages->addTab(welcome, QStringLiteral("Hoşgeldiniz"));
    auto* welcomeTabLayout = new QVBoxLayout(welcomeTab);
    welcomeTabLayout->setContentsMargins(0, 0, 0, 0);
    welcomeTabLayout->addWidget(welcomePages);
    main->addTab(welcomeTab, QStringLiteral("Hoşgeldiniz"));
    setCentralWidget(main);
}

void TfrmMain::buildActions()
{
    auto* list = new QObject(this);
    list->setObjectName(QStringLiteral("ActionListMain"));
    auto* menus = new QMenuBar(this);
    menus->setObjectName(QStringLiteral("JvMainMenuMain"));
    setMenuBar(menus);
    QMenu* menu = nullptr;
    for (const ActionEntry& entry : actionList) {
        if (!menu || menu->title() != entry.menu) {
            menu = menus->addMenu(entry.menu);
            menu->setObjectName(QStringLiteral("Menu") + entry.menu);
        }
        auto* action = new QAction(entry.caption, list);
        action->setObjectName(entry.name);
        connect(action, &QAction::triggered, this, [this, execute = entry.execute] { (this->*execute)(); });
        addAction(action);
        menu->addAction(action);
    }
}

// ---- store::MainWindowPort --------------------------------------------------------------------

void TfrmMain::showPage(const QString&, const QString&) {}

void TfrmMain::executeAction(const QString& action)
{
    if (auto* found = findChild<QAction*>(action)) {
        found->trigger();
        return;
    }
    qWarning("The main window has no action %s", qUtf8Printable(action));
}

// ---- ExceptionHandlerHooks --------------------------------------------------------------------

void TfrmMain::runConnectionWizardAction() { executeAction(QStringLiteral("AC_ConnectionWizard")); }

void TfrmMain::runServerPasswordAction() { executeAction(QStringLiteral("AC_Server_Pwd")); }

void TfrmMain::runUsersAction() { executeAction(QStringLiteral("AC_Users")); }

bool TfrmMain::administratorMode() { return startup_ && startup_->dataModule().session().administratorMode; }

void TfrmMain::becomeAdmin()
{
    if (startup_)
        startup_->userAccess().BecomeAdmin();
}

QString TfrmMain::sysdbaPassword()
{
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

void TfrmMain::AC_ConnectionWizardExecute()
{
    if (!startup_)
        return;
    admin::ConnectionWizard& wizard = startup_->connectionWizard();
    if (wizard.isVisible())
        return;  // the user is in it already (an error inside it led here)
    withCleanup(
        [&] {
            wizard.wizard().setActivePage(admin::ConnectionWizard::computerPage);
            showModalOnce(wizard);
            startup_->DetermineDatabaseParameters();
            startup_->SetAndTestDatabaseParameters();
        },
        [&] { startup_->freeConnectionWizard(); });
}

void TfrmMain::AC_Server_PwdExecute()
{
    if (!startup_)
        return;
    withCleanup([&] { showModalOnce(startup_->serverPasswordDialog()); },
                [&] { startup_->freeServerPasswordDialog(); });
}

void TfrmMain::AC_DesignInvoiceExecute() { invoicing::AC_DesignInvoiceExecute(settings_, this); }

void TfrmMain::AC_Become_AdminExecute()
{
    if (!startup_)
        return;
    const QString caption = startup_->userAccess().toggleAdministratorMode();
    if (!caption.isEmpty())
        findChild<QAction*>(QStringLiteral("AC_Become_Admin"))->setText(caption);
}

void TfrmMain::AC_UsersExecute()
{
    if (startup_)
        startup_->userAccess().runUsersAction();
}

// ---- clock ------------------------------------------------------------------------------------

QString TfrmMain::clockText(const QDateTime& moment, const QLocale& locale)
{
    return clockCaption + locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), timeFormatWithoutZone(locale));
}

void TfrmMain::JvTimerMainTimer() { clockPanel_->setText(clockText(currentDateTime())); }

// ---- show and close ---------------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous() || shownOnce_)
        return;
    shownOnce_ = true;
    FormShow();
}

void TfrmMain::FormShow()
{
    auto* pages = findChild<QTabWidget*>(QStringLiteral("JvPageControlMain"));
    auto* welcomePages = findChild<QTabWidget*>(QStringLiteral("JvPageControlWelcome"));
    withCleanup(
        [&] {
            findChild<QPlainTextEdit*>(QStringLiteral("JvMemoWelcome2"))->setPlainText(welcomeText);
            settings_.restoreWindowPlacement(*this);
        },
        [&] {
            timer_->start();
            pages->setCurrentIndex(0);
            welcomePages->setCurrentIndex(0);
        });
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    event->accept();
}

void TfrmMain::FormCloseQuery() { settings_.saveWindowPlacement(*this); }

} // namespace orvi::shell
