/*
 * Plays the user administration wizard through its own buttons and checks that the server account,
 * the row in the users dataset and the entry in the list on screen stay in step. SetUp leaves the
 * wizard on its users page; a test then puts the expected dialogs and messages into a
 * ScriptedDialogs object and presses a button, which runs through them before it returns. Results
 * are read back by reopening the dataset, listing the accounts and logging in with the new
 * password. Names for new accounts come from uniqueName, because TearDown deletes the accounts
 * remembered there. The name edit is tested at the end on its own, without a database.
 */
#include "admin/user_name_edit.h"
#include "admin/user_wizard.h"
#include "common/account_rules.h"
#include "fb/errors.h"
#include "tests/support/tcp_relay.h"
#include "tests/users/users_fixture.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>

namespace {

using orvi::MessageAnswer;
using orvi::test::dikkat;
using orvi::test::ScriptedDialogs;

class UserWizardTest : public orvi::test::UsersFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it connects dm and opens the users dataset before the
        // wizard is built on them.
        UsersFixture::SetUp();
        // Must be set before next(): without it the welcome page leads to JvWizardWelcomePageSon
        // instead of the users page.
        dm.session().administratorMode = true;
        wizard = std::make_unique<orvi::admin::UserWizard>(dm, [] {});
        wizard->show();
        wizard->wizard().next();  // to the users page
    }

    // The object name must match the wizard's own, since findChild returns null for an unknown
    // name and the callers use the result directly.
    QListWidget* list() { return wizard->findChild<QListWidget*>(QStringLiteral("JvListBoxKullanicilar")); }
    void press(const char* button) { wizard->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }
    // A failed ASSERT_EQ returns from this helper only; the calling test goes on with the
    // selection as it was.
    void select(const QString& name)
    {
        const auto found = list()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list()->setCurrentItem(found.first());
    }

    // Plays the add/change dialog.
    static std::function<int(QDialog&)> fill(const QString& name, const QString& password, bool administrator,
                                             const QString& expectedCaption)
    {
        // Captured by copy, because the handler runs later, inside press(), when the arguments
        // given to fill may be gone.
        return [=](QDialog& d) {
            auto* button = d.findChild<QPushButton*>(QStringLiteral("btnEkle_Degistir"));
            EXPECT_EQ(button->text(), expectedCaption);
            auto* nameBox = d.findChild<QLineEdit*>(QStringLiteral("EditKullanici"));
            // A null name keeps what the box already holds, for a second attempt or a change. An
            // empty string that is not null would overwrite it.
            if (!name.isNull())
                nameBox->setText(name);
            d.findChild<QLineEdit*>(QStringLiteral("EditSifre"))->setText(password);
            d.findChild<QCheckBox*>(QStringLiteral("CheckBoxYonetici"))->setChecked(administrator);
            button->click();
            // The click has been handled by now, so this is the outcome it left. Callers that
            // expect a refusal ignore it and look at isVisible().
            return d.result();
        };
    }

    // Belongs to the derived class, so it is destroyed before the fixture's dm, which its
    // constructor was given.
    std::unique_ptr<orvi::admin::UserWizard> wizard;
};

TEST_F(UserWizardTest, AddChangeAndDeleteKeepAccountAndRowTogether)
{
    EXPECT_EQ(wizard->wizard().activePage()->objectName(), QStringLiteral("JvWizardInteriorPageUsers"));
    EXPECT_FALSE(list()->findItems(QStringLiteral("SYSDBA"), Qt::MatchExactly).isEmpty());
    const QString name = uniqueName(QStringLiteral("yeni"));
    {
        // An empty password keeps the dialog open and creates nothing; then the real one.
        ScriptedDialogs dialogs;
        // Both attempts happen within one opening of the dialog. The second passes a null name, so
        // the name typed in the first is still in the box.
        dialogs.dialog(QStringLiteral("frmAddUser"), [&](QDialog& d) {
            fill(name, QString(), false, QStringLiteral("Ekle"))(d);
            EXPECT_TRUE(d.isVisible());
            EXPECT_FALSE(dm.IBSSORVI().listAccounts().contains(name));
            // Both kinds of quote would upset a statement that took the password in unescaped; the
            // login with the same text below shows that it arrived unchanged.
            return fill(QString(), QStringLiteral("it's \"x\""), true, QStringLiteral("Ekle"))(d);
        });
        dialogs.message(dikkat, QStringLiteral("Şifre giriniz!..."));
        press("BtnEkle");
    }
    EXPECT_TRUE(dm.session().restartRequired);
    EXPECT_TRUE(dm.IBDBORVI().isConnected());  // closed by the dialog and opened again at once
    EXPECT_FALSE(list()->findItems(name, Qt::MatchExactly).isEmpty());
    auto& users = dm.dataset(u"IBDataSetUsers");
    users.reopen();
    ASSERT_TRUE(users.locate(QStringLiteral("USR_NM"), name));
    EXPECT_EQ(users.value(QStringLiteral("USR_ADMIN")).toInt(), 1);
    EXPECT_EQ(dm.IBSSORVI().rolesOf(name), QStringList{QStringLiteral("YONETICI")});
    EXPECT_NO_THROW(orvi::test::sharedDatabase().connect(name, QStringLiteral("it's \"x\""))->close());

    // Adding the same name again: the message, the dialog closes, no second row.
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAddUser"), fill(name, QStringLiteral("p"), false, QStringLiteral("Ekle")))
            .message(dikkat, QStringLiteral("Aynı isimli bir kullanıcı halihazırda var\r\nBaşka bir kullanıcı ismi seçiniz"));
        press("BtnEkle");
    }
    users.reopen();
    users.fetchAll();
    // The row of the first add is the whole count; a second row for the same name would make it 2.
    EXPECT_EQ(users.recordCount(), 1);

    // Changing: new password and role.
    select(name);
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAddUser"), fill(QString(), QStringLiteral("yeni şifre"), false,
                                                          QStringLiteral("Değiştir")));
        press("BtnDegistir");
    }
    // The whole list is compared, so YONETICI must be gone and not merely joined by the new role.
    EXPECT_EQ(dm.IBSSORVI().rolesOf(name), QStringList{QStringLiteral("KULLANICI")});
    users.reopen();
    ASSERT_TRUE(users.locate(QStringLiteral("USR_NM"), name));
    EXPECT_EQ(users.value(QStringLiteral("USR_ADMIN")).toInt(), 0);
    EXPECT_NO_THROW(orvi::test::sharedDatabase().connect(name, QStringLiteral("yeni şifre"))->close());

    // Deleting: the account and the row, without a question.
    select(name);
    press("BtnSil");
    EXPECT_FALSE(dm.IBSSORVI().listAccounts().contains(name));
    users.reopen();
    EXPECT_FALSE(users.locate(QStringLiteral("USR_NM"), name));
    EXPECT_TRUE(list()->findItems(name, Qt::MatchExactly).isEmpty());
}

// A password with letters Windows-1254 lacks (the account's real password would become
// "??????") and a name longer than the server takes (its process would abort) are refused in the
// dialog, with their messages, before anything is sent: the dialog stays open, no account and
// no user row exist, and no connection reached the server. The requests of the dialog go
// through a relay that counts the connections.
TEST_F(UserWizardTest, RefusedPasswordsAndNamesCreateNothingAndReachNoServer)
{
    orvi::test::TcpRelay relay;
    // Host and port in one name lead new connections through the relay. Those made in SetUp are
    // older than the relay and do not count.
    dm.session().connection.serverName = QStringLiteral("localhost/%1").arg(relay.port());
    const QString name = uniqueName(QStringLiteral("kiril"));
    // Windows-1254 has all of these letters, so this name is refused for its length and not for
    // its characters.
    const QString tooLong = QString::fromUtf8("ÇĞİÖŞÜÇĞİÖŞÜÇĞİÖ");  // 16 letters, 32 bytes in UTF-8
    auto& users = dm.dataset(u"IBDataSetUsers");
    // Each case has one bad value: the first two pair a usable name with a bad password, the last
    // two a bad name with a usable password.
    struct Case {
        const char* label;
        QString name;
        QString password;
        QString message;
    } const cases[] = {
        {"Cyrillic password", name, QString::fromUtf8("пароль"), orvi::passwordCharactersMessage},
        {"an emoji in the password", name, QString::fromUtf8("gizli\xF0\x9F\x94\x91"), orvi::passwordCharactersMessage},
        {"32-byte name", tooLong, QStringLiteral("gizli"), orvi::accountNameTooLongMessage(tooLong)},
        {"Cyrillic name", QString::fromUtf8("ИВАН"), QStringLiteral("gizli"), orvi::accountNameCharactersMessage},
    };
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAddUser"), [&](QDialog& d) {
            for (const Case& c : cases) {
                SCOPED_TRACE(c.label);
                fill(c.name, c.password, true, QStringLiteral("Ekle"))(d);
                EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
                EXPECT_EQ(relay.acceptedConnections(), 0) << "nothing was sent to the server";
            }
            // The name is given again because the box still holds the Cyrillic one from the last
            // case.
            return fill(name, QStringLiteral("parola"), false, QStringLiteral("Ekle"))(d);
        });
        // One message per refused attempt, in the order of the cases; the fifth attempt, with the
        // usable password, has none.
        for (const Case& c : cases)
            dialogs.message(dikkat, c.message);
        press("BtnEkle");
        EXPECT_TRUE(dialogs.finished());
    }
    // The usable password at last: the account through the relay, with exactly that password.
    EXPECT_GT(relay.acceptedConnections(), 0);
    EXPECT_NO_THROW(orvi::test::sharedDatabase().connect(name, QStringLiteral("parola"))->close());
    // Six question marks, one for each letter of the refused "пароль"; the account was created by
    // the last attempt, with "parola".
    EXPECT_THROW(orvi::test::sharedDatabase().connect(name, QStringLiteral("??????")), fb::EIBInterBaseError);
    const QStringList accounts = dm.IBSSORVI().listAccounts();
    EXPECT_FALSE(accounts.contains(tooLong));
    // Four marks, as "ИВАН" would become.
    EXPECT_FALSE(accounts.contains(QStringLiteral("????")));
    users.reopen();
    users.fetchAll();
    EXPECT_EQ(users.recordCount(), 1);
    EXPECT_TRUE(users.locate(QStringLiteral("USR_NM"), name));
}

// Only the refused password: nothing at all is created, on the server or in the table.
TEST_F(UserWizardTest, ACyrillicPasswordCreatesNeitherAccountNorRow)
{
    const QString name = uniqueName(QStringLiteral("parol"));
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAddUser"), [&](QDialog& d) {
            fill(name, QString::fromUtf8("пароль"), false, QStringLiteral("Ekle"))(d);
            // A refusal empties the password box, so the password has to be typed anew.
            EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("EditSifre"))->text().isEmpty());
            d.reject();  // the person gives up
            return d.result();
        });
        dialogs.message(dikkat, orvi::passwordCharactersMessage);
        press("BtnEkle");
    }
    EXPECT_FALSE(dm.IBSSORVI().listAccounts().contains(name));
    EXPECT_THROW(orvi::test::sharedDatabase().connect(name, QStringLiteral("??????")), fb::EIBInterBaseError);
    auto& users = dm.dataset(u"IBDataSetUsers");
    users.reopen();
    users.fetchAll();
    // SYSDBA is in the wizard's list but has no row in this table, so zero means that nothing was
    // added.
    EXPECT_EQ(users.recordCount(), 0);
}

TEST_F(UserWizardTest, SysdbaIsProtectedAndASelectionIsNeeded)
{
    {
        // Scripted in the order of the presses below: delete first, then change.
        ScriptedDialogs dialogs;
        dialogs.message(dikkat, QStringLiteral("Soldaki listeden sileceğiniz kullanıcıyı seçiniz!..."))
            .message(dikkat, QStringLiteral("Soldaki listeden değiştireceğiniz kullanıcıyı seçiniz!..."));
        list()->clearSelection();
        press("BtnSil");
        press("BtnDegistir");
    }
    select(QStringLiteral("SYSDBA"));
    {
        ScriptedDialogs dialogs;
        dialogs.message(dikkat, QStringLiteral("SYSDBA Kullanıcısını Silemezsiniz!..."));
        press("BtnSil");
    }
    select(QStringLiteral("SYSDBA"));
    {
        ScriptedDialogs dialogs;  // changing SYSDBA opens nothing
        press("BtnDegistir");
        EXPECT_TRUE(dialogs.log().isEmpty());
    }
    EXPECT_TRUE(dm.IBSSORVI().listAccounts().contains(QStringLiteral("SYSDBA")));
}

TEST_F(UserWizardTest, UsersPageOnlyInAdministratorMode)
{
    wizard->showFromWelcomePage();
    // Switched off after the wizard was built and shown, so the mode has to be read when the
    // welcome page is left.
    dm.session().administratorMode = false;
    wizard->wizard().next();
    EXPECT_EQ(wizard->wizard().activePage()->objectName(), QStringLiteral("JvWizardWelcomePageSon"));
}

// Types text key by key, as a keyboard would (Turkish letters included).
void type(QWidget* widget, const QString& text)
{
    // The letter travels as the event's text, as the key code says nothing about it. One QChar is
    // enough for a Turkish letter.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

TEST(UserNameEdit, TypedTurkishLettersBecomeUpperCaseAscii)
{
    orvi::admin::UserNameEdit edit;
    edit.show();
    type(&edit, QString::fromUtf8("çağrı"));
    EXPECT_EQ(edit.text(), QStringLiteral("CAGRI"));
    edit.clear();
    // The hyphen, the underscore and the digit pass unchanged; only the letters are converted, ş
    // to S for example.
    type(&edit, QString::fromUtf8("Öz-şen_1"));
    EXPECT_EQ(edit.text(), QStringLiteral("OZ-SEN_1"));
    edit.clear();
    edit.insert(QString::fromUtf8("çağrı"));  // pasted text stays as it is
    EXPECT_EQ(edit.text(), QString::fromUtf8("çağrı"));
}

} // namespace
