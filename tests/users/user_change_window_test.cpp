// The main window after a user was added or changed in the user wizard and the restart was
// declined: the main connection was closed and opened again, and every card shows its rows again,
// on the row it stood on, with a row typed and not posted given back.
#include "admin/user_access.h"
#include "controls/db_grid.h"
#include "fb/security_service.h"
#include "tests/main_window/main_window_fixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

#include <unistd.h>

namespace {

using orvi::MessageAnswer;
using orvi::data::DatasetState;

const QString restartQuestion =
    QStringLiteral("Yazılımın tekrar başlatılması gerekmekte!...\r\nLütfen tekrar başlatmak ister misiniz?");

class UserChangeWindowTest : public orvi::test::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The server the user dialogs reach the accounts on, as the start-up leaves it.
        dm.session().connection = {QStringLiteral("localhost"), orvi::test::sysdbaPassword(),
                                   orvi::test::sharedDatabase().path()};
    }
    void TearDown() override
    {
        fb::SecurityService administrator;
        administrator.setDatabaseName(orvi::test::sharedDatabase().connectionString());
        administrator.setCredentials(orvi::test::sysdbaCredentials());
        for (const QString& name : createdAccounts)
            try {
                administrator.deleteAccount(name);
            } catch (const std::exception&) {
                // The test stopped before it made the account.
            }
        MainWindowFixture::TearDown();
    }

    // A name no other test program uses; remembered for deletion.
    QString uniqueName(const char* base)
    {
        const QString name = QStringLiteral("T%1_%2").arg(getpid()).arg(QLatin1String(base)).toUpper();
        createdAccounts << name;
        return name;
    }

    static void press(QWidget& dialog, const char* button)
    {
        auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(b && b->isVisible()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // "Kullanıcıları Görüntüle" in administrator mode: Sonraki, the button of the users page
    // with the account typed into "Kullanıcı Ekle" (the name selected first for a change), then
    // İptal and "Hayır" to the restart question.
    void changeUserAndDeclineTheRestart(const char* button, const QString& name, const QString& password)
    {
        dialogs.dialog(QStringLiteral("frmUserManagementWizard"), [&](QDialog& wizard) {
            press(wizard, "ButtonNext");
            dialogs.dialog(QStringLiteral("frmAddUser"), [&](QDialog& d) {
                d.findChild<QLineEdit*>(QStringLiteral("EditKullanici"))->setText(name);
                d.findChild<QLineEdit*>(QStringLiteral("EditSifre"))->setText(password);
                d.findChild<QCheckBox*>(QStringLiteral("CheckBoxYonetici"))->setChecked(false);
                press(d, "btnEkle_Degistir");
                return d.result();
            });
            auto* list = wizard.findChild<QListWidget*>(QStringLiteral("JvListBoxKullanicilar"));
            if (const auto found = list->findItems(name, Qt::MatchExactly); !found.isEmpty())
                list->setCurrentItem(found.first());
            press(wizard, button);
            dialogs.message(QStringLiteral("Dikkat"), restartQuestion, MessageAnswer::No);
            press(wizard, "ButtonCancel");
            return wizard.result();
        });
        dm.session().administratorMode = true;
        access.runUsersAction();
        ASSERT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    }

    QString shown(const char* field) { return widget<QLineEdit>(QString::fromLatin1(field))->text(); }

    orvi::admin::UserAccess access{dm, settings, [this] { return &window; }, [] {}};
    QStringList createdAccounts;
};

// Added, then changed (the same account, a new password): after each the window is as it was.
TEST_F(UserChangeWindowTest, AfterAUserChangeTheCardsShowTheirRowsAgain)
{
    seedOffice();
    open();
    window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsClients"));
    auto& clients = dm.dataset(u"IBDataSetClients");
    auto& orders = dm.dataset(u"IBDataSetOrders");
    ASSERT_TRUE(clients.locate(QStringLiteral("CLIENT_ID"), 2));
    ASSERT_TRUE(orders.locate(QStringLiteral("ORDER_ID"), 2));
    // A phone number typed and not posted yet.
    clients.edit();
    clients.setValue(QStringLiteral("CLI_PHONE_1"), QStringLiteral("0212 555"));
    const qint64 attachmentBefore = dm.IBDBORVI().attachmentId();

    const QString name = uniqueName("kiz");
    const struct {
        const char* button;
        const char* password;
    } changes[] = {{"BtnEkle", "ilk"}, {"BtnDegistir", "ikinci"}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.button);
        changeUserAndDeclineTheRestart(c.button, name, QString::fromLatin1(c.password));
        EXPECT_TRUE(dm.session().restartRequired);
        EXPECT_NO_THROW(orvi::test::sharedDatabase().connect(name, QString::fromLatin1(c.password))->close());

        EXPECT_TRUE(dm.IBDBORVI().isConnected());
        EXPECT_NE(dm.IBDBORVI().attachmentId(), attachmentBefore) << "closed and opened anew";
        auto* grid = widget<orvi::controls::DBGrid>(QStringLiteral("DBGridClientsClients"));
        ASSERT_NE(grid->model(), nullptr);
        EXPECT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(clients.value(QStringLiteral("CLIENT_ID")).toLongLong(), 2);
        EXPECT_EQ(clients.state(), DatasetState::Edit);
        EXPECT_EQ(shown("DBEditCLI_NAME"), QStringLiteral("Beta AŞ"));
        EXPECT_EQ(shown("DBEditCLI_PHONE_1"), QStringLiteral("0212 555"));
        EXPECT_TRUE(widget(QStringLiteral("DBEditCLI_NAME"))->isEnabled());
        EXPECT_EQ(orders.value(QStringLiteral("ORDER_ID")).toLongLong(), 2);
        EXPECT_EQ(dm.dataset(u"IBDataSetClient_PersonSlave").value(QStringLiteral("CLI_CNT_PRSN_NM")).toString(),
                  QStringLiteral("Mehmet"));
    }

    // The window works on: the typed number is stored with the next post.
    clients.post();
    EXPECT_EQ(storedValue(QStringLiteral("TBL_CLIENTS"), QStringLiteral("CLI_PHONE_1"), QStringLiteral("CLIENT_ID"), 2)
                  .toString(),
              QStringLiteral("0212 555"));
}

// The user working in the window changes the password of their own account: the main connection
// opens again with the new password and the new role.
TEST_F(UserChangeWindowTest, TheUsersOwnAccountChangedTheWindowWorksOn)
{
    seedOffice();
    open();
    const QString name = uniqueName("ben");
    changeUserAndDeclineTheRestart("BtnEkle", name, QStringLiteral("eski"));
    // From here on the window works under that account, as after its login.
    fb::Connection& main = dm.IBDBORVI();
    main.setCredentials({.user = name, .password = QStringLiteral("eski"), .role = QStringLiteral("KULLANICI")});
    dm.reopenConnection(main);
    window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsClients"));
    ASSERT_TRUE(dm.dataset(u"IBDataSetClients").locate(QStringLiteral("CLIENT_ID"), 2));

    changeUserAndDeclineTheRestart("BtnDegistir", name, QStringLiteral("yeni"));
    EXPECT_EQ(main.credentials().password, QStringLiteral("yeni"));
    EXPECT_EQ(main.credentials().role, QStringLiteral("KULLANICI"));
    ASSERT_TRUE(main.isConnected());
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$USER = '%1'").arg(name)), 1);
    EXPECT_EQ(dm.dataset(u"IBDataSetClients").value(QStringLiteral("CLIENT_ID")).toLongLong(), 2);
    EXPECT_EQ(shown("DBEditCLI_NAME"), QStringLiteral("Beta AŞ"));
}

} // namespace
