// A FIFO with a lock of its own, for values that cross from the window thread
// (which appends) to other threads (which read).
#pragma once

#include <deque>
#include <mutex>
#include <optional>

namespace gravo {

template <typename T>
class LockedFifo {
public:
    void push(const T& value) {
        std::lock_guard lock(mutex_);
        items_.push_back(value);
    }
    // Leaves exactly this value in the queue.
    void replaceAll(const T& value) {
        std::lock_guard lock(mutex_);
        items_.clear();
        items_.push_back(value);
    }
    std::optional<T> pop() {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        T value = items_.front();
        items_.pop_front();
        return value;
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return items_.empty();
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }
    void clear() {
        std::lock_guard lock(mutex_);
        items_.clear();
    }
    std::deque<T> snapshot() const {
        std::lock_guard lock(mutex_);
        return items_;
    }

private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

}  // namespace gravo
