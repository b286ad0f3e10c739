#include "fb/connection.h"

#include "fb/attach.h"
#include "fb/attachment_ahead.h"
#include "fb/statement.h"
#include "fb/status.h"

#include "common/account_rules.h"

#include <ibase.h>

#include <chrono>
#include <thread>

namespace fb {

using detail::Owned;
using detail::Ref;
using detail::Status;

// ---- Transaction ----

void Transaction::start()
{
    if (handle_)
        throw EIBClientError(QStringLiteral("The transaction is already active"));
    if (!connection_.isConnected())
        throw EIBClientError(QStringLiteral("The database is not connected"));
    const ConnectionLimits limits = connection_.limits();
    connection_.remoteCall([&] {
        Status st;
        const Owned<Firebird::IXpbBuilder> tpb(
            util()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0));
        tpb->insertTag(&st, isc_tpb_concurrency);
        tpb->insertTag(&st, isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_wait);
        tpb->insertInt(&st, isc_tpb_lock_timeout, int(std::max<qint64>(limits.lockWait.count(), 1)));
        handle_.reset(connection_.handle()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st)));
    });
    ++generation_;
}

void Transaction::ensureActive()
{
    if (!handle_)
        start();
}

void Transaction::commit()
{
    if (!handle_)
        throw EIBClientError(QStringLiteral("The transaction is not active"));
    connection_.remoteCall([&] {
        Status st;
        handle_->commit(&st);
    });
    handle_.release();  // a successful commit has freed the interface
}

void Transaction::commitRetaining()
{
    if (!handle_)
        throw EIBClientError(QStringLiteral("The transaction is not active"));
    connection_.remoteCall([&] {
        Status st;
        handle_->commitRetaining(&st);
    });
}

void Transaction::rollback()
{
    if (!handle_)
        throw EIBClientError(QStringLiteral("The transaction is not active"));
    // Inactive from here on, whether the server takes the rollback or not; a failed rollback
    // leaves the interface to its owner here, a successful one has freed it.
    Ref<Firebird::ITransaction> tra = std::move(handle_);
    connection_.remoteCall([&] {
        Status st;
        tra->rollback(&st);
    });
    tra.release();
}

// ---- Connection ----

Connection::Connection() : transaction_(*this) {}

Connection::~Connection()
{
    try {
        close();
    } catch (const Error&) {
        // Nothing sensible can be reported from a destructor, and whoever cared about the work
        // closed the connection first; the server rolls back what was not committed.
    }
}

void Connection::open()
{
    if (isConnected())
        return;
    const ConnectionLimits l = limits();
    takeAttachmentAhead();
    const bool reused = takeKeptAttachment();
    if (!reused) {
        // A login name longer than the server allows brings the whole server process down: it
        // is refused here, whatever the caller checked before.
        if (orvi::accountNameTooLong(credentials_.user))
            throw EIBClientError(orvi::accountNameTooLongMessage(credentials_.user));
        attachment_ = detail::attach(databaseName_, credentials_, l.connect);
        watched_ = std::make_shared<detail::WatchedAttachment>(attachment_.get(), databaseName_, credentials_, l.connect);
        detail::watch(watched_);
    }
    lost_.reset();
    ++generation_;
    try {
        attachmentId_ = readAttachmentId();
        transaction_.start();
    } catch (const Error&) {
        if (!reused) {
            close();
            throw;
        }
        // The attachment set aside went stale meanwhile (the server restarted or shut the
        // database down): let it go and log in anew, as a plain open would have done.
        abandon();
        lost_.reset();
        open();
    } catch (...) {
        close();
        throw;
    }
}

qint64 Connection::readAttachmentId()
{
    const unsigned char items[] = {isc_info_attachment_id};
    unsigned char buffer[32] = {};
    remoteCall([&] {
        Status st;
        attachment_->getInfo(&st, sizeof items, items, sizeof buffer, buffer);
    });
    // <item> <length: 2 bytes, low first> <value: length bytes, low first>
    if (buffer[0] != isc_info_attachment_id)
        return 0;
    const int length = buffer[1] | (buffer[2] << 8);
    qint64 id = 0;
    for (int i = length - 1; i >= 0 && 3 + i < int(sizeof buffer); --i)
        id = (id << 8) | buffer[3 + i];
    return id;
}

void Connection::noteLost(const EIBInterBaseError& cause)
{
    if (!lost_)
        lost_.emplace(cause);
}

// Drops the attachment and its transaction without waiting for the server: the socket is closed
// first, so that releasing the handles (which would otherwise tell the server) cannot block.
void Connection::abandon() noexcept
{
    if (watched_)
        watched_->forget();
    watched_.reset();
    detail::abortAttachment(attachment_.get());
    transaction_.handle_.reset();
    attachment_.reset();
}

void Connection::offerAttachment(std::unique_ptr<AttachmentAhead> ahead) { ahead_ = std::move(ahead); }

void Connection::takeAttachmentAhead()
{
    const std::unique_ptr<AttachmentAhead> ahead = std::move(ahead_);
    if (!ahead || !ahead->isFor(databaseName_, credentials_))
        return;
    const std::unique_ptr<Connection> made = ahead->take();
    if (!made || !made->kept_)
        return;
    releaseKeptAttachment();
    kept_ = std::move(made->kept_);
    made->kept_.reset();
}

void Connection::close()
{
    ahead_.reset();
    releaseKeptAttachment();
    endTransactionAndDetach(false);
}

void Connection::closeKeepingAttachment() { endTransactionAndDetach(true); }

void Connection::endTransactionAndDetach(bool keepAttachment)
{
    if (lost_) {
        abandon();
        lost_.reset();
        return;
    }
    if (!attachment_)
        return;
    std::exception_ptr failure;
    if (transaction_.isActive()) {
        try {
            transaction_.commit();
        } catch (const Error&) {
            failure = std::current_exception();
            try {
                transaction_.rollback();  // leaves the transaction inactive, whatever happens
            } catch (const Error&) {
                // The commit's error is the one reported; the server rolls back a transaction
                // that the rollback could not end when the connection goes.
            }
        }
    }
    if (lost_) {  // the commit found the connection gone: its work is not committed, and says so
        abandon();
        lost_.reset();
        std::rethrow_exception(failure);
    }
    if (keepAttachment && !failure) {
        releaseKeptAttachment();
        kept_ = KeptAttachment{std::move(attachment_), std::move(watched_), databaseName_, credentials_};
        return;
    }
    try {
        remoteCall([&] {
            Status st;
            attachment_->detach(&st);
        });
        attachment_.release();  // a successful detach has freed the interface
        if (watched_)
            watched_->forget();
        watched_.reset();
    } catch (const Error&) {
        if (!failure && !lost_)
            failure = std::current_exception();
        abandon();
        lost_.reset();
    }
    if (failure)
        std::rethrow_exception(failure);
}

bool Connection::takeKeptAttachment()
{
    if (!kept_)
        return false;
    if (kept_->databaseName != databaseName_ || kept_->credentials != credentials_) {
        releaseKeptAttachment();
        return false;
    }
    attachment_ = std::move(kept_->attachment);
    watched_ = std::move(kept_->watched);
    kept_.reset();
    return true;
}

// Detaches the attachment set aside; one the server no longer answers for is simply dropped.
// Nothing was left on it to commit, so there is nothing to report.
void Connection::releaseKeptAttachment() noexcept
{
    if (!kept_)
        return;
    KeptAttachment kept = std::move(*kept_);
    kept_.reset();
    try {
        detail::WatchedCall watch(kept.watched.get());
        detail::guarded([&] {
            Status st;
            kept.attachment->detach(&st);
        });
        kept.attachment.release();  // a successful detach has freed the interface
    } catch (...) {
        detail::abortAttachment(kept.attachment.get());
    }
    if (kept.watched)
        kept.watched->forget();
}

void Connection::reconnect()
{
    std::optional<ConnectionLost> before = std::move(lost_);
    const qint64 previous = attachmentId_;
    abandon();
    lost_.reset();
    try {
        open();
    } catch (const EIBInterBaseError& e) {
        // Still lost: later calls fail as before, and the next reconnect tries again.
        lost_ = before ? std::move(before) : std::optional<ConnectionLost>(ConnectionLost(e));
        attachmentId_ = previous;   // still the one to end
        throw;
    }
    if (previous != 0 && previous != attachmentId_)
        endPreviousAttachment(previous);
}

void Connection::endPreviousAttachment(qint64 id)
{
    // An account may end its own attachments. Should the server refuse all the same, the
    // connection goes on as before: only the wait for the old attachment is lost.
    const auto count = [&] {
        Statement s(*this, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID"));
        s.setParam(QStringLiteral("ID"), id);
        s.execute();
        const qint64 n = s.next() ? s.value(0).toLongLong() : 0;
        s.close();
        return n;
    };
    try {
        Statement end(*this, QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID"));
        end.setParam(QStringLiteral("ID"), id);
        end.execute();
        transaction_.commit();
        // The monitoring tables are read once per transaction: each look takes a new one.
        const auto until = std::chrono::steady_clock::now() + limits().connect;
        for (;;) {
            transaction_.start();
            if (count() == 0 || std::chrono::steady_clock::now() >= until)
                break;
            transaction_.commit();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        transaction_.commit();
    } catch (const ConnectionLost&) {
        throw;
    } catch (const Error&) {
        if (transaction_.isActive())
            transaction_.rollback();
    }
    transaction_.start();
}

void Connection::ping()
{
    if (!isConnected())
        throw EIBClientError(QStringLiteral("The database is not connected"));
    remoteCall([&] {
        Status st;
        attachment_->ping(&st);
    });
}

void Connection::dropDatabase()
{
    if (!isConnected())
        throw EIBClientError(QStringLiteral("The database is not connected"));
    if (transaction_.isActive())
        transaction_.rollback();
    remoteCall([&] {
        Status st;
        attachment_->dropDatabase(&st);
    });
    if (watched_)
        watched_->forget();
    watched_.reset();
    attachment_.release();  // a successful drop has freed the interface
}

} // namespace fb
