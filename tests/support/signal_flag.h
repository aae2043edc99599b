// A flag one thread raises and others wait for, on a mutex and a condition
// variable: std::atomic's wait can miss a notification under load with the C++
// library of some platforms (seen with MinGW under Wine), and tests must not hang.
#pragma once

#include <condition_variable>
#include <mutex>

namespace gravo::test {

class SignalFlag {
public:
    void raise() {
        {
            std::lock_guard lock(mutex_);
            raised_ = true;
        }
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return raised_; });
    }
    bool raised() const {
        std::lock_guard lock(mutex_);
        return raised_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool raised_ = false;
};

}  // namespace gravo::test
