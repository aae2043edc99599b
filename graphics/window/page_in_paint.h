// The page the window thread is copying to the screen without draw_mutex. When the
// visual page is not the active one, the paint copies it outside the lock, so that
// drawing goes on in the active page meanwhile; a drawing call whose active page is
// the one being copied (the program switched pages at that moment) waits for the
// copy to end, so a frame on the screen is never a mix of two.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace gravo {

class PageInPaint {
public:
    // One copy, from its start (by the window thread, with draw_mutex held) to the
    // end of the object's life, however the copy ends.
    class Copy {
    public:
        Copy(PageInPaint& pages, int page) : pages_(pages) { pages_.begin(page); }
        ~Copy() { pages_.end(); }
        Copy(const Copy&) = delete;
        Copy& operator=(const Copy&) = delete;

    private:
        PageInPaint& pages_;
    };

    // With draw_mutex held, before drawing into page: returns once that page is not
    // being copied. The copy never waits for draw_mutex, so this ends.
    void awaitNotCopying(int page) {
        // Set under draw_mutex, which the caller holds: what it reads is current
        // or already over.
        if (page_.load(std::memory_order_acquire) != page) return;
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [&] { return page_.load(std::memory_order_relaxed) != page; });
    }

private:
    void begin(int page) {
        std::lock_guard lock(mutex_);
        page_.store(page, std::memory_order_relaxed);
    }
    // Released, so that drawing that sees the copy over comes after its reads.
    void end() {
        {
            std::lock_guard lock(mutex_);
            page_.store(kNone, std::memory_order_release);
        }
        ended_.notify_all();
    }

    static constexpr int kNone = -1;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::atomic<int> page_{kNone};
};

}  // namespace gravo
