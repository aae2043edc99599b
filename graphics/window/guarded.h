// A value of a window's record that several threads may read and write: each read
// and each write takes the whole value under a lock of its own, so a reader sees
// either the old or the new settings, never half of each.
#pragma once

#include <mutex>

namespace gravo {

template <typename T>
class Guarded {
public:
    T load() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void store(const T& value) {
        std::lock_guard lock(mutex_);
        value_ = value;
    }
    // Changes part of the value in place: f(T&).
    template <typename F>
    void update(F f) {
        std::lock_guard lock(mutex_);
        f(value_);
    }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace gravo
