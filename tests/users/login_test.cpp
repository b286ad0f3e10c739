/*
 * Drives the login end to end against a real server: a correct login, a wrong password, a cancel,
 * and a name too long for the server. A test prepares a server account, a user table row or both,
 * scripts the expected dialogs and messages, and then starts the login, which runs those scripts
 * while it is under way. The outcome is read from the shared data module: its session fields and
 * its main connection, which starts as SYSDBA and is switched to the user by a successful login.
 */
#include "admin/login_dialog.h"
#include "common/account_rules.h"
#include "common/process_exit.h"
#include "fb/errors.h"
#include "tests/support/tcp_relay.h"
#include "tests/users/users_fixture.h"

#include <QComboBox>

namespace {

using orvi::test::dikkat;
using orvi::test::ScriptedDialogs;

class Login : public orvi::test::UsersFixture {
protected:
    // Plays the login: chooses the name, types the password and presses the button.
    static std::function<int(QDialog&)> logIn(const QString& name, const QString& password,
                                              const char* button = "ButtonOK")
    {
        // Captures by value because the function runs later, inside the dialog. The button name is
        // copied only as a pointer, so it must be a string that outlives the call, such as a
        // literal.
        return [=](QDialog& d) {
            auto* names = d.findChild<QComboBox*>(QStringLiteral("DBLookupComboBoxKULLANICIADI"));
            const int index = names->findText(name);
            names->setCurrentIndex(index);
            // QComboBox emits activated only for a choice made by the user, not for
            // setCurrentIndex, so the signal is sent by hand.
            emit names->activated(index);
            d.findChild<QLineEdit*>(QStringLiteral("EditSifre"))->setText(password);
            d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return d.result();
        };
    }

    // Asks the server itself who is attached, so the answer does not depend on what the session
    // fields claim. It needs the main connection to be open.
    std::pair<QString, QString> whoIsMain()
    {
        fb::Statement s(dm.IBDBORVI(), QStringLiteral("select current_user, current_role from rdb$database"));
        s.execute();
        s.next();
        return {s.value(0).toString(), s.value(1).toString()};
    }

    // Creates the user in both places, the server account and the table row, with the same
    // password. Flag 1 gives the account YONETICI, any other value KULLANICI; the name returned is
    // the unique one, not the base.
    QString addUser(const QString& base, const QString& password, int adminFlag)
    {
        const QString name = uniqueName(base);
        dm.IBSSORVI().addAccount(name, password, adminFlag == 1 ? QStringLiteral("YONETICI") : QStringLiteral("KULLANICI"));
        addTableUser(name, password, adminFlag);
        return name;
    }
};

TEST_F(Login, UsersLogInUnderTheirAccountAndRoleAndTheirChangesAreLogged)
{
    struct Case {
        const char* base;
        int adminFlag;
        QString role;
    };
    const Case cases[] = {{"yonetici", 1, QStringLiteral("YONETICI")}, {"kullanici", 0, QStringLiteral("KULLANICI")}};
    QStringList names;  // both users exist before the first login makes the user table read-only
    for (const Case& c : cases)
        names << addUser(QString::fromLatin1(c.base), QStringLiteral("şifre 1"), c.adminFlag);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const QString name = names.takeFirst();
        // The previous pass left the connection under its own user, so the next one goes back to
        // SYSDBA first. The credentials are replaced while the connection is closed and take
        // effect on opening.
        dm.IBDBORVI().close();
        dm.IBDBORVI().setCredentials(orvi::test::sysdbaCredentials());
        dm.IBDBORVI().open();
        dm.session().userName.clear();
        {
            ScriptedDialogs dialogs;
            dialogs.dialog(QStringLiteral("frmLogin"), logIn(name, QStringLiteral("şifre 1")));
            access.DoLogin();
        }
        EXPECT_EQ(dm.session().userName, name);
        EXPECT_EQ(dm.session().userAdminFlag, c.adminFlag);
        EXPECT_EQ(whoIsMain(), std::make_pair(name, c.role));
        // The users dataset is read-only after the login.
        EXPECT_FALSE(dm.dataset(u"IBDataSetUsers").canInsert());

        dm.MakeConnection();
        auto& pairs = dm.dataset(u"IBDataSetLanguagePairs");
        pairs.insert();
        pairs.setValue(QStringLiteral("LNG_PR_NAME"), name.left(20));
        pairs.post();
        fb::Statement log(dm.IBDBORVI(), QStringLiteral(
            "select \"LOG_USR_NM\", \"LOG_ROLE_NM\" from \"TBL_LOGS\" where \"LOG_TABLE\" = 'TBL_LANGUAGE_PAIRS' "
            "and \"LOG_TABLE_ID_FR\" = :ID"));
        log.setParam(QStringLiteral("ID"), pairs.value(QStringLiteral("LANGUAGE_PAIR_ID")));
        log.execute();
        ASSERT_TRUE(log.next());
        // The log is expected to hold at most the first 20 characters of the user name.
        EXPECT_EQ(log.value(0).toString(), name.left(20));
        EXPECT_EQ(log.value(1).toString(), c.role);
        // Nothing may still be reading through the main connection when the next pass closes it.
        for (const auto& d : dm.datasets())
            d->close();
        dm.dataset(u"IBDataSetUsers").open();
    }
}

TEST_F(Login, AWrongPasswordKeepsTheDialogAndReturnsToSysdba)
{
    const QString name = addUser(QStringLiteral("yanlis"), QStringLiteral("right"), 0);
    ScriptedDialogs dialogs;
    dialogs.dialog(QStringLiteral("frmLogin"), [&](QDialog& d) {
        // The result of this first try is dropped, since the dialog stays open; the second try
        // below supplies the one returned.
        logIn(name, QStringLiteral("wrong"))(d);
        EXPECT_TRUE(d.isVisible());  // still open after the refusal
        EXPECT_EQ(whoIsMain().first, QStringLiteral("SYSDBA"));
        EXPECT_TRUE(dm.session().userName.isEmpty());
        return logIn(name, QStringLiteral("right"))(d);
    });
    // Scripted before the login starts, because the message appears while the dialog function
    // above is still running.
    dialogs.message(dikkat, QStringLiteral("Girdiğiniz şifre yanlıştır!..."));
    access.DoLogin();
    EXPECT_EQ(dm.session().userName, name);
}

TEST_F(Login, CancelEndsTheProgramWith513)
{
    addUser(QStringLiteral("iptal"), QStringLiteral("pw"), 0);
    ScriptedDialogs dialogs;
    dialogs.dialog(QStringLiteral("frmLogin"), [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("ButtonCANCEL"))->click();
        return d.result();
    });
    dialogs.message(dikkat, QStringLiteral("Hiç bir kullanıcı giriş yapmadı!.."));
    try {
        access.DoLogin();
        // Reached only if the login returns normally, which must not happen after a cancel.
        FAIL() << "the program went on without a user";
    } catch (const orvi::ExitRequested& e) {
        EXPECT_EQ(e.code, 513);
    }
    EXPECT_FALSE(dm.IBDBORVI().isConnected());
}

TEST_F(Login, RoleLineFollowsTheAdministratorFlag)
{
    EXPECT_EQ(orvi::admin::userCredentials(QStringLiteral("A"), QStringLiteral("p"), 1).role, QStringLiteral("YONETICI"));
    EXPECT_EQ(orvi::admin::userCredentials(QStringLiteral("A"), QStringLiteral("p"), 0).role, QStringLiteral("KULLANICI"));
    // Flag 2 matches neither role. Comparing the whole structure also proves that the role stays
    // empty.
    EXPECT_EQ(orvi::admin::userCredentials(QStringLiteral("A"), QStringLiteral("p"), 2),
              (fb::Credentials{.user = QStringLiteral("A"), .password = QStringLiteral("p"), .charset = QStringLiteral("WIN1254")}));

    // A user with USR_ADMIN 2 logs in without a role.
    const QString name = uniqueName(QStringLiteral("iki"));
    // The account is made with YONETICI on purpose: the NONE expected below then shows that the
    // table flag, not the account, decides the role. NONE is what Firebird reports for an
    // attachment without a role.
    dm.IBSSORVI().addAccount(name, QStringLiteral("pw"), QStringLiteral("YONETICI"));
    addTableUser(name, QStringLiteral("pw"), 2);
    ScriptedDialogs dialogs;
    dialogs.dialog(QStringLiteral("frmLogin"), logIn(name, QStringLiteral("pw")));
    access.DoLogin();
    EXPECT_EQ(whoIsMain(), std::make_pair(name, QStringLiteral("NONE")));
}

// A user row whose name is longer than the server takes (16 Turkish letters fit the column but
// are 32 bytes in UTF-8; the 3.0.11 server process aborts on such a login name): the login
// refuses it with its message before any attachment, and the main connection stays as it was.
// The login would connect through a relay that counts the connections.
TEST_F(Login, ANameLongerThanTheServerTakesIsRefusedBeforeAnyAttachment)
{
    const QString tooLong = QString::fromUtf8("ÇĞİÖŞÜÇĞİÖŞÜÇĞİÖ");
    addTableUser(tooLong, QStringLiteral("pw"), 0);
    orvi::test::TcpRelay relay;
    // Only connections opened from now on go through the relay; the main connection is already
    // open and stays as it is.
    dm.session().connection.serverName = QStringLiteral("localhost/%1").arg(relay.port());
    auto& users = dm.dataset(u"IBDataSetUsers");
    users.reopen();
    // No name is chosen in the dialog below, so the row located here is the user who logs in.
    ASSERT_TRUE(users.locate(QStringLiteral("USR_NM"), tooLong));
    {
        orvi::admin::LoginDialog login(dm);
        ScriptedDialogs dialogs;
        dialogs.message(dikkat, orvi::accountNameTooLongMessage(tooLong));
        login.findChild<QLineEdit*>(QStringLiteral("EditSifre"))->setText(QStringLiteral("pw"));
        login.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        EXPECT_TRUE(dialogs.finished());
    }
    EXPECT_EQ(relay.acceptedConnections(), 0);
    EXPECT_TRUE(dm.session().userName.isEmpty());
    EXPECT_EQ(whoIsMain().first, QStringLiteral("SYSDBA"));

    // The client layer refuses it too, as the last line, should any other path try.
    fb::Connection direct;
    // Built from the session's server name, which points to the relay, so the count at the end
    // covers these attempts too.
    direct.setDatabaseName(dm.session().connection.connectionString());
    direct.setCredentials({.user = tooLong, .password = QStringLiteral("pw")});
    EXPECT_THROW(direct.open(), fb::EIBClientError);
    // 32 plain letters are 32 bytes, as many as the 16 Turkish letters of two bytes each, so the
    // limit is met from both sides.
    direct.setCredentials({.user = QString(32, QLatin1Char('A')), .password = QStringLiteral("pw")});
    EXPECT_THROW(direct.open(), fb::EIBClientError);
    EXPECT_EQ(relay.acceptedConnections(), 0);
}

} // namespace
