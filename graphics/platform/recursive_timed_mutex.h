// A recursive mutex with a timed wait: the thread that holds it may take it again
// (each take matched by one unlock), others get it once the count is back to zero.
// Built on a plain mutex and condition variables, so that every wait is one that
// thread checkers understand (the C library's clock-based mutex lock is not).
//
// Fair: threads that wait are served in the order they came, and the last unlock
// hands the mutex straight to the first of them. A thread that unlocks and locks
// again at once (a drawing loop) queues behind a waiting painter instead of taking
// the mutex back before the painter has woken. A waiter looks for the hand-over a
// moment before it sleeps.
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
        std::unique_lock guard(mutex_);
        const auto self = std::this_thread::get_id();
        if (takeIfFree(self)) return;
        Waiter me(self);
        queue_.push_back(&me);
        awaitHandOver(guard, me, std::nullopt);
    }
    bool try_lock() {
        std::lock_guard guard(mutex_);
        return takeIfFree(std::this_thread::get_id());
    }
    template <typename Rep, typename Period>
    bool try_lock_for(const std::chrono::duration<Rep, Period>& timeout) {
        std::unique_lock guard(mutex_);
        const auto self = std::this_thread::get_id();
        if (takeIfFree(self)) return true;
        Waiter me(self);
        queue_.push_back(&me);
        const auto deadline = Clock::now() + std::chrono::ceil<Clock::duration>(timeout);
        if (awaitHandOver(guard, me, deadline)) return true;
        std::erase(queue_, &me);  // not handed over: it is still queued
        return false;
    }
    // Only by the holder.
    void unlock() {
        std::unique_lock guard(mutex_);
        if (count_ == 0 || owner_ != std::this_thread::get_id()) return;
        if (--count_ != 0) return;
        owner_ = {};
        if (queue_.empty()) return;  // drawing alone, the usual case: nobody to wake
        Waiter* next = queue_.front();
        queue_.pop_front();
        owner_ = next->id;
        count_ = 1;
        next->owns.store(true, std::memory_order_release);
        // Notified under the lock: the waiter (and its condition variable) cannot
        // return and go away before this call is over.
        next->granted.notify_one();
    }

private:
    using Clock = std::chrono::steady_clock;
    // How long a waiter looks for the hand-over before it sleeps: a painter usually
    // gets the mutex within one drawing operation, sooner than a sleeping thread
    // would be woken on a busy machine.
    static constexpr auto kSpin = std::chrono::microseconds(100);

    struct Waiter {
        explicit Waiter(std::thread::id self) : id(self) {}
        std::thread::id id;
        std::atomic<bool> owns{false};  // set, under mutex_, by the unlock that hands over
        std::condition_variable granted;
    };

    // With guard held and me queued: true once the mutex was handed to me, false at
    // the deadline. Returns with guard held, so that the unlock that handed over
    // (which notifies under mutex_) is over before me goes away.
    bool awaitHandOver(std::unique_lock<std::mutex>& guard, Waiter& me,
                       std::optional<Clock::time_point> deadline) {
        guard.unlock();
        auto spinUntil = Clock::now() + kSpin;
        if (deadline) spinUntil = std::min(spinUntil, *deadline);
        while (!me.owns.load(std::memory_order_acquire) && Clock::now() < spinUntil)
            std::this_thread::yield();
        guard.lock();
        const auto handedOver = [&] { return me.owns.load(std::memory_order_relaxed); };
        if (!deadline) {
            me.granted.wait(guard, handedOver);
            return true;
        }
        return me.granted.wait_until(guard, *deadline, handedOver);
    }

    // With mutex_ held: takes it when this thread holds it already, or when it is
    // free and nobody queues for it.
    bool takeIfFree(std::thread::id self) {
        if (count_ != 0 ? owner_ != self : !queue_.empty()) return false;
        owner_ = self;
        ++count_;
        return true;
    }

    std::mutex mutex_;
    std::thread::id owner_;
    unsigned count_ = 0;
    std::deque<Waiter*> queue_;  // threads waiting, first come first
};

}  // namespace gravo::platform
