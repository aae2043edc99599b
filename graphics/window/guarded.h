// A value of a window's record that several threads may read and write: each read
// and each write takes the whole value at once, so a reader sees either the old or
// the new settings, never half of each. A value small enough for the processor to
// move in one step is an atomic; a larger one has a lock of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <type_traits>

#include "platform/gdi/compiler_types.h"

namespace gravo {

// The unsigned word a value of T's size moves as, or void for other sizes.
template <std::size_t Size>
using WordOfSize = std::conditional_t<
    Size == 4, std::uint32_t, std::conditional_t<Size == 8, std::uint64_t, void>>;

// Whether a T moves as one lock-free word (without padding, so that comparing two
// values compares what they hold).
template <typename T>
constexpr bool movesAsOneWord() {
    using Word = WordOfSize<sizeof(T)>;
    if constexpr (std::is_void_v<Word>) {
        return false;
    } else {
        return std::atomic<Word>::is_always_lock_free && std::is_trivially_copyable_v<T> &&
               std::has_unique_object_representations_v<T>;
    }
}

template <typename T, bool = movesAsOneWord<T>()>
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

// Held as a word of its size, whatever T's own alignment: a value of bytes
// (alignment 1) would otherwise be an atomic that some compilers leave to a
// library call.
template <typename T>
class Guarded<T, true> {
    using Word = WordOfSize<sizeof(T)>;

public:
    // Released and acquired: what a thread did before a store is seen by the
    // thread that loads the value.
    T load() const { return gdi::bitCast<T>(value_.load(std::memory_order_acquire)); }
    void store(const T& value) { value_.store(gdi::bitCast<Word>(value), std::memory_order_release); }
    template <typename F>
    void update(F f) {
        Word old = value_.load(std::memory_order_relaxed);
        Word changed;
        do {
            T value = gdi::bitCast<T>(old);
            f(value);
            changed = gdi::bitCast<Word>(value);
        } while (!value_.compare_exchange_weak(old, changed, std::memory_order_acq_rel,
                                               std::memory_order_relaxed));
    }

private:
    std::atomic<Word> value_{gdi::bitCast<Word>(T{})};
};

}  // namespace gravo
