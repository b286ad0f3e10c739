#include "common/account_rules.h"
#include "fb/errors.h"
#include "tests/users/users_fixture.h"

namespace {

using orvi::MessageAnswer;
using orvi::admin::UserAccess;
using orvi::test::dikkat;
using orvi::test::ScriptedDialogs;

QStringList list(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QString::fromLatin1(n);
    return out;
}

TEST(Discrepancies, ListsBothSidesInOrderIgnoringCaseAndSysdba)
{
    struct Case {
        const char* label;
        QStringList server;
        QStringList table;
        QStringList missingInTable;
        QStringList missingOnServer;
    };
    const Case cases[] = {
        {"only SYSDBA on the server: nothing compared", list({"SYSDBA"}), list({"AYSE", "MEHMET"}), {}, {}},
        {"both sides", list({"SYSDBA", "ZEYNEP", "ALI", "CAN"}), list({"can", "MEHMET", "Ayse"}),
         list({"ZEYNEP", "ALI"}), list({"MEHMET", "Ayse"})},
        {"a lower-case sysdba is an account like any other", list({"SYSDBA", "sysdba"}), list({}),
         list({"sysdba"}), {}},
        {"all matched", list({"SYSDBA", "ALI"}), list({"ali"}), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto [inTable, onServer] = UserAccess::discrepancies(c.server, c.table);
        EXPECT_EQ(inTable, c.missingInTable);
        EXPECT_EQ(onServer, c.missingOnServer);
    }
}

const QString becomeAdministratorFirst =
    QStringLiteral("Bu işlemi yapmak için yönetici olmalısınız!...\r\nLütfen yönetici şifresini giriniz!...");
const QString wrongAdministratorPassword =
    QStringLiteral("(Yöneticinin daha önce uygulama için tanımlamış olduğu\r\nuygulama şifresini doğru "
                   "girmediniz!...\r\n\r\nLütfen uygulama şifresini doğru giriniz!...");
const QString administratorPassword = QStringLiteral("yönetici");

class Reconciliation : public orvi::test::UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        // The start-up has read the administrator password's digest; administrator mode is off.
        settings.setValue(QStringLiteral("AdminPwdforApp"), orvi::TextSHA1Hex(administratorPassword));
        dm.session().storedAdminDigest = orvi::TextSHA1Hex(administratorPassword);
    }

    QString question(const QString& where, const QStringList& names)
    {
        QString listed;
        for (const QString& n : names)
            listed += n + QStringLiteral("\r\n");
        return QStringLiteral("%1 aşağıdaki %2 adet kullanıcının eklenmesi gerekiyor:\r\n%3Bu kullanıcıları veri "
                              "tabanına eklemek ister misiniz?\r\n(Sonra yönetici olup hem veri tabanından hem de "
                              "firebird sunucusundan bunları silebilirsiniz!)\r\n\r\n(VARSAYILAN ŞİFRE 7093'TÜR")
            .arg(where)
            .arg(names.size())
            .arg(listed);
    }

    // Every account of the server except SYSDBA, as the first question lists them.
    QStringList serverAccountsButSysdba()
    {
        QStringList names = dm.IBSSORVI().listAccounts();
        names.removeAll(QStringLiteral("SYSDBA"));
        return names;
    }
};

// Answered Yes: the administrator password is asked first (once: administrator mode then stays
// on for the second question), then both sides are completed.
TEST_F(Reconciliation, AnsweredYesBothSidesAreCompletedAndTheUsersCanLogIn)
{
    const QString onlyOnServer = uniqueName(QStringLiteral("server"));
    const QString onlyInTable = uniqueName(QStringLiteral("table"));
    dm.IBSSORVI().addAccount(onlyOnServer, QStringLiteral("own"));
    addTableUser(onlyInTable, QStringLiteral("ignored"), 1);
    {
        ScriptedDialogs dialogs;
        dialogs.message(dikkat, question(QStringLiteral("Veritabanınıza"), serverAccountsButSysdba()), MessageAnswer::Yes)
            .message(dikkat, becomeAdministratorFirst)
            .dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(administratorPassword))
            .message(dikkat, question(QStringLiteral("Firebird sunucusuna"), {onlyInTable}), MessageAnswer::Yes);
        access.CheckAndCorrectUserDiscrepancies();
        EXPECT_TRUE(dialogs.finished());
    }
    auto& users = dm.dataset(u"IBDataSetUsers");
    ASSERT_TRUE(users.locate(QStringLiteral("USR_NM"), onlyOnServer));
    EXPECT_EQ(users.value(QStringLiteral("USR_ADMIN")).toInt(), 0);
    EXPECT_EQ(users.value(QStringLiteral("USR_PW")).toString(), orvi::TextSHA1Hex(QStringLiteral("7093")));
    EXPECT_TRUE(dm.IBSSORVI().listAccounts().contains(onlyInTable));

    // The created account logs in with the initial password and the role of its table row.
    auto c = orvi::test::sharedDatabase().connect(onlyInTable, QStringLiteral("7093"), QStringLiteral("YONETICI"));
    fb::Statement role(*c, QStringLiteral("select current_role from rdb$database"));
    role.execute();
    role.next();
    EXPECT_EQ(role.value(0).toString(), QStringLiteral("YONETICI"));
    // The server-only account can read the business tables as an ordinary user.
    auto plain = orvi::test::sharedDatabase().connect(onlyOnServer, QStringLiteral("own"), QStringLiteral("KULLANICI"));
    EXPECT_NO_THROW(fb::executeSql(*plain, QStringLiteral("select count(*) from \"TBL_CLIENTS\"")));
}

TEST_F(Reconciliation, AnsweredNoNothingChanges)
{
    const QString onlyOnServer = uniqueName(QStringLiteral("server"));
    const QString onlyInTable = uniqueName(QStringLiteral("table"));
    dm.IBSSORVI().addAccount(onlyOnServer, QStringLiteral("own"));
    addTableUser(onlyInTable, QStringLiteral("ignored"), 0);
    {
        ScriptedDialogs dialogs;
        dialogs.message(dikkat, question(QStringLiteral("Veritabanınıza"), serverAccountsButSysdba()), MessageAnswer::No)
            .message(dikkat, question(QStringLiteral("Firebird sunucusuna"), {onlyInTable}), MessageAnswer::No);
        access.CheckAndCorrectUserDiscrepancies();
    }
    EXPECT_FALSE(dm.dataset(u"IBDataSetUsers").locate(QStringLiteral("USR_NM"), onlyOnServer));
    EXPECT_FALSE(dm.IBSSORVI().listAccounts().contains(onlyInTable));
    EXPECT_THROW(orvi::test::sharedDatabase().connect(onlyInTable, QStringLiteral("7093")), fb::EIBInterBaseError);
}

// The accounts are read on the main connection, open as the server administrator at this point
// of the start-up: no login of their own, and an account made after that connection was opened
// is listed too.
TEST_F(Reconciliation, AccountsAreReadOnTheOpenMainConnectionWithoutALogin)
{
    // As the start-up leaves it: open as the administrator under the name the settings give.
    fb::Connection& main = dm.IBDBORVI();
    main.close();
    main.setDatabaseName(dm.session().connection.connectionString());
    main.open();
    const QString onlyOnServer = uniqueName(QStringLiteral("server"));
    dm.IBSSORVI().addAccount(onlyOnServer, QStringLiteral("own"));
    const QStringList expected = serverAccountsButSysdba();
    ASSERT_TRUE(expected.contains(onlyOnServer));
    ScriptedDialogs dialogs;
    dialogs.message(dikkat, question(QStringLiteral("Veritabanınıza"), expected), MessageAnswer::No);
    const int logins = fb::attachmentsMade();

    access.CheckAndCorrectUserDiscrepancies();

    EXPECT_EQ(fb::attachmentsMade(), logins);
    EXPECT_TRUE(dialogs.finished());
}

TEST_F(Reconciliation, NamesDifferingOnlyInCaseMatch)
{
    const QString name = uniqueName(QStringLiteral("case"));
    dm.IBSSORVI().addAccount(name, QStringLiteral("pw"));
    addTableUser(name.toLower(), QStringLiteral("pw"), 0);
    QStringList others = serverAccountsButSysdba();
    others.removeAll(name);
    ScriptedDialogs dialogs;
    if (!others.isEmpty())  // accounts of other databases on this server are listed as well
        dialogs.message(dikkat, question(QStringLiteral("Veritabanınıza"), others), MessageAnswer::No);
    access.CheckAndCorrectUserDiscrepancies();
    for (const QString& line : dialogs.log())
        EXPECT_FALSE(line.contains(name, Qt::CaseInsensitive)) << line.toStdString();
}

// Whoever starts the program may answer Yes; without the administrator password nothing is
// created and no role granted (a user row of an administrator would otherwise give its account
// YONETICI, with a password everyone knows).
TEST_F(Reconciliation, WithoutTheAdministratorPasswordNothingIsCreatedOrGranted)
{
    const QString onlyOnServer = uniqueName(QStringLiteral("server"));
    const QString onlyInTable = uniqueName(QStringLiteral("table"));
    dm.IBSSORVI().addAccount(onlyOnServer, QStringLiteral("own"));
    addTableUser(onlyInTable, QStringLiteral("ignored"), 1);
    {
        ScriptedDialogs dialogs;
        dialogs.message(dikkat, question(QStringLiteral("Veritabanınıza"), serverAccountsButSysdba()), MessageAnswer::Yes)
            .message(dikkat, becomeAdministratorFirst)
            .dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QStringLiteral("tahmin")))
            .message(dikkat, wrongAdministratorPassword)
            .message(dikkat, question(QStringLiteral("Firebird sunucusuna"), {onlyInTable}), MessageAnswer::Yes)
            .message(dikkat, becomeAdministratorFirst)
            .dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QString(), "BtnIptal"))
            .message(dikkat, wrongAdministratorPassword);
        access.CheckAndCorrectUserDiscrepancies();
        EXPECT_TRUE(dialogs.finished());
    }
    EXPECT_FALSE(dm.session().administratorMode);
    auto& users = dm.dataset(u"IBDataSetUsers");
    users.reopen();
    EXPECT_FALSE(users.locate(QStringLiteral("USR_NM"), onlyOnServer));
    EXPECT_TRUE(dm.IBSSORVI().rolesOf(onlyOnServer).isEmpty());
    EXPECT_FALSE(dm.IBSSORVI().listAccounts().contains(onlyInTable));
    EXPECT_THROW(orvi::test::sharedDatabase().connect(onlyInTable, QStringLiteral("7093"), QStringLiteral("YONETICI")),
                 fb::EIBInterBaseError);
}

// An initial password the server would not keep as written (InitialUserPassword with Cyrillic
// letters would become question marks) creates nothing; the administrator is not even asked.
// A table user whose name the server cannot take is told and left out; the others are made.
TEST_F(Reconciliation, UnusableInitialPasswordOrNameIsRefusedWithItsMessage)
{
    const QString onlyInTable = uniqueName(QStringLiteral("table"));
    const QString tooLong = QString::fromUtf8("ÇĞİÖŞÜÇĞİÖŞÜÇĞİÖ");  // 16 letters, 32 bytes in UTF-8
    addTableUser(onlyInTable, QStringLiteral("ignored"), 0);
    addTableUser(tooLong, QStringLiteral("ignored"), 0);
    // An account of the server's besides SYSDBA's: a server holding SYSDBA alone is a first
    // installation, which the reconciliation leaves to the user wizard.
    dm.IBSSORVI().addAccount(uniqueName(QStringLiteral("server")), QStringLiteral("own"));
    dm.session().administratorMode = true;
    const QStringList otherAccounts = serverAccountsButSysdba();
    QStringList tableUsers;  // in the table's order, as the question lists them
    auto& users = dm.dataset(u"IBDataSetUsers");
    users.fetchAll();
    for (int row = 0; row < users.fetchedCount(); ++row)
        tableUsers << users.value(row, users.fieldIndex(QStringLiteral("USR_NM"))).toString();
    ASSERT_EQ(tableUsers.size(), 2);
    const auto withPassword = [](QString question, const QString& password) {
        return question.replace(QStringLiteral("7093'TÜR"), password + QStringLiteral("'TÜR"));
    };
    const QString cyrillic = QString::fromUtf8("пароль");
    settings.setValue(QStringLiteral("InitialUserPassword"), cyrillic);
    {
        ScriptedDialogs dialogs;
        if (!otherAccounts.isEmpty())  // accounts of other databases on this server
            dialogs.message(dikkat, withPassword(question(QStringLiteral("Veritabanınıza"), otherAccounts), cyrillic),
                            MessageAnswer::No);
        dialogs.message(dikkat, withPassword(question(QStringLiteral("Firebird sunucusuna"), tableUsers), cyrillic),
                        MessageAnswer::Yes)
            .message(dikkat, QStringLiteral("Ayar dosyasındaki ilk kullanıcı şifresi (InitialUserPassword) kullanılamaz; "
                                            "kullanıcılar eklenmedi.\r\n") +
                                 orvi::passwordCharactersMessage);
        access.CheckAndCorrectUserDiscrepancies();
        EXPECT_TRUE(dialogs.finished());
    }
    EXPECT_FALSE(dm.IBSSORVI().listAccounts().contains(onlyInTable));

    settings.setValue(QStringLiteral("InitialUserPassword"), QStringLiteral("7093"));
    {
        ScriptedDialogs dialogs;
        if (!otherAccounts.isEmpty())
            dialogs.message(dikkat, question(QStringLiteral("Veritabanınıza"), otherAccounts), MessageAnswer::No);
        dialogs.message(dikkat, question(QStringLiteral("Firebird sunucusuna"), tableUsers), MessageAnswer::Yes)
            .message(dikkat, orvi::accountNameTooLongMessage(tooLong));
        access.CheckAndCorrectUserDiscrepancies();
        EXPECT_TRUE(dialogs.finished());
    }
    EXPECT_TRUE(dm.IBSSORVI().listAccounts().contains(onlyInTable));
    EXPECT_NO_THROW(orvi::test::sharedDatabase().connect(onlyInTable, QStringLiteral("7093"))->close());
}

} // namespace
