#include "fb/connection.h"

#include "fb/status.h"

#include <ibase.h>

namespace fb {

using detail::guarded;
using detail::Status;

namespace {

// Parameter lines understood by the connection and their DPB tags.
struct DpbTag {
    const char* name;
    unsigned char tag;
};
constexpr DpbTag dpbTags[] = {
    {"user_name", isc_dpb_user_name},
    {"password", isc_dpb_password},
    {"lc_ctype", isc_dpb_lc_ctype},
    {"sql_role_name", isc_dpb_sql_role_name},
};

unsigned char dpbTagFor(const QString& name)
{
    for (const DpbTag& t : dpbTags)
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return t.tag;
    throw EIBClientError(QStringLiteral("Unknown connection parameter: %1").arg(name));
}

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
        handle_ = connection_.handle()->startTransaction(&st, 0, nullptr);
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
    handle_ = nullptr;  // a successful commit releases the interface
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
    Firebird::ITransaction* tra = handle_;
    handle_ = nullptr;
    guarded([&] {
        Status st;
        tra->rollback(&st);
    });
}

// ---- Connection ----

Connection::Connection() : transaction_(*this) {}

Connection::~Connection()
{
    try {
        close();
    } catch (const Error&) {
        // Nothing sensible can be reported from a destructor; the server rolls back.
    }
}

QString Connection::param(const QString& name) const
{
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return QString();
}

void Connection::open()
{
    if (attachment_)
        return;
    Firebird::IMaster* m = master();
    guarded([&] {
        Status st;
        Firebird::IXpbBuilder* dpb = m->getUtilInterface()->getXpbBuilder(
            &st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        try {
            // Every string of the parameter block, the file name included, is UTF-8.
            dpb->insertTag(&st, isc_dpb_utf8_filename);
            for (const QString& line : params_) {
                const qsizetype eq = line.indexOf(QLatin1Char('='));
                const QString key = (eq < 0 ? line : line.left(eq)).trimmed();
                if (key.isEmpty())
                    continue;
                const unsigned char tag = dpbTagFor(key);
                QString value = eq < 0 ? QString() : line.mid(eq + 1);
                if (tag == isc_dpb_user_name)
                    value = userNameForLogin(value);
                dpb->insertString(&st, tag, value.toUtf8().constData());
            }
            const QByteArray name = databaseName_.toUtf8();
            attachment_ = m->getDispatcher()->attachDatabase(
                &st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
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
    Firebird::IAttachment* att = attachment_;
    std::exception_ptr failure;
    if (transaction_.isActive()) {
        try {
            transaction_.commit();
        } catch (const Error&) {
            failure = std::current_exception();
            try {
                transaction_.rollback();
            } catch (const Error&) {
            }
            transaction_.handle_ = nullptr;
        }
    }
    attachment_ = nullptr;
    try {
        guarded([&] {
            Status st;
            att->detach(&st);  // releases the interface on success
        });
    } catch (const Error&) {
        att->release();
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
    attachment_ = nullptr;
}

} // namespace fb
