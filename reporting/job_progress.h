#pragma once
// How far a long job has come and whether the person waiting for it gave up. Written by the
// job's thread, read and cancelled from the user-interface thread.

#include <atomic>

namespace orvi::reporting {

class JobProgress {
public:
    void setDone(int done) { done_.store(done, std::memory_order_relaxed); }
    void setTotal(int total) { total_.store(total, std::memory_order_relaxed); }
    int done() const { return done_.load(std::memory_order_relaxed); }
    int total() const { return total_.load(std::memory_order_relaxed); }   // 0 while unknown

    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

private:
    std::atomic<int> done_{0};
    std::atomic<int> total_{0};
    std::atomic<bool> cancelled_{false};
};

} // namespace orvi::reporting
