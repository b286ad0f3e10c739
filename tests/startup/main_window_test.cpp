// The main window as far as the start-up needs it: caption, clock, placement, actions and the
// Enter key.
#include "admin/connection_wizard.h"
#include "common/clock.h"
#include "fb/errors.h"
#include "tests/startup/startup_fixture.h"
#include "tests/support/data_module_setup.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>

#include <ibase.h>

namespace {

using orvi::shell::TfrmMain;
using orvi::test::StartupFixture;

// The base fixture builds the program in its constructor, so a test starts with the settings
// object, the hidden window and the exception handler already connected. The helpers below find
// widgets by object name, and findChild gives null for a name that no longer matches.
class MainWindowTest : public StartupFixture {
protected:
    void TearDown() override
    {
        // The fixed time and the default locale outlive the fixture object, so a test that sets
        // them would change the clock text in the tests after it. TearDown also runs after a
        // failed ASSERT, which a reset at the end of the test body would not.
        orvi::setFixedDateTime(std::nullopt);
        QLocale::setDefault(QLocale::c());
    }
    QLabel* clockPanel() const { return mainWindow.findChild<QLabel*>(QStringLiteral("JvStatusBarMainPanelClock")); }
    QTimer* timer() const { return mainWindow.findChild<QTimer*>(QStringLiteral("JvTimerMain")); }
};

TEST_F(MainWindowTest, FrameAndStatusBarClockBeforeTheFirstShow)
{
    EXPECT_EQ(mainWindow.objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("ORVI 2021 - Ultimate Edition"));
    EXPECT_FALSE(mainWindow.isVisible()) << "created hidden";
    auto* status = mainWindow.findChild<QStatusBar*>(QStringLiteral("JvStatusBarMain"));
    ASSERT_NE(status, nullptr);
    ASSERT_NE(clockPanel(), nullptr);
    // The panel holds just the prefix here; date and time appear behind it once showTheTime has
    // run.
    EXPECT_EQ(clockPanel()->text(), QStringLiteral("Tarih ve Saat: "));
    EXPECT_EQ(clockPanel()->width(), 220);
    EXPECT_EQ(mainWindow.findChild<QLabel*>(QStringLiteral("JvStatusBarMainPanel2"))->width(), 50);
    ASSERT_NE(timer(), nullptr);
    // The interval is in milliseconds, so the timer ticks once a second, which the seconds in the
    // clock text need.
    EXPECT_EQ(timer()->interval(), 1000);
    EXPECT_FALSE(timer()->isActive()) << "the show handler starts it";
}

TEST_F(MainWindowTest, FirstShowFillsTheWelcomePageRestoresThePlacementAndStartsTheClock)
{
    // Must be written before show(). The settings object and the window exist already, so the
    // placement expected below can only come from a read that happens after this line.
    folder.writeFile(QStringLiteral("ORVI2021.ini"),
                     "[frmMain]\nWindowLeft=30\nWindowTop=40\nWindowWidth=700\nWindowHeight=500\nWindowMaximized=0\n");
    mainWindow.show();

    // QRect takes left, top, width and height, the same order as the four keys: 30, 40, 700, 500.
    // geometry() leaves out the window frame, so the stored numbers describe the client area.
    EXPECT_EQ(mainWindow.geometry(), QRect(30, 40, 700, 500));
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(mainWindow.findChild<QPlainTextEdit*>(QStringLiteral("JvMemoWelcome2"))->toPlainText(),
              QStringLiteral("Bu yazılımla bir tercüme bürosu ya da bir tercümanın işlerini yürütmek üzere gereksinim "
                             "duyabileceğiniz bütün işlemleri yapabilirsiniz."));
    auto* pages = mainWindow.findChild<QTabWidget*>(QStringLiteral("JvPageControlMain"));
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("TabSheetMainWelcome"));

    // Closing saves where the window is now; it is never refused.
    mainWindow.setGeometry(60, 70, 800, 600);
    // close() returns false when the window ignores the close event, so this checks that nothing
    // held the window back. The saving has to be finished when the call returns, because the file
    // is read next.
    EXPECT_TRUE(mainWindow.close());
    // The comparison covers the whole file, so the order of the keys counts as well, and a further
    // key or section written on closing would fail here. The old values are replaced, for instance
    // WindowLeft goes from 30 to 60.
    EXPECT_EQ(folder.readFile(QStringLiteral("ORVI2021.ini")),
              QByteArray("[frmMain]\nWindowLeft=60\nWindowTop=70\nWindowWidth=800\nWindowHeight=600\nWindowMaximized=0\n"));
}

TEST_F(MainWindowTest, ClockShowsTheShortDateAndTheTimeWithSeconds)
{
    // Must come before showTheTime: setDefault affects locale objects created afterwards. The
    // Turkish short date has no leading zero for the day but has one for the month.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    orvi::setFixedDateTime(QDateTime(QDate(2026, 3, 5), QTime(9, 4, 7)));
    mainWindow.showTheTime();
    // 5 March 2026, 9:04:07 becomes "5.03.2026 09:04:07": the day stays at one digit, while month,
    // hour, minute and second are padded to two.
    EXPECT_EQ(clockPanel()->text(), QStringLiteral("Tarih ve Saat: 5.03.2026 09:04:07"));

    // A second moment, with two digits in each field, shows that a later call replaces the text
    // instead of appending to it.
    orvi::setFixedDateTime(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    mainWindow.showTheTime();
    EXPECT_EQ(clockPanel()->text(), QStringLiteral("Tarih ve Saat: 31.12.2026 23:59:59"));
}

TEST_F(MainWindowTest, ActionsRunByObjectNameFromTheYonetimMenu)
{
    // The rows stand in menu order, because the loop compares by position. An action added to the
    // menu or moved within it needs the same change here.
    struct Expected {
        const char* name;
        const char* caption;
    } const expected[] = {{"AC_Become_Admin", "&Yönetici Ol"},
                          {"AC_Server_Pwd", "&Sunucu Şifresi"},
                          {"AC_ConnectionWizard", "&Bağlantı Sihirbazını Aç"},
                          {"AC_Users", "&Kullanıcıları Görüntüle"},
                          {"AC_Load_Invoice_Image", "&Taranmış Fatura Görüntüsünü Yükle"},
                          {"AC_DesignInvoice", "&Fatura Tasarımla"}};
    auto* menu = mainWindow.menuBar()->findChild<QMenu*>(QStringLiteral("MenuYonetim"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&Yonetim"));
    // An ASSERT, not an EXPECT: the loop indexes the menu's actions up to the length of the table,
    // so a shorter menu would be read past its end.
    ASSERT_EQ(menu->actions().size(), int(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        QAction* action = menu->actions()[int(i)];
        EXPECT_EQ(action->objectName(), QString::fromLatin1(expected[i].name));
        // The captions hold Turkish letters and need fromUtf8; fromLatin1 would turn "ö" into two
        // characters. The object names above are plain ASCII, where both give the same string.
        EXPECT_EQ(action->text(), QString::fromUtf8(expected[i].caption));
        // The menu lists the actions but does not own them; their parent is the ActionListMain
        // object.
        EXPECT_EQ(action->parent()->objectName(), QStringLiteral("ActionListMain"));
    }
}

// The design entry asks the first-run question; "Evet" leads on to the setting wizard of the
// print-out module, the one route of the action.
TEST_F(MainWindowTest, DesignInvoiceActionAsksTheFirstRunQuestionThenOpensTheSettingWizard)
{
    // Both answers are scripted before the action runs, since the dialogs are executed inside
    // executeAction, and they are listed in the order in which they appear.
    dialogs.dialog(QStringLiteral("frmInvoiceSettingQuestionDialog"), [](QDialog& d) {
        click(d, "BtnEvet");
        return d.result();
    });
    dialogs.dialog(QStringLiteral("frmInvoicePrintOutSettingWizard"), [](QDialog& d) {
        d.reject();
        return d.result();
    });
    mainWindow.executeAction(QStringLiteral("AC_DesignInvoice"));
    EXPECT_TRUE(dialogs.finished());
    // The question was answered without ticking its check box, so "0" is stored.
    // writeWorkingSettings stores "1" under the same key to keep the question away.
    EXPECT_EQ(settings.value(orvi::settings::DontShowInvoiceDialog), QStringLiteral("0"));
}

// The server-password action shows a fresh dialog each time and frees it afterwards.
TEST_F(MainWindowTest, ServerPasswordActionShowsAndFreesTheDialog)
{
    // Two rounds are needed: had the dialog been kept, the second round would find "birinci" still
    // in the box.
    for (const QString& typed : {QStringLiteral("birinci"), QStringLiteral("ikinci")}) {
        dialogs.dialog(QStringLiteral("frmServerPwd"), [typed](QDialog& d) {
            EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("EditSunucuSifresi"))->text(), QString()) << "fresh";
            type(d, "EditSunucuSifresi", typed);
            click(d, "BtnTamam");
            return d.result();
        });
        mainWindow.executeAction(QStringLiteral("AC_Server_Pwd"));
        EXPECT_EQ(dm.session().connection.sysdbaPassword, typed);
        // Looked up straight after the action, with no return to the event loop in between, so a
        // dialog merely hidden under the main window would still be found.
        EXPECT_EQ(mainWindow.findChild<QDialog*>(QStringLiteral("frmServerPwd")), nullptr);
    }
    EXPECT_FALSE(settings.value(orvi::settings::SYSDBAPwd)) << "a password for this run only";
}

// The connection-wizard action opens the wizard at its computer page; afterwards the settings
// are re-read (here: the server name typed in it) and tested (the connection is open, so the
// test has nothing to do), and the wizard is freed.
TEST_F(MainWindowTest, ConnectionWizardActionStartsAtTheComputerPageAndRereadsTheSettings)
{
    // The order matters: the settings must be stored before the start-up reads them, and the
    // connection must be open before the action runs, or the test of the settings would have work
    // to do.
    folder.installFakeCheckTool("printf OK\n");
    writeWorkingSettings();
    startup.DetermineDatabaseParameters();
    orvi::test::connectDataModule(dm);
    dialogs.message(QStringLiteral("Dikkat"),
                    QStringLiteral("Sunucu bilgisayar seçili!.. Eğer sunucu \r\nbilgisayarı değiştirmek "
                                   "istemiyorsanız,\r\n\"Bilgisayar seç\" düğmesine tıklamayınız!..."))
        .dialog(QStringLiteral("frmConnectionWizard"), [](QDialog& d) {
            // static_cast does no check at run time; it relies on the object name
            // frmConnectionWizard belonging to a ConnectionWizard.
            EXPECT_EQ(static_cast<orvi::admin::ConnectionWizard&>(d).wizard().activePage()->objectName(),
                      orvi::admin::ConnectionWizard::computerPage);
            type(d, "EditServer", QStringLiteral("yeni-sunucu"));
            // The wizard is left through Cancel, yet the typed server name is expected in the
            // session afterwards: it takes effect without the wizard being completed.
            click(d, "ButtonCancel");
            return d.result();
        });

    mainWindow.executeAction(QStringLiteral("AC_ConnectionWizard"));

    EXPECT_EQ(dm.session().connection.serverName, QStringLiteral("yeni-sunucu"));
    // The list has no "tool" entry. A run of the check tool would have been logged by its wrapper
    // and would show up here, so this also proves that no test run took place.
    EXPECT_EQ(trace.events(), QStringList({QStringLiteral("message Sunucu bilgisayar seçili!.. Eğer sunucu"),
                                           QStringLiteral("dialog frmConnectionWizard")}));
    EXPECT_EQ(mainWindow.findChild<QDialog*>(QStringLiteral("frmConnectionWizard")), nullptr);
}

// The exception handler reaches the program through the main window: a refused login leads to
// the server-password action (no password known), the user access's administrator prompt, and a
// fresh reading and test of the settings.
TEST_F(MainWindowTest, CredentialRecoveryRunsThroughTheWindowAndTheUserAccess)
{
    folder.installFakeCheckTool("printf OK\n");
    writeWorkingSettings();
    // RecordingUserAccess by itself only notes the call. This reaction plays the administrator who
    // answers the prompt, by switching the session to administrator mode.
    users.reactions[QStringLiteral("BecomeAdmin")] = [this] { dm.session().administratorMode = true; };
    dialogs
        .message(QStringLiteral("Dikkat"),
                 QStringLiteral("(Admin ya da normal) kullanıcı adınız ya da şifreniz yanlış!..\r\n\r\nLütfen düzeltmek "
                                "için Yönetici olduktan sonra \"Kullanıcı Sihirbazına\" gidiniz!..."))
        .dialog(QStringLiteral("frmServerPwd"), [](QDialog& d) {
            // The real password is needed because the last check expects an open connection to the
            // test database.
            type(d, "EditSunucuSifresi", orvi::test::sysdbaPassword());
            click(d, "BtnTamam");
            return d.result();
        });

    // The error is given directly to the handler that the fixture also installs for unhandled
    // errors, so no failing login has to be staged.
    applicationEvents.ApplicationEventsORVIException(fb::EIBInterBaseError(
        QStringLiteral("Your user name and password are not defined. Ask your database administrator to set up a "
                       "Firebird login."),
        -902, {isc_login}));

    // The list gives the recovery in order. The settings hold "localhost", while the tool is
    // expected to receive "LOCALHOST:" and the path, which is what databaseName() builds by
    // default. The tool entry stands before runUsersAction because the trace collects tool runs
    // before it adds an event.
    EXPECT_EQ(trace.events(), QStringList({QStringLiteral("message (Admin ya da normal) kullanıcı adınız ya da şifreniz yanlış!.."),
                                           QStringLiteral("dialog frmServerPwd"), QStringLiteral("port BecomeAdmin"),
                                           QStringLiteral("tool ") + databaseName(),
                                           QStringLiteral("port runUsersAction")}));
    EXPECT_TRUE(dm.IBDBORVI().isConnected()) << "the settings were read again and tested";
}

TEST_F(MainWindowTest, UnknownActionDoesNothing)
{
    mainWindow.executeAction(QStringLiteral("AC_NoSuchAction"));
    // An empty trace means no message, dialog, user access call or tool run.
    EXPECT_EQ(trace.events(), QStringList());
}

// The administration actions reach the user access: AC_Users opens the user wizard through it,
// AC_Become_Admin keeps its caption unless the mode really changed, and its Alt mnemonic with it.
TEST_F(MainWindowTest, AdministrationActionsGoToTheUserAccess)
{
    mainWindow.executeAction(QStringLiteral("AC_Users"));
    mainWindow.executeAction(QStringLiteral("AC_Become_Admin"));
    EXPECT_EQ(trace.events(), QStringList({QStringLiteral("port runUsersAction"),
                                           QStringLiteral("port toggleAdministratorMode")}));
    auto* action = mainWindow.findChild<QAction*>(QStringLiteral("AC_Become_Admin"));
    // No toggledCaption has been set so far, so the toggle brought no new caption and the action
    // keeps its old one.
    EXPECT_EQ(action->text(), QStringLiteral("&Yönetici Ol"));
    users.toggledCaption = QStringLiteral("Yönetici Olmayı Bırak");
    mainWindow.executeAction(QStringLiteral("AC_Become_Admin"));
    // The user access answers without an ampersand and the window puts it in front again:
    // "Yönetici Olmayı Bırak" becomes "&Yönetici Olmayı Bırak".
    EXPECT_EQ(action->text(), QStringLiteral("&Yönetici Olmayı Bırak"));
    users.toggledCaption = QStringLiteral("Yönetici Ol");
    mainWindow.executeAction(QStringLiteral("AC_Become_Admin"));
    EXPECT_EQ(action->text(), QStringLiteral("&Yönetici Ol"));
}

// Enter moves the focus to the next control, as Tab does, in the main window and in the dialogs
// of the start-up; the key never presses a button or closes a dialog.
TEST_F(MainWindowTest, EnterMovesTheFocusInTheMainWindowAndTheDialogs)
{
    // Returns the widget that has the focus after the key. keyClick delivers the event before it
    // returns, so the result can be read at once. The window of the widget must be active, or
    // setFocus does not make it the application's focus widget.
    auto pressEnterOn = [](QWidget* widget) {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        return QApplication::focusWidget();
    };

    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);
    auto* greeting = mainWindow.findChild<QPlainTextEdit*>(QStringLiteral("JvMemoWelcome1"));
    auto* description = mainWindow.findChild<QPlainTextEdit*>(QStringLiteral("JvMemoWelcome2"));
    greeting->setReadOnly(false);  // a memo that would take a line break
    const QString before = greeting->toPlainText();
    EXPECT_EQ(pressEnterOn(greeting), description);
    EXPECT_EQ(greeting->toPlainText(), before) << "the key is consumed";

    // The scripts run later, inside the two executeAction calls at the end. They capture
    // pressEnterOn by reference, which holds because those calls are made while this function is
    // still running.
    dialogs.dialog(QStringLiteral("frmServerPwd"), [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("EditSunucuSifresi"));
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("BtnTamam"));
        EXPECT_EQ(pressEnterOn(box), ok);
        // Which widget follows the button is left open; what counts is that the focus moved on.
        EXPECT_NE(pressEnterOn(ok), ok);
        EXPECT_TRUE(d.isVisible()) << "Enter did not press Tamam";
        // No button was pressed, so the script itself supplies the result, and Rejected lets the
        // action end as if the dialog had been cancelled.
        return int(QDialog::Rejected);
    });
    dialogs.dialog(QStringLiteral("frmInvoiceSettingQuestionDialog"), [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        auto* check = d.findChild<QCheckBox*>(QStringLiteral("CheckBoxDontShowAgain"));
        auto* yes = d.findChild<QPushButton*>(QStringLiteral("BtnEvet"));
        auto* no = d.findChild<QPushButton*>(QStringLiteral("BtnHayir"));
        EXPECT_EQ(pressEnterOn(check), yes);
        EXPECT_EQ(pressEnterOn(yes), no);
        // Enter on the check box must move on without ticking it, or the answer would be stored
        // along with the wrong choice.
        EXPECT_FALSE(check->isChecked());
        EXPECT_TRUE(d.isVisible()) << "Enter did not press Evet";
        return int(QDialog::Rejected);
    });
    mainWindow.executeAction(QStringLiteral("AC_Server_Pwd"));
    mainWindow.executeAction(QStringLiteral("AC_DesignInvoice"));
}

} // namespace
