#pragma once

#include "fb/credentials.h"
#include "fb/errors.h"

#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace fb {

class Connection;

// A login made in the background, for a connection that will open later with these parameters
// (Connection::offerAttachment): a start-up logs in while it builds its window. The login runs
// on a thread of its own from construction on, on a connection of its own that hands its
// attachment over (as kept by Connection::closeKeepingAttachment) to the connection that opens.
//
// When the server has not opened a database yet (nobody attached), it lets only one of several
// logins that reach it at the same moment go on and makes the others wait about a second. A
// login made ahead may therefore be told to wait until another one has settled (`after`), and
// then logs in only when that one did.
class AttachmentAhead {
public:
    // Work done on the new connection right after the login, on the login's thread, before the
    // attachment is handed over: its transaction is committed then. A failure there is dropped;
    // the connection's own statements meet it again and report it.
    using Work = std::function<void(Connection&)>;

    AttachmentAhead(QString databaseName, Credentials who, std::chrono::seconds connectTimeout,
                    std::shared_future<bool> after = {}, Work work = {});
    // Waits for the login (bounded by the connect time-out) and logs out again when nobody took it.
    ~AttachmentAhead();
    AttachmentAhead(const AttachmentAhead&) = delete;
    AttachmentAhead& operator=(const AttachmentAhead&) = delete;

    // Made for this database name and these credentials.
    bool isFor(const QString& databaseName, const Credentials& who) const
    {
        return databaseName == databaseName_ && who == credentials_;
    }
    // Becomes ready once the login has ended (before the work): true when it succeeded.
    std::shared_future<bool> settled() const { return settled_; }
    // What the server said to a login that has failed (settled() ready and false): its error
    // with its codes, so that a caller can tell why before it logs in itself. Nothing while the
    // login runs, after a success, or when it failed without a word of the server's.
    std::optional<EIBInterBaseError> failure() const;
    // Waits for the login and its work and hands the connection over, closed, its attachment kept;
    // null when the login failed or was not made (the caller logs in itself and reports what the
    // server says) or was taken before.
    std::unique_ptr<Connection> take();

private:
    QString databaseName_;
    Credentials credentials_;
    std::shared_future<bool> settled_;
    std::shared_ptr<std::optional<EIBInterBaseError>> failure_;  // written before settled_ is set
    std::future<std::unique_ptr<Connection>> login_;
};

} // namespace fb
