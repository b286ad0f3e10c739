#include "fb/connection.h"

#include "fb/status.h"

#include "common/account_rules.h"

#include <ibase.h>

namespace fb {

using detail::guarded;
using detail::Owned;
using detail::Ref;
using detail::Status;

namespace {

// The server upper-cases a plain user name but reads a name with other characters (quotes,
// spaces) as SQL would; such a name is sent delimited, in the upper case in which accounts are
// kept, so that every account name logs in as itself.
QString userNameForLogin(const QString& name)
{
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) || c.unicode() > 127)
            return QLatin1Char('"') + name.toUpper().replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                   QLatin1Char('"');
    return name;
}

} // namespace

// ---- Transaction ----

void Transaction::start()
{
    if (handle_)
        throw EIBClientError(QStringLiteral("The transaction is already active"));
    if (!connection_.isConnected())
        throw EIBClientError(QStringLiteral("The database is not connected"));
    guarded([&] {
        Status st;
        handle_.reset(connection_.handle()->startTransaction(&st, 0, nullptr));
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
    guarded([&] {
        Status st;
        handle_->commit(&st);
    });
    handle_.release();  // a successful commit has freed the interface
}

void Transaction::commitRetaining()
{
    if (!handle_)
        throw EIBClientError(QStringLiteral("The transaction is not active"));
    guarded([&] {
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
    guarded([&] {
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
    if (attachment_)
        return;
    // A login name longer than the server allows brings the whole server process down: it is
    // refused here, whatever the caller checked before.
    if (orvi::accountNameTooLong(credentials_.user))
        throw EIBClientError(orvi::accountNameTooLongMessage(credentials_.user));
    Firebird::IMaster* m = master();
    guarded([&] {
        Status st;
        const Owned<Firebird::IXpbBuilder> dpb(
            m->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0));
        // Every string of the parameter block, the file name included, is UTF-8.
        dpb->insertTag(&st, isc_dpb_utf8_filename);
        const auto insert = [&](unsigned char tag, const QString& value) {
            dpb->insertString(&st, tag, value.toUtf8().constData());
        };
        insert(isc_dpb_user_name, userNameForLogin(credentials_.user));
        insert(isc_dpb_password, credentials_.password);
        insert(isc_dpb_lc_ctype, credentials_.charset);
        if (!credentials_.role.isEmpty())
            insert(isc_dpb_sql_role_name, credentials_.role);
        const QByteArray name = databaseName_.toUtf8();
        attachment_.reset(m->getDispatcher()->attachDatabase(&st, name.constData(), dpb->getBufferLength(&st),
                                                             dpb->getBuffer(&st)));
    });
    ++generation_;
    try {
        transaction_.start();
    } catch (...) {
        close();
        throw;
    }
}

void Connection::close()
{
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
    Ref<Firebird::IAttachment> att = std::move(attachment_);  // not connected from here on
    try {
        guarded([&] {
            Status st;
            att->detach(&st);
        });
        att.release();  // a successful detach has freed the interface
    } catch (const Error&) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void Connection::ping()
{
    if (!attachment_)
        throw EIBClientError(QStringLiteral("The database is not connected"));
    guarded([&] {
        Status st;
        attachment_->ping(&st);
    });
}

void Connection::dropDatabase()
{
    if (!attachment_)
        throw EIBClientError(QStringLiteral("The database is not connected"));
    if (transaction_.isActive())
        transaction_.rollback();
    guarded([&] {
        Status st;
        attachment_->dropDatabase(&st);
    });
    attachment_.release();  // a successful drop has freed the interface
}

} // namespace fb
