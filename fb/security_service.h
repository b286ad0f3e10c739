#pragma once

#include "fb/credentials.h"

#include <QString>
#include <QStringList>

namespace fb {

class Connection;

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

    QString databaseName_;
    Credentials credentials_;
};

} // namespace fb
