// A recursive mutex with a timed wait: the thread that holds it may take it again
// (each take matched by one unlock), others get it once the count is back to zero.
// Built on a plain mutex and a condition variable, so that every wait is one that
// thread checkers understand (the C library's clock-based mutex lock is not).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace gravo::platform {

class RecursiveTimedMutex {
public:
    void lock() {
        std::unique_lock guard(mutex_);
        const auto self = std::this_thread::get_id();
        ++waiters_;
        released_.wait(guard, [&] { return count_ == 0 || owner_ == self; });
        --waiters_;
        take(self);
    }
    bool try_lock() {
        std::lock_guard guard(mutex_);
        const auto self = std::this_thread::get_id();
        if (count_ != 0 && owner_ != self) return false;
        take(self);
        return true;
    }
    template <typename Rep, typename Period>
    bool try_lock_for(const std::chrono::duration<Rep, Period>& timeout) {
        std::unique_lock guard(mutex_);
        const auto self = std::this_thread::get_id();
        ++waiters_;
        const bool got =
            released_.wait_for(guard, timeout, [&] { return count_ == 0 || owner_ == self; });
        --waiters_;
        if (!got) return false;
        take(self);
        return true;
    }
    // Only by the holder.
    void unlock() {
        {
            std::lock_guard guard(mutex_);
            if (count_ == 0 || owner_ != std::this_thread::get_id()) return;
            if (--count_ != 0) return;
            owner_ = {};
            if (waiters_ == 0) return;  // drawing alone, the usual case: nobody to wake
        }
        released_.notify_one();
    }

private:
    void take(std::thread::id self) {
        owner_ = self;
        ++count_;
    }

    std::mutex mutex_;
    std::condition_variable released_;
    std::thread::id owner_;
    unsigned count_ = 0;
    unsigned waiters_ = 0;  // threads inside a wait
};

}  // namespace gravo::platform
