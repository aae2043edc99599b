// A value of a window's record that several threads may read and write: each read
// and each write takes the whole value at once, so a reader sees either the old or
// the new settings, never half of each. A value small enough for the processor to
// move in one step is an atomic; a larger one is read without a lock too (below).
#pragma once

#include <array>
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

// A larger value is held as words that a reader copies without a lock: writers,
// one at a time under a lock, make a sequence number odd while they write, and a
// reader that finds it changed across its copy copies again. One that meets
// writes twice reads under the lock, so that no reader ever spins on a writer.
template <typename T, bool = movesAsOneWord<T>()>
class Guarded {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
    static constexpr std::size_t kWords = sizeof(T) / 4;
    using Words = std::array<std::uint32_t, kWords>;

public:
    Guarded() { copyIn(T{}); }

    T load() const {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const unsigned before = sequence_.load(std::memory_order_acquire);
            if (before % 2 != 0) continue;
            // A word of a write that began after the first look brings that
            // write's odd sequence into the second look (acquired from its release).
            const T value = copyOut();
            if (sequence_.load(std::memory_order_relaxed) == before) return value;
        }
        std::lock_guard lock(mutex_);
        return copyOut();
    }
    void store(const T& value) {
        std::lock_guard lock(mutex_);
        write(value);
    }
    // Changes part of the value in place: f(T&).
    template <typename F>
    void update(F f) {
        std::lock_guard lock(mutex_);
        T value = copyOut();
        f(value);
        write(value);
    }

private:
    // Under mutex_.
    void write(const T& value) {
        const unsigned before = sequence_.load(std::memory_order_relaxed);
        sequence_.store(before + 1, std::memory_order_relaxed);
        copyIn(value);
        sequence_.store(before + 2, std::memory_order_release);
    }
    // Each word released and acquired: a reader that sees one new word sees the odd
    // sequence stored before it.
    void copyIn(const T& value) {
        const auto words = gdi::bitCast<Words>(value);
        for (std::size_t i = 0; i < kWords; ++i) words_[i].store(words[i], std::memory_order_release);
    }
    T copyOut() const {
        Words words;
        for (std::size_t i = 0; i < kWords; ++i) words[i] = words_[i].load(std::memory_order_acquire);
        return gdi::bitCast<T>(words);
    }

    mutable std::mutex mutex_;  // between writers, and for a reader that met two writes
    std::atomic<unsigned> sequence_{0};
    std::array<std::atomic<std::uint32_t>, kWords> words_;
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
