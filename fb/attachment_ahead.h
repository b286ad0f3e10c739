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
//
// When the server has not opened a database yet (nobody attached), it lets only one of several
// logins that reach it at the same moment go on and makes the others wait about a second. A
// login made ahead may therefore be told to wait until another one has settled (`after`), and
// then logs in only when that one did.
class AttachmentAhead {
public:
    // `prepareAhead`, a statement without parameters, is prepared once after the login, in a
    // transaction of its own that is rolled back: the server loads the metadata a connection
    // needs for its first statement (a good part of that statement's time) while nobody waits.
    // A failure there is left to the statement itself to report.
    AttachmentAhead(QString databaseName, Credentials who, std::chrono::seconds connectTimeout,
                    std::shared_future<bool> after = {}, QString prepareAhead = {});
    // Waits for the login (bounded by the connect time-out) and logs out again when nobody took it.
    ~AttachmentAhead();
    AttachmentAhead(const AttachmentAhead&) = delete;
    AttachmentAhead& operator=(const AttachmentAhead&) = delete;

    // Made for this database name and these credentials.
    bool isFor(const QString& databaseName, const Credentials& who) const
    {
        return databaseName == databaseName_ && who == credentials_;
    }
    // Becomes ready once the login has ended: true when it succeeded (for an `after`).
    std::shared_future<bool> settled() const { return settled_; }
    // Waits for the login and hands its attachment over; null when the login failed or was not
    // made (the caller logs in itself and reports what the server says) or was taken before.
    detail::Ref<Firebird::IAttachment> take();

private:
    QString databaseName_;
    Credentials credentials_;
    std::shared_future<bool> settled_;
    std::future<detail::Ref<Firebird::IAttachment>> login_;
};

} // namespace fb
