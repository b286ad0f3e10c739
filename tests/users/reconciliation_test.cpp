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

class Reconciliation : public orvi::test::UsersFixture {
protected:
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

TEST_F(Reconciliation, AnsweredYesBothSidesAreCompletedAndTheUsersCanLogIn)
{
    const QString onlyOnServer = uniqueName(QStringLiteral("server"));
    const QString onlyInTable = uniqueName(QStringLiteral("table"));
    dm.IBSSORVI().addAccount(onlyOnServer, QStringLiteral("own"));
    addTableUser(onlyInTable, QStringLiteral("ignored"), 1);
    {
        ScriptedDialogs dialogs;
        dialogs.message(dikkat, question(QStringLiteral("Veritabanınıza"), serverAccountsButSysdba()), MessageAnswer::Yes)
            .message(dikkat, question(QStringLiteral("Firebird sunucusuna"), {onlyInTable}), MessageAnswer::Yes);
        access.CheckAndCorrectUserDiscrepancies();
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

} // namespace
