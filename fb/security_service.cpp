/*
 * Manages server accounts and their roles by SQL statements. Reads and changes go through
 * request(), which opens a connection for one piece of work, commits it by closing and rolls back
 * on an error. Listing the accounts can avoid that login: it first tries a list read ahead, then a
 * connection the caller has open already, and only then a request of its own.
 */
#include "fb/security_service.h"

#include "fb/connection.h"
#include "fb/errors.h"
#include "fb/statement.h"

#include "common/account_rules.h"

#include <utility>

namespace fb {
namespace {

QString accountName(const QString& name)
{
    // A quoted identifier keeps its case on the server, so the name is put in upper case before it
    // is quoted.
    return quoteIdentifier(name.toUpper());
}

QStringList rolesOfAccount(Connection& c, const QString& name)
{
    // A role membership is a privilege of kind M on an object of type 13 (role) held by a user (8).
    Statement s(c, QStringLiteral(
        "select trim(rdb$relation_name) from rdb$user_privileges "
        "where rdb$user = :NAME and rdb$privilege = 'M' and rdb$object_type = 13 and rdb$user_type = 8"));
    // The name is bound as a value here and needs no quoting, but it must have the upper case in
    // which accountName() writes it.
    s.setParam(QStringLiteral("NAME"), name.toUpper());
    s.execute();
    QStringList roles;
    while (s.next())
        roles << s.value(0).toString();
    return roles;
}

void grantRole(Connection& c, const QString& name, const QString& role)
{
    if (!role.isEmpty())
        executeSql(c, QStringLiteral("grant %1 to %2").arg(quoteIdentifier(role.toUpper()), accountName(name)));
}

// The last line before an account statement: a name or a password the server would not keep as
// given (too long, or with characters the Windows-1254 statement turns into "?") is never sent.
void checkAccount(const QString& name, const QString& password = QString())
{
    if (const auto refusal = orvi::accountNameRefusal(name))
        throw EIBClientError(*refusal);
    if (const auto refusal = orvi::passwordRefusal(password))
        throw EIBClientError(*refusal);
}

QStringList accountNames(Connection& c)
{
    Statement s(c, QStringLiteral("select sec$user_name from sec$users"));
    s.execute();
    QStringList names;
    // The server may pad the name with blanks, which would spoil comparisons.
    while (s.next())
        names << s.value(0).toString().trimmed();
    return names;
}

void revokeAllRoles(Connection& c, const QString& name)
{
    // The roles are read to the end before the first revoke runs. Their names come from the system
    // table and are quoted exactly as stored, without the change to upper case that grantRole()
    // makes.
    for (const QString& role : rolesOfAccount(c, name))
        executeSql(c, QStringLiteral("revoke %1 from %2").arg(quoteIdentifier(role), accountName(name)));
}

} // namespace

// The return type is deduced from the body, so this definition has to stand above the methods that
// use it.
template <typename F>
auto SecurityService::request(F&& work) const
{
    Connection c;
    c.setDatabaseName(databaseName_);
    c.setCredentials(credentials_);
    c.open();
    try {
        // A piece of work that returns nothing has no result to hold across the close; otherwise
        // the result is returned only after the commit has succeeded.
        if constexpr (std::is_void_v<decltype(work(c))>) {
            work(c);
            c.close();  // commits
        } else {
            auto result = work(c);
            c.close();
            return result;
        }
    } catch (const Error&) {
        try {
            c.transaction().rollback();
        } catch (const Error&) {
            // The request's own error goes on; a rollback that fails as well has nothing to add
            // (the server rolls back when the connection goes, just below).
        }
        throw;
    }
}

QStringList SecurityService::listAccounts() const { return request(accountNames); }

AccountsRead SecurityService::readAccounts(Connection& c)
{
    return {c.databaseName(), c.credentials(), accountNames(c), std::chrono::steady_clock::now()};
}

std::optional<QStringList> SecurityService::takeAccountsRead() const
{
    // The offer is taken out before it is examined, so one that is late, stale or failed is
    // dropped and not tried again.
    const std::shared_future<AccountsRead> offered = std::exchange(offered_, {});
    // A zero wait only asks for the state, so the caller is not held up by a read that is still
    // running.
    if (!offered.valid() || offered.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return std::nullopt;
    try {
        // Rethrows here whatever ended the read ahead, and the handler below turns it into "no
        // list".
        const AccountsRead& read = offered.get();
        // A list read 0.8 s ago is taken, one read 1.5 s ago is not.
        if (read.databaseName != databaseName_ || read.credentials != credentials_ ||
            std::chrono::steady_clock::now() - read.at > accountsReadFreshFor)
            return std::nullopt;
        return read.names;
    } catch (const std::exception&) {  // the read ahead failed
        return std::nullopt;
    }
}

QStringList SecurityService::listAccounts(Connection& openAlready) const
{
    if (std::optional<QStringList> read = takeAccountsRead())
        return *std::move(read);
    // Roles belong to no part of this list, but the login does: another administrator or database
    // could see other accounts.
    if (openAlready.isConnected() && !openAlready.isLost() && openAlready.databaseName() == databaseName_ &&
        openAlready.credentials() == credentials_)
        return accountNames(openAlready);
    return listAccounts();
}

QStringList SecurityService::rolesOf(const QString& name) const
{
    return request([&](Connection& c) { return rolesOfAccount(c, name); });
}

void SecurityService::addAccount(const QString& name, const QString& password, const QString& role) const
{
    checkAccount(name, password);
    request([&](Connection& c) {
        executeSql(c, QStringLiteral("create user %1 password %2").arg(accountName(name), quoteLiteral(password)));
        grantRole(c, name, role);
    });
}

void SecurityService::changeAccount(const QString& name, const QString& password, const QString& role) const
{
    checkAccount(name, password);
    request([&](Connection& c) {
        if (!password.isEmpty())
            executeSql(c, QStringLiteral("alter user %1 password %2").arg(accountName(name), quoteLiteral(password)));
        // Revoking comes before granting, so that a role the account had already and is to keep is
        // granted again. In the other order it would be lost.
        revokeAllRoles(c, name);
        grantRole(c, name, role);
    });
}

void SecurityService::deleteAccount(const QString& name) const
{
    checkAccount(name);
    request([&](Connection& c) {
        // Role memberships are rows of this database that hold the account by name, so any left
        // behind would pass to a later account of the same name.
        revokeAllRoles(c, name);
        executeSql(c, QStringLiteral("drop user %1").arg(accountName(name)));
    });
}

} // namespace fb
