#pragma once

#include "fb/call_watchdog.h"
#include "fb/connection_limits.h"
#include "fb/credentials.h"
#include "fb/error_kind.h"
#include "fb/handles.h"
#include "fb/status.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace Firebird { class IAttachment; class ITransaction; }

namespace fb {

class AttachmentAhead;
class Connection;

// Logins this process has made on the server so far, by every connection, the call watchdog's
// checks included (for the measurements and the tests: each costs the server a good deal).
int attachmentsMade();

// The one default transaction of a connection: snapshot isolation, read-write, waiting on a row
// that another transaction has locked for at most the connection's lock time-out
// (connection_limits.h).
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
//
// No call waits without a limit: the connect gives up after the connect time-out, a row lock is
// waited for at most the lock time-out, and a call that hangs on a silent link is given up by
// the call watchdog (call_watchdog.h). A call that fails because the connection is gone (the
// link cut or silent, the server or the attachment shut down) throws ConnectionLost; from then
// on the connection is lost: every call fails at once the same way, without waiting for the
// network, until reconnect().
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
    // Limits of this connection; without them, the defaults at the time of each open.
    void setLimits(const ConnectionLimits& limits) { limits_ = limits; }
    ConnectionLimits limits() const { return limits_.value_or(defaultConnectionLimits()); }

    void open();              // connects and starts the transaction; no-op when connected (or lost)
    // Commits an active transaction, then disconnects; no-op when closed. A connection lost
    // before is let go without a word to the server (which has rolled its work back) and without
    // an error: its loss was reported when it happened. A commit that fails is reported.
    void close();
    // Like close(), but the attachment itself is set aside instead of detached: the next open()
    // with the same database name and credentials takes it up again with a new transaction,
    // without a new login (which costs the server far more than the transaction). Until then the
    // connection is closed in every respect. An open() with other parameters, close() and the
    // destructor let the set-aside attachment go. For a sequence that closes a connection only to
    // open it again as the same account.
    void closeKeepingAttachment();
    // A login made in the background (attachment_ahead.h) for the next open(): taken up when it
    // was made with the database name and credentials that open() uses, let go otherwise (as by
    // close() and the destructor). A login that failed leaves open() to log in itself.
    void offerAttachment(std::unique_ptr<AttachmentAhead> ahead);
    // Open: connected, or lost and not yet closed or reconnected.
    bool isConnected() const { return attachment_ != nullptr || lost_.has_value(); }
    bool isLost() const { return lost_.has_value(); }
    // Lets a lost (or open) connection go without waiting for the server, and connects anew with
    // the same database name and credentials. Work not committed on the old attachment is gone:
    // the server may still have been at it (a commit whose answer was lost, a transaction left
    // open behind a link gone silent), so the old attachment is ended and waited for (at most
    // the connect time-out) before the new transaction starts. What the connection reads from
    // then on shows for good whether that work was committed or undone.
    // When the connect fails, its error is thrown and the connection stays lost.
    void reconnect();
    // Asks the server for a sign of life; throws when the connection no longer answers.
    void ping();
    // Removes the database file from the server; the connection is closed afterwards.
    void dropDatabase();

    // The server's number of the attachment (CURRENT_CONNECTION); 0 before the first open.
    qint64 attachmentId() const { return attachmentId_; }

    Transaction& transaction() { return transaction_; }
    Firebird::IAttachment* handle() const { return attachment_.get(); }
    // Changes whenever the connection is opened anew; prepared statements belong to one generation.
    quint64 generation() const { return generation_; }

    // Internal to the client layer: runs API calls on this connection's attachment, watched by
    // the call watchdog, an API failure turned into EIBInterBaseError, and one that says the
    // connection is gone into ConnectionLost.
    template <typename F>
    auto remoteCall(F&& f) -> decltype(f());

private:
    void noteLost(const EIBInterBaseError& cause);
    qint64 readAttachmentId();
    // After a reconnection: ends the attachment this connection had before and waits until the
    // server has let it go, then starts the transaction anew.
    void endPreviousAttachment(qint64 id);
    void abandon() noexcept;
    void endTransactionAndDetach(bool keepAttachment);
    // Takes up the attachment set aside by closeKeepingAttachment when it was made with the
    // present database name and credentials (and lets it go otherwise).
    bool takeKeptAttachment();
    void releaseKeptAttachment() noexcept;
    // Sets the attachment of the login offered ahead aside as kept (closeKeepingAttachment), when
    // it was made with the present parameters; lets it go otherwise.
    void takeAttachmentAhead();

    struct KeptAttachment {
        detail::Ref<Firebird::IAttachment> attachment;
        std::shared_ptr<detail::WatchedAttachment> watched;  // still watched: its detach may hang
        QString databaseName;
        Credentials credentials;
    };

    quint64 generation_ = 0;
    qint64 attachmentId_ = 0;
    QString databaseName_;
    Credentials credentials_;
    std::optional<ConnectionLimits> limits_;
    detail::Ref<Firebird::IAttachment> attachment_;
    std::shared_ptr<detail::WatchedAttachment> watched_;
    std::optional<ConnectionLost> lost_;
    std::optional<KeptAttachment> kept_;
    std::unique_ptr<AttachmentAhead> ahead_;
    Transaction transaction_;
};

template <typename F>
auto Connection::remoteCall(F&& f) -> decltype(f())
{
    if (lost_)
        throw *lost_;
    detail::WatchedCall watch(watched_.get());
    try {
        return detail::guarded(std::forward<F>(f));
    } catch (const EIBInterBaseError& e) {
        if (errorKind(e) != ErrorKind::Unreachable)
            throw;
        noteLost(e);
        throw *lost_;
    }
}

} // namespace fb
