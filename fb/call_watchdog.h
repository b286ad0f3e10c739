#pragma once
// A call on a connection whose link has gone silent (a dead network in between, a hung server)
// waits for an answer that never comes: the client library has no time-out for an answer, and
// TCP notices a silent peer only after hours, or never while something in between still
// acknowledges the packets. The watchdog gives such calls up:
//   - a call that has not returned after the probe delay makes the watchdog (a thread of its
//     own) check whether the server still answers: a connect of its own to the same database
//     with the same account, within the connection's connect time-out (connection_limits.h);
//   - when the server answers, the call is real work and goes on; it is checked again after
//     each further delay;
//   - when it does not, the call is aborted (the attachment's socket is closed under it): it
//     fails with ConnectionLost, and the connection counts as lost until it is reconnected.
// A call on a dead link therefore holds its thread for about the probe delay plus the connect
// time-out, and no longer.

#include "fb/credentials.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Firebird { class IAttachment; }

namespace fb {

// How long a call runs before the watchdog checks the server (1 s unless set).
std::chrono::milliseconds callProbeDelay();
void setCallProbeDelay(std::chrono::milliseconds delay);

// Checks made by the watchdog so far, and calls it aborted (for the measurements).
struct CallWatchdogCounts {
    int probes = 0;
    int aborts = 0;
};
CallWatchdogCounts callWatchdogCounts();

namespace detail {

// One attachment as the watchdog sees it, shared by its connection and the watchdog for as long
// as the attachment lives. Calls enter and leave from the connection's thread; the watchdog
// reads and aborts from its own.
class WatchedAttachment {
public:
    WatchedAttachment(Firebird::IAttachment* attachment, QString database, Credentials who,
                      std::chrono::seconds connectTimeout);

    void enter() noexcept;
    void leave() noexcept;
    // The attachment is going: the watchdog leaves it alone from here on.
    void forget() noexcept;

    // ---- the watchdog's side
    // The number of the call running for longer than `delay`, or 0.
    std::uint64_t callRunningLongerThan(std::chrono::steady_clock::time_point now,
                                        std::chrono::milliseconds delay) const noexcept;
    // Aborts the attachment while that call is still running.
    bool abortCall(std::uint64_t call) noexcept;
    const QString& database() const { return database_; }
    const Credentials& credentials() const { return credentials_; }
    std::chrono::seconds connectTimeout() const { return connectTimeout_; }
    std::uint64_t lastCheckedCall = 0;                    // watchdog thread only
    std::chrono::steady_clock::time_point lastCheckAt;    // watchdog thread only

private:
    std::mutex mutex_;
    Firebird::IAttachment* attachment_;
    const QString database_;
    const Credentials credentials_;
    const std::chrono::seconds connectTimeout_;
    std::atomic<int> depth_{0};
    std::atomic<std::int64_t> busySince_{0};   // steady-clock ticks when the outermost call began
    std::atomic<std::uint64_t> callNumber_{0};
};

// Hands an attachment to the watchdog (started on first use).
void watch(const std::shared_ptr<WatchedAttachment>& attachment);

// Marks one call (or several nested) on a watched attachment; a null attachment is not watched.
class WatchedCall {
public:
    explicit WatchedCall(WatchedAttachment* attachment) noexcept : attachment_(attachment)
    {
        if (attachment_)
            attachment_->enter();
    }
    ~WatchedCall()
    {
        if (attachment_)
            attachment_->leave();
    }
    WatchedCall(const WatchedCall&) = delete;
    WatchedCall& operator=(const WatchedCall&) = delete;

private:
    WatchedAttachment* attachment_;
};

} // namespace detail
} // namespace fb
