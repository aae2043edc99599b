// An auto-reset event: signal() lets exactly one wait() through (or the next one to
// come), which then clears it; signals while it is set do not add up.
// A listener, when set, is told of every signal as well: that is how a thread waits
// for this event together with something else.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

namespace gravo::platform {

class AutoResetEvent {
public:
    void signal() {
        std::function<void()> listener;
        {
            std::lock_guard lock(mutex_);
            signalled_ = true;
            listener = listener_;
        }
        cv_.notify_one();
        if (listener) listener();
    }
    void setListener(std::function<void()> listener) {
        std::lock_guard lock(mutex_);
        listener_ = std::move(listener);
    }
    void reset() {
        std::lock_guard lock(mutex_);
        signalled_ = false;
    }
    void wait() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return signalled_; });
        signalled_ = false;
    }
    // false on time-out
    bool waitFor(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        if (!cv_.wait_for(lock, timeout, [this] { return signalled_; })) return false;
        signalled_ = false;
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
    std::function<void()> listener_;
};

}  // namespace gravo::platform
