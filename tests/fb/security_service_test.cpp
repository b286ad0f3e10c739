#include "common/account_rules.h"
#include "fb/connection.h"
#include "fb/errors.h"
#include "fb/execution_log.h"
#include "fb/security_service.h"
#include "fb/statement.h"
#include "tests/support/qt_printing.h"
#include "tests/support/tcp_relay.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace {

using orvi::test::sharedDatabase;

std::pair<QString, QString> whoAmI(fb::Connection& c)
{
    fb::Statement s(c, QStringLiteral("select current_user, current_role from rdb$database"));
    s.execute();
    s.next();
    return {s.value(0).toString(), s.value(1).toString()};
}

fb::SecurityService serviceAs(const QString& user, const QString& password)
{
    fb::SecurityService service;
    service.setDatabaseName(sharedDatabase().connectionString());
    service.setCredentials({.user = user, .password = password});
    return service;
}

class SecurityServiceTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Leave no account behind on the shared server, whatever the test did.
        for (const QString& name : admin.listAccounts())
            if (name.startsWith(prefix()))
                admin.deleteAccount(name);
    }

    static QString prefix() { return QStringLiteral("ORVI_T%1_").arg(getpid()); }

    fb::SecurityService admin = serviceAs(QStringLiteral("SYSDBA"), orvi::test::sysdbaPassword());
};

TEST_F(SecurityServiceTest, AddListChangeAndDelete)
{
    const QString name = prefix() + QStringLiteral("ayse");
    admin.addAccount(name, QStringLiteral("ilk şifre"), QStringLiteral("KULLANICI"));

    const QStringList accounts = admin.listAccounts();
    EXPECT_TRUE(accounts.contains(name.toUpper())) << accounts.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(admin.rolesOf(name), QStringList{QStringLiteral("KULLANICI")});

    auto user = sharedDatabase().connect(name, QStringLiteral("ilk şifre"), QStringLiteral("KULLANICI"));
    EXPECT_EQ(whoAmI(*user), std::make_pair(name.toUpper(), QStringLiteral("KULLANICI")));
    user->close();

    admin.changeAccount(name, QStringLiteral("yeni"), QStringLiteral("YONETICI"));
    EXPECT_EQ(admin.rolesOf(name), QStringList{QStringLiteral("YONETICI")});
    EXPECT_THROW(sharedDatabase().connect(name, QStringLiteral("ilk şifre")), fb::EIBInterBaseError);
    user = sharedDatabase().connect(name, QStringLiteral("yeni"), QStringLiteral("YONETICI"));
    EXPECT_EQ(whoAmI(*user).second, QStringLiteral("YONETICI"));
    user->close();

    // An empty password keeps the old one; an empty role removes every role.
    admin.changeAccount(name, QString(), QString());
    EXPECT_TRUE(admin.rolesOf(name).isEmpty());
    user = sharedDatabase().connect(name, QStringLiteral("yeni"), QStringLiteral("YONETICI"));
    EXPECT_EQ(whoAmI(*user).second, QStringLiteral("NONE"));  // a role not granted is not taken
    user->close();

    admin.deleteAccount(name);
    EXPECT_FALSE(admin.listAccounts().contains(name.toUpper()));
    EXPECT_THROW(sharedDatabase().connect(name, QStringLiteral("yeni")), fb::EIBInterBaseError);
}

TEST_F(SecurityServiceTest, QuotesInNamesAndPasswordsCannotChangeTheStatement)
{
    struct Case {
        QString name;
        QString password;
    };
    const Case cases[] = {
        {prefix() + QStringLiteral("O'NEIL"), QStringLiteral("it's")},
        {prefix() + QStringLiteral("Q\"T"), QStringLiteral("a\" b ' c")},
        {prefix() + QStringLiteral("X\" PASSWORD 'p"), QStringLiteral("'; drop user SYSDBA; --")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        admin.addAccount(c.name, c.password);
        EXPECT_TRUE(admin.listAccounts().contains(c.name.toUpper()));
        auto user = sharedDatabase().connect(c.name, c.password);
        EXPECT_EQ(whoAmI(*user).first, c.name.toUpper());
        user->close();
        admin.deleteAccount(c.name);
        EXPECT_FALSE(admin.listAccounts().contains(c.name.toUpper()));
    }
    EXPECT_TRUE(admin.listAccounts().contains(QStringLiteral("SYSDBA")));
}

TEST_F(SecurityServiceTest, ServerRefusalsArriveAsServerErrors)
{
    const QString name = prefix() + QStringLiteral("DUP");
    admin.addAccount(name, QStringLiteral("x"));
    EXPECT_THROW(admin.addAccount(name, QStringLiteral("x")), fb::EIBInterBaseError);
    EXPECT_THROW(admin.addAccount(prefix() + QStringLiteral("EMPTY"), QString()),
                 fb::EIBInterBaseError);
    EXPECT_THROW(admin.deleteAccount(prefix() + QStringLiteral("NOBODY")),
                 fb::EIBInterBaseError);
    // A request that fails halfway changes nothing: the new password is not kept when the role
    // cannot be granted.
    EXPECT_THROW(admin.changeAccount(name, QStringLiteral("new"), QStringLiteral("NO_SUCH_ROLE")),
                 fb::EIBInterBaseError);
    EXPECT_NO_THROW(sharedDatabase().connect(name, QStringLiteral("x"))->close());
}

TEST_F(SecurityServiceTest, OrdinaryAccountsSeeOnlyThemselves)
{
    const QString name = prefix() + QStringLiteral("PLAIN");
    admin.addAccount(name, QStringLiteral("pw"), QStringLiteral("KULLANICI"));
    const fb::SecurityService user = serviceAs(name, QStringLiteral("pw"));
    EXPECT_EQ(user.listAccounts(), QStringList{name.toUpper()});
    EXPECT_THROW(user.addAccount(prefix() + QStringLiteral("OTHER"), QStringLiteral("pw")),
                 fb::EIBInterBaseError);
}

// The last line: names the server cannot take (longer than 31 bytes in UTF-8 — its process would
// abort —, or with characters the Windows-1254 statement turns into "?") and passwords with such
// characters are refused before anything is sent. The service talks through a relay that counts
// the connections: none is made for a refused request.
TEST_F(SecurityServiceTest, NamesAndPasswordsTheServerCannotKeepAreNeverSent)
{
    orvi::test::TcpRelay relay;
    fb::SecurityService service;
    service.setDatabaseName(relay.connectionString(sharedDatabase().path()));
    service.setCredentials(fb::serverAdministrator(orvi::test::sysdbaPassword()));
    const QString name = prefix() + QStringLiteral("KURAL");
    const QString tooLong = QString(32, QLatin1Char('A'));
    const QString cyrillic = QString::fromUtf8("пароль");

    EXPECT_THROW(service.addAccount(tooLong, QStringLiteral("pw")), fb::EIBClientError);
    EXPECT_THROW(service.addAccount(QString::fromUtf8("ÇĞİÖŞÜÇĞİÖŞÜÇĞİÖ"), QStringLiteral("pw")), fb::EIBClientError);
    EXPECT_THROW(service.addAccount(QString::fromUtf8("ИВАН"), QStringLiteral("pw")), fb::EIBClientError);
    EXPECT_THROW(service.addAccount(name, cyrillic, QStringLiteral("KULLANICI")), fb::EIBClientError);
    EXPECT_THROW(service.changeAccount(name, cyrillic), fb::EIBClientError);
    EXPECT_THROW(service.deleteAccount(tooLong), fb::EIBClientError);
    try {
        service.addAccount(name, cyrillic);
    } catch (const fb::EIBClientError& e) {
        EXPECT_EQ(e.message(), orvi::passwordCharactersMessage);
    }
    EXPECT_EQ(relay.acceptedConnections(), 0);
    EXPECT_FALSE(admin.listAccounts().contains(name));

    // The same service with names and passwords the server keeps as they are.
    const QString longest = prefix() + QString(31 - int(prefix().size()), QLatin1Char('U'));
    service.addAccount(longest, QString::fromUtf8("şifre ?"));
    EXPECT_GT(relay.acceptedConnections(), 0);
    EXPECT_NO_THROW(sharedDatabase().connect(longest, QString::fromUtf8("şifre ?"))->close());
}

} // namespace

// The list read on a connection open already: on one open as the same administrator to the same
// database, in its transaction and without a login; on any other, on a connection of its own
// (an ordinary account would see only itself).
TEST_F(SecurityServiceTest, AccountsAreListedOnAnOpenAdministratorConnectionWithoutALogin)
{
    const QString name = prefix() + QStringLiteral("liste");
    admin.addAccount(name, QStringLiteral("şifre"));
    const QStringList expected = admin.listAccounts();
    auto administrator = sharedDatabase().connectAsSysdba();
    auto user = sharedDatabase().connect(name, QStringLiteral("şifre"));
    auto closed = sharedDatabase().connectAsSysdba();
    closed->close();

    struct Case {
        const char* name;
        fb::Connection& on;
        int logins;
    } const cases[] = {{"administrator", *administrator, 0}, {"ordinary account", *user, 1}, {"closed", *closed, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = fb::attachmentsMade();
        EXPECT_EQ(admin.listAccounts(c.on), expected);
        EXPECT_EQ(fb::attachmentsMade() - before, c.logins);
    }
    user->close();
    administrator->close();
}

// A list read ahead on another connection is taken by the next listing on an open connection
// instead of asking the server, once, and only when it is ready, fresh and read on this database
// as this administrator; in every other case the server is asked as always.
TEST_F(SecurityServiceTest, AListReadAheadIsTakenOnlyWhenReadyFreshAndForTheSameAccount)
{
    auto administrator = sharedDatabase().connectAsSysdba();
    const QString accountList = QStringLiteral("select sec$user_name from sec$users");
    const QStringList actual = admin.listAccounts(*administrator);
    const QStringList readAhead{QStringLiteral("OKUNMUŞ")};
    const auto now = std::chrono::steady_clock::now();
    const fb::AccountsRead fresh{sharedDatabase().connectionString(), administrator->credentials(), readAhead, now};

    const auto ready = [](fb::AccountsRead read) {
        std::promise<fb::AccountsRead> p;
        p.set_value(std::move(read));
        return p.get_future().share();
    };
    std::promise<fb::AccountsRead> neverRead;
    std::promise<fb::AccountsRead> failed;
    failed.set_exception(std::make_exception_ptr(fb::EIBClientError(QStringLiteral("okunamadı"))));
    fb::AccountsRead old = fresh;
    old.at = now - fb::accountsReadFreshFor - std::chrono::milliseconds(100);
    fb::AccountsRead otherDatabase = fresh;
    otherDatabase.databaseName = QStringLiteral("127.0.0.1:") + sharedDatabase().path();
    fb::AccountsRead otherAccount = fresh;
    otherAccount.credentials.password = QStringLiteral("başka");

    struct Case {
        const char* name;
        std::shared_future<fb::AccountsRead> offered;
        bool taken;
    } const cases[] = {
        {"fresh", ready(fresh), true},
        {"too old", ready(old), false},
        {"other database", ready(otherDatabase), false},
        {"other account", ready(otherAccount), false},
        {"not read yet", neverRead.get_future().share(), false},
        {"read failed", failed.get_future().share(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        admin.offerAccountsRead(c.offered);
        {
            fb::ExecutionLog log;
            EXPECT_EQ(admin.listAccounts(*administrator), c.taken ? readAhead : actual);
            EXPECT_EQ(log.timesExecuted(accountList), c.taken ? 0 : 1);
        }
        fb::ExecutionLog again;
        EXPECT_EQ(admin.listAccounts(*administrator), actual) << "the list read ahead was taken twice";
        EXPECT_EQ(again.timesExecuted(accountList), 1);
    }
    administrator->close();
}
