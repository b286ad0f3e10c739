#pragma once

#include "fb/credentials.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <future>
#include <optional>

namespace fb {

class Connection;

// The accounts as one connection read them at one moment (SecurityService::readAccounts).
struct AccountsRead {
    QString databaseName;
    Credentials credentials;
    QStringList names;
    std::chrono::steady_clock::time_point at;
};

// How old a list read ahead may be when listAccounts takes it: lists read within a second of
// each other count as read together (a start-up that asked the user anything meanwhile reads
// again).
inline constexpr std::chrono::seconds accountsReadFreshFor{1};

// Accounts of the database server, reached as the server administrator. Every request runs on a
// connection of its own and in a transaction of its own, committed when the request succeeded
// and rolled back when any part of it failed, so a request never half happens and never mixes
// with the work of the program's other connections.
//
// Account names and passwords cannot be bound as parameters in these statements; they are
// quoted instead (quoteIdentifier / quoteLiteral), so no input can change what a statement does.
// Names are kept in upper case, the form in which the server looks up the user name of a login,
// so an account made here can always log in under the name it was given. Roles are roles of the
// database named by databaseName. A name or a password that the server would not keep as given
// (common/account_rules.h) is refused with EIBClientError before anything is sent.
class SecurityService {
public:
    // The database the requests connect to (connection string) and the administrator who logs
    // in for them.
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    const QString& databaseName() const { return databaseName_; }
    void setCredentials(const Credentials& administrator) { credentials_ = administrator; }

    // Names of all accounts, in the order the server lists them.
    QStringList listAccounts() const;
    // The same, read on `openAlready` in its transaction when that connection is open to this
    // database as this administrator, which spares the server a login of its own; otherwise as
    // listAccounts(). Only the reading is shared: changes always run on their own connection.
    QStringList listAccounts(Connection& openAlready) const;
    // Reads the account names on `c`, in its transaction, for a list read ahead.
    static AccountsRead readAccounts(Connection& c);
    // A list read a moment before on another connection (a start-up reads it on a thread while
    // it builds its window; the server spends a good part of a read on the first look at the
    // accounts in each transaction). The next listAccounts(openAlready) takes it instead of
    // asking the server when it is ready, was read on this database as this administrator and
    // is at most accountsReadFreshFor old; otherwise it reads as always. Taken once.
    void offerAccountsRead(std::shared_future<AccountsRead> read) { offered_ = std::move(read); }
    // Creates an account; a non-empty role is granted to it.
    void addAccount(const QString& name, const QString& password, const QString& role = QString()) const;
    // Sets a new password (kept when empty) and makes role the account's only role (none when empty).
    void changeAccount(const QString& name, const QString& password, const QString& role = QString()) const;
    // Removes the account and its roles.
    void deleteAccount(const QString& name) const;
    // Roles granted to the account.
    QStringList rolesOf(const QString& name) const;

private:
    template <typename F>
    auto request(F&& work) const;

    std::optional<QStringList> takeAccountsRead() const;

    QString databaseName_;
    Credentials credentials_;
    mutable std::shared_future<AccountsRead> offered_;
};

} // namespace fb
