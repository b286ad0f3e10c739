#pragma once

#include "fb/credentials.h"
#include "fb/handles.h"

#include <QString>
#include <QtGlobal>

namespace Firebird { class IAttachment; class ITransaction; }

namespace fb {

class Connection;

// The one default transaction of a connection. The server's defaults apply: snapshot isolation,
// wait on lock conflicts, read-write.
class Transaction {
public:
    bool isActive() const { return handle_ != nullptr; }
    void start();
    void commit();
    void commitRetaining();  // makes the work durable, keeps the snapshot and the open cursors
    void rollback();
    // Starts the transaction when it is not active (statements call this before they run).
    void ensureActive();

    Firebird::ITransaction* handle() const { return handle_.get(); }
    // Changes whenever a new transaction starts; open cursors belong to one generation.
    quint64 generation() const { return generation_; }

private:
    friend class Connection;
    explicit Transaction(Connection& connection) : connection_(connection) {}
    Connection& connection_;
    detail::Ref<Firebird::ITransaction> handle_;
    quint64 generation_ = 0;
};

// A connection to one database, logging in with the credentials set. Opening starts the default
// transaction; closing commits it, as does destroying the object.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setDatabaseName(const QString& name) { databaseName_ = name; }
    const QString& databaseName() const { return databaseName_; }
    void setCredentials(const Credentials& who) { credentials_ = who; }
    const Credentials& credentials() const { return credentials_; }

    void open();              // connects and starts the transaction; no-op when connected
    void close();             // commits an active transaction, then disconnects; no-op when closed
    bool isConnected() const { return attachment_ != nullptr; }
    // Asks the server for a sign of life; throws when the connection no longer answers.
    void ping();
    // Removes the database file from the server; the connection is closed afterwards.
    void dropDatabase();

    Transaction& transaction() { return transaction_; }
    Firebird::IAttachment* handle() const { return attachment_.get(); }
    // Changes whenever the connection is opened anew; prepared statements belong to one generation.
    quint64 generation() const { return generation_; }

private:
    quint64 generation_ = 0;
    QString databaseName_;
    Credentials credentials_;
    detail::Ref<Firebird::IAttachment> attachment_;
    Transaction transaction_;
};

} // namespace fb
