// A value of a window's record that several threads may read and write: each read
// and each write takes the whole value at once, so a reader sees either the old or
// the new settings, never half of each. A value small enough for the processor to
// move in one step is an atomic; a larger one has a lock of its own.
#pragma once

#include <atomic>
#include <mutex>
#include <type_traits>

namespace gravo {

// (Without padding, so that comparing two values compares what they hold.)
template <typename T, bool = std::atomic<T>::is_always_lock_free &&
                             std::has_unique_object_representations_v<T>>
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

template <typename T>
class Guarded<T, true> {
public:
    // Released and acquired: what a thread did before a store is seen by the
    // thread that loads the value.
    T load() const { return value_.load(std::memory_order_acquire); }
    void store(const T& value) { value_.store(value, std::memory_order_release); }
    template <typename F>
    void update(F f) {
        T old = value_.load(std::memory_order_relaxed);
        T changed = old;
        do {
            changed = old;
            f(changed);
        } while (!value_.compare_exchange_weak(old, changed, std::memory_order_acq_rel,
                                               std::memory_order_relaxed));
    }

private:
    std::atomic<T> value_{T{}};
};

}  // namespace gravo
