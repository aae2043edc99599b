// A recursive mutex with a timed wait: the thread that holds it may take it again
// (each take matched by one unlock), others get it once the count is back to zero.
//
// A free mutex is taken and given back with one atomic operation each; a thread
// that has to wait sleeps on a condition variable of its own (in the kernel, no
// spinning), so every wait is one that thread checkers understand (the C library's
// clock-based mutex lock is not).
//
// Fair: threads that wait are served in the order they came, and the last unlock
// hands the mutex straight to the first of them. A thread that unlocks and locks
// again at once (a drawing loop) queues behind a waiting painter instead of taking
// the mutex back before the painter has woken.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace gravo::platform {

class RecursiveTimedMutex {
public:
    void lock() {
        if (!takeAtOnce()) awaitTurn(std::nullopt);
    }
    bool try_lock() { return takeAtOnce(); }
    template <typename Rep, typename Period>
    bool try_lock_for(const std::chrono::duration<Rep, Period>& timeout) {
        if (takeAtOnce()) return true;
        return awaitTurn(std::chrono::ceil<Clock::duration>(timeout));
    }
    // Only by the holder.
    void unlock() {
        if (owner_.load(std::memory_order_relaxed) != std::this_thread::get_id()) return;
        if (--count_ != 0) return;
        owner_.store({}, std::memory_order_relaxed);
        unsigned held = kHeld;
        // Drawing alone, the usual case: nobody to wake.
        if (state_.compare_exchange_strong(held, 0, std::memory_order_release,
                                           std::memory_order_relaxed))
            return;
        handOver();
    }

private:
    using Clock = std::chrono::steady_clock;
    // state_: kHeld while somebody holds the mutex; kQueued while threads wait for
    // it (set and cleared under queueMutex_ only, and then the unlock hands the
    // mutex over without letting it go). kQueued alone is the moment a thread that
    // found the mutex free takes it in awaitTurn.
    static constexpr unsigned kHeld = 1;
    static constexpr unsigned kQueued = 2;

    struct Waiter {
        explicit Waiter(std::thread::id self) : id(self) {}
        std::thread::id id;
        bool owns = false;  // set, under queueMutex_, by the unlock that hands over
        std::condition_variable granted;
    };

    // Takes the mutex when this thread holds it already, or when it is free and
    // nobody queues for it.
    bool takeAtOnce() {
        const auto self = std::this_thread::get_id();
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++count_;
            return true;
        }
        unsigned free = 0;
        if (!state_.compare_exchange_strong(free, kHeld, std::memory_order_acquire,
                                            std::memory_order_relaxed))
            return false;
        owner_.store(self, std::memory_order_relaxed);
        count_ = 1;
        return true;
    }

    // Queues this thread and sleeps until the mutex is handed to it (true) or the
    // timeout, counted from the queueing, passes (false).
    bool awaitTurn(std::optional<Clock::duration> timeout) {
        const auto self = std::this_thread::get_id();
        std::unique_lock guard(queueMutex_);
        // One step, so that a holder unlocking and locking again in a loop cannot
        // keep this thread from queueing: from now on its unlock hands over.
        const unsigned before = state_.fetch_or(kQueued, std::memory_order_acquire);
        if ((before & kHeld) == 0) {
            // It was free (and so nobody queued): this thread takes it.
            state_.store(kHeld, std::memory_order_relaxed);
            owner_.store(self, std::memory_order_relaxed);
            count_ = 1;
            return true;
        }
        Waiter me(self);
        queue_.push_back(&me);
        const auto handedOver = [&] { return me.owns; };
        if (!timeout) {
            me.granted.wait(guard, handedOver);
            return true;
        }
        if (me.granted.wait_until(guard, Clock::now() + *timeout, handedOver)) return true;
        std::erase(queue_, &me);  // not handed over: it is still queued
        if (queue_.empty()) state_.fetch_and(~kQueued, std::memory_order_relaxed);
        return false;
    }

    // The last unlock with threads queued: the first of them holds the mutex now.
    void handOver() {
        std::lock_guard guard(queueMutex_);
        if (queue_.empty()) {  // the only waiter timed out meanwhile
            state_.store(0, std::memory_order_release);
            return;
        }
        Waiter* next = queue_.front();
        queue_.pop_front();
        if (queue_.empty()) state_.store(kHeld, std::memory_order_relaxed);
        owner_.store(next->id, std::memory_order_relaxed);
        count_ = 1;
        next->owns = true;
        // Notified under the lock: the waiter (and its condition variable) cannot
        // return and go away before this call is over.
        next->granted.notify_one();
    }

    std::atomic<unsigned> state_{0};
    std::atomic<std::thread::id> owner_{};
    unsigned count_ = 0;  // by the holder only
    std::mutex queueMutex_;
    std::deque<Waiter*> queue_;  // threads waiting, first come first
};

}  // namespace gravo::platform
