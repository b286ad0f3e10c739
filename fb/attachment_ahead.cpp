#include "fb/attachment_ahead.h"

#include "fb/attach.h"
#include "fb/status.h"

namespace fb {

namespace {

constexpr unsigned sqlDialect = 3;

void prepareOnce(Firebird::IAttachment* attachment, const QString& sql) noexcept
{
    detail::Ref<Firebird::ITransaction> transaction;
    try {
        detail::guarded([&] {
            detail::Status st;
            transaction.reset(attachment->startTransaction(&st, 0, nullptr));
            const QByteArray text = sql.toUtf8();  // names only: the same in every connection character set
            detail::Ref<Firebird::IStatement> statement(
                attachment->prepare(&st, transaction.get(), text.size(), text.constData(), sqlDialect, 0));
            statement->free(&st);
            statement.release();  // freed by the call
        });
    } catch (const std::exception&) {
    }
    if (!transaction)
        return;
    try {
        detail::guarded([&] {
            detail::Status st;
            transaction->rollback(&st);
        });
        transaction.release();  // ended and freed by the call
    } catch (const std::exception&) {
    }
}

} // namespace

AttachmentAhead::AttachmentAhead(QString databaseName, Credentials who, std::chrono::seconds connectTimeout,
                                 std::shared_future<bool> after, QString prepareAhead)
    : databaseName_(std::move(databaseName)), credentials_(std::move(who))
{
    std::promise<bool> settled;
    settled_ = settled.get_future().share();
    login_ = std::async(std::launch::async, [database = databaseName_, credentials = credentials_, connectTimeout,
                                             after = std::move(after), settled = std::move(settled),
                                             prepareAhead = std::move(prepareAhead)]() mutable {
        if (after.valid() && !after.get()) {
            settled.set_value(false);
            return detail::Ref<Firebird::IAttachment>();
        }
        try {
            detail::Ref<Firebird::IAttachment> attachment = detail::attach(database, credentials, connectTimeout);
            settled.set_value(true);
            if (!prepareAhead.isEmpty())
                prepareOnce(attachment.get(), prepareAhead);
            return attachment;
        } catch (...) {
            settled.set_value(false);
            throw;
        }
    });
}

AttachmentAhead::~AttachmentAhead()
{
    detail::Ref<Firebird::IAttachment> unused = take();
    if (!unused)
        return;
    try {
        detail::guarded([&] {
            detail::Status st;
            unused->detach(&st);
        });
        unused.release();  // a successful detach has freed the interface
    } catch (...) {
        detail::abortAttachment(unused.get());
    }
}

detail::Ref<Firebird::IAttachment> AttachmentAhead::take()
{
    if (!login_.valid())
        return {};
    try {
        return login_.get();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace fb
