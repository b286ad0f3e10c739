/*
 * Runs a login on its own thread and keeps the resulting connection until somebody takes it. The
 * thread reports in two steps: settled_ tells early whether the login worked, and login_ delivers
 * the connection once the work is done as well. The thread uses copies of the parameters and a
 * shared failure_, not the object's members.
 */
#include "fb/attachment_ahead.h"

#include "fb/connection.h"
#include "fb/errors.h"

namespace fb {

AttachmentAhead::AttachmentAhead(QString databaseName, Credentials who, std::chrono::seconds connectTimeout,
                                 std::shared_future<bool> after, Work work)
    : databaseName_(std::move(databaseName)), credentials_(std::move(who))
{
    std::promise<bool> settled;
    settled_ = settled.get_future().share();
    failure_ = std::make_shared<std::optional<EIBInterBaseError>>();
    login_ = std::async(std::launch::async, [database = databaseName_, credentials = credentials_, connectTimeout,
                                             after = std::move(after), settled = std::move(settled),
                                             work = std::move(work), failure = failure_]() mutable {
        // Without a valid `after` the login starts at once. When the awaited login failed, this
        // one settles as false and yields null, with failure_ left empty.
        if (after.valid() && !after.get()) {
            settled.set_value(false);
            return std::unique_ptr<Connection>();
        }
        auto connection = std::make_unique<Connection>();
        connection->setDatabaseName(database);
        connection->setCredentials(credentials);
        ConnectionLimits limits = defaultConnectionLimits();
        limits.connect = connectTimeout;
        connection->setLimits(limits);
        try {
            connection->open();
        } catch (const EIBInterBaseError& e) {
            *failure = e;
            // Must come after the write to failure_: failure() reads it without a lock as soon as
            // settled_ is ready.
            settled.set_value(false);
            throw;
        } catch (...) {
            settled.set_value(false);
            throw;
        }
        settled.set_value(true);
        if (work) {
            try {
                work(*connection);
            } catch (const std::exception&) {
            }
        }
        connection->closeKeepingAttachment();
        return connection;
    });
}

// Destroying the future of a std::async launch waits for its thread to finish.
AttachmentAhead::~AttachmentAhead() = default;  // the connection not taken logs out as it goes

std::optional<EIBInterBaseError> AttachmentAhead::failure() const
{
    if (settled_.wait_for(std::chrono::seconds(0)) != std::future_status::ready || settled_.get())
        return std::nullopt;
    return *failure_;
}

std::unique_ptr<Connection> AttachmentAhead::take()
{
    // A future gives its result once; after get() it is no longer valid, which is how a second
    // call ends up with null.
    if (!login_.valid())
        return {};
    try {
        return login_.get();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace fb
