#pragma once

#include "fb/credentials.h"
#include "fb/handles.h"

#include <QString>

#include <chrono>
#include <future>

namespace fb {

// A login made in the background, for a connection that will open later with these parameters
// (Connection::offerAttachment): a start-up logs in while it builds its window. The login runs
// on a thread of its own from construction on.
class AttachmentAhead {
public:
    AttachmentAhead(QString databaseName, Credentials who, std::chrono::seconds connectTimeout);
    // Waits for the login (bounded by the connect time-out) and logs out again when nobody took it.
    ~AttachmentAhead();
    AttachmentAhead(const AttachmentAhead&) = delete;
    AttachmentAhead& operator=(const AttachmentAhead&) = delete;

    // Made for this database name and these credentials.
    bool isFor(const QString& databaseName, const Credentials& who) const
    {
        return databaseName == databaseName_ && who == credentials_;
    }
    // Waits for the login and hands its attachment over; null when the login failed (the caller
    // logs in itself and reports what the server says) or was taken before.
    detail::Ref<Firebird::IAttachment> take();

private:
    QString databaseName_;
    Credentials credentials_;
    std::future<detail::Ref<Firebird::IAttachment>> login_;
};

} // namespace fb
