#include "fb/attachment_ahead.h"

#include "fb/attach.h"
#include "fb/status.h"

namespace fb {

AttachmentAhead::AttachmentAhead(QString databaseName, Credentials who, std::chrono::seconds connectTimeout)
    : databaseName_(std::move(databaseName)), credentials_(std::move(who))
{
    login_ = std::async(std::launch::async, [database = databaseName_, credentials = credentials_, connectTimeout] {
        return detail::attach(database, credentials, connectTimeout);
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
