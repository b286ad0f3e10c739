/*
 * Finds calls that hang because the server has gone, and ends them. Client calls mark their start
 * and end with enter and leave on a WatchedAttachment; one background thread looks at the
 * registered attachments about every 100 ms. When a call has run longer than the probe delay, the
 * thread tries a second connect to the same database. Only if that finds the server unreachable is
 * the attachment aborted, so a slow query on a living server goes on.
 */
#include "fb/call_watchdog.h"

#include "fb/attach.h"
#include "fb/error_kind.h"
#include "fb/status.h"

#include <condition_variable>
#include <thread>
#include <vector>

namespace fb {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<std::int64_t> probeDelayMs{1000};
std::atomic<int> probeCount{0};
std::atomic<int> abortCount{0};

// Whether the server takes a connect within the time-out. Only an answer that says the server
// cannot be reached counts against it: a refused login, for instance, is an answer.
bool serverAnswers(const detail::WatchedAttachment& w)
{
    ++probeCount;
    try {
        detail::Ref<Firebird::IAttachment> probe = detail::attach(w.database(), w.credentials(), w.connectTimeout());
        try {
            detail::guarded([&] {
                detail::Status st;
                probe->detach(&st);
            });
            // Gives up the pointer without releasing it, since the interface is gone after a
            // successful detach. When the detach throws, this is skipped and the Ref still frees
            // it.
            probe.release();  // a successful detach has freed the interface
        } catch (const Error&) {
            // The server answered the connect, which is all the check asks.
        }
        return true;
    } catch (const EIBInterBaseError& e) {
        return errorKind(e) != ErrorKind::Unreachable;
    } catch (const Error&) {
        return true;
    }
}

class Watchdog {
public:
    ~Watchdog()
    {
        {
            // The flag is set under the mutex so that the thread cannot miss it between testing
            // the condition and going to sleep.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void add(const std::shared_ptr<detail::WatchedAttachment>& attachment)
    {
        std::lock_guard lock(mutex_);
        watched_.push_back(attachment);
        // The thread starts with the first attachment and serves all later ones; a program that
        // watches nothing has no such thread.
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }

private:
    void run()
    {
        for (;;) {
            std::vector<std::shared_ptr<detail::WatchedAttachment>> alive;
            {
                std::unique_lock lock(mutex_);
                wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping_; });
                if (stopping_)
                    return;
                std::erase_if(watched_, [](const auto& w) { return w.expired(); });
                // Strong references are collected under the lock and used after it is released. A
                // probe may last as long as the connect time-out, and add() must not wait for
                // that; the references keep the objects alive meanwhile.
                for (const auto& w : watched_)
                    if (auto a = w.lock())
                        alive.push_back(std::move(a));
            }
            const std::chrono::milliseconds delay = callProbeDelay();
            for (const auto& a : alive) {
                const Clock::time_point now = Clock::now();
                const std::uint64_t call = a->callRunningLongerThan(now, delay);
                if (call == 0)
                    continue;
                // With a delay of 1000 ms, a call is probed once it has run for a second and again
                // no sooner than a second after that probe ended. A new call has another number
                // and is not held back by the earlier check.
                if (call == a->lastCheckedCall && now - a->lastCheckAt < delay)
                    continue;  // checked lately: the server answered then
                a->lastCheckedCall = call;
                const bool answers = serverAnswers(*a);
                a->lastCheckAt = Clock::now();
                // The probe took time, so the number is passed along: abortCall does nothing if
                // the call has ended or another one has begun since.
                if (!answers && a->abortCall(call))
                    ++abortCount;
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::weak_ptr<detail::WatchedAttachment>> watched_;
    bool stopping_ = false;
    std::thread thread_;
};

Watchdog& watchdog()
{
    static Watchdog instance;
    return instance;
}

} // namespace

std::chrono::milliseconds callProbeDelay() { return std::chrono::milliseconds(probeDelayMs.load()); }

void setCallProbeDelay(std::chrono::milliseconds delay) { probeDelayMs = delay.count(); }

CallWatchdogCounts callWatchdogCounts() { return {probeCount.load(), abortCount.load()}; }

namespace detail {

WatchedAttachment::WatchedAttachment(Firebird::IAttachment* attachment, QString database, Credentials who,
                                     std::chrono::seconds connectTimeout)
    : attachment_(attachment), database_(std::move(database)), credentials_(std::move(who)),
      connectTimeout_(connectTimeout)
{
}

void WatchedAttachment::enter() noexcept
{
    // Calls can nest, and only the outermost starts the clock. The number goes up before
    // busySince_ is set, so that a running mark is not seen with the number of the call before.
    if (depth_.fetch_add(1) == 0) {
        ++callNumber_;
        busySince_ = Clock::now().time_since_epoch().count();
    }
}

void WatchedAttachment::leave() noexcept
{
    if (depth_.fetch_sub(1) == 1)
        busySince_ = 0;
}

void WatchedAttachment::forget() noexcept
{
    // Shares the mutex with abortCall: an abort in progress is finished first, and after this
    // returns the pointer is no longer used for one.
    std::lock_guard lock(mutex_);
    attachment_ = nullptr;
}

std::uint64_t WatchedAttachment::callRunningLongerThan(Clock::time_point now,
                                                       std::chrono::milliseconds delay) const noexcept
{
    // Zero stands for no call in progress, both in busySince_ and in the result.
    const std::int64_t since = busySince_.load();
    if (since == 0)
        return 0;
    const Clock::time_point began{Clock::duration(since)};
    return now - began >= delay ? callNumber_.load() : 0;
}

bool WatchedAttachment::abortCall(std::uint64_t call) noexcept
{
    // The lock is held through the abort itself, so forget() cannot return while the attachment is
    // still in use here.
    std::lock_guard lock(mutex_);
    if (!attachment_ || busySince_.load() == 0 || callNumber_.load() != call)
        return false;
    abortAttachment(attachment_);
    return true;
}

void watch(const std::shared_ptr<WatchedAttachment>& attachment) { watchdog().add(attachment); }

} // namespace detail
} // namespace fb
