// Which page the window thread is reading for the screen, which page the screen
// shows by reference (the backend reads the page itself, no copy of it), and which
// page a drawing call is drawing into.
//
// The paint reads the visual page without draw_mutex while no drawing call is in
// it, so that drawing goes on in the other pages meanwhile; a drawing call into the
// page being read (the program swapped pages at that moment, or draws on the shown
// page) waits for that one read to end, so a frame on the screen is never a mix of
// two. A drawing call into the page the screen shows by reference first has the
// screen let go of it: the screen takes the visual page instead when that is
// another one (swapbuffers asked for it to be shown), and else keeps a copy of
// what it shows.
//
// Each side announces its page and then looks at the other's (sequentially
// consistent, so that at least one of the two sees the other): a drawing call
// that finds its page read waits, a paint that finds its page drawn into gives
// way and reads it under draw_mutex instead. A drawing loop announces its page
// once, at the first call into it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace gravo {

class PageInPaint {
public:
    static constexpr int kNone = -1;

    // One read of a page by the window thread, from its start to the end of the
    // object's life.
    class Copy {
    public:
        ~Copy() {
            if (pages_) pages_->endCopy();
        }
        Copy(Copy&& other) noexcept
            : pages_(std::exchange(other.pages_, nullptr)), page_(other.page_) {}
        Copy& operator=(Copy&& other) noexcept {
            if (this == &other) return *this;
            if (pages_) pages_->endCopy();
            pages_ = std::exchange(other.pages_, nullptr);
            page_ = other.page_;
            return *this;
        }
        Copy(const Copy&) = delete;
        Copy& operator=(const Copy&) = delete;
        int page() const { return page_; }

    private:
        friend class PageInPaint;
        Copy(PageInPaint& pages, int page) : pages_(&pages), page_(page) {}
        PageInPaint* pages_;
        int page_;
    };

    // By the window thread: starts reading page, or nothing while drawing calls are
    // in it (the page last drawn into counts until another one is).
    std::optional<Copy> tryCopy(int page) {
        copying_.store(page, std::memory_order_seq_cst);
        if (drawing_.load(std::memory_order_seq_cst) != page) return Copy(*this, page);
        endCopy();
        return std::nullopt;
    }
    // The same with draw_mutex held: no drawing call is in any page then.
    Copy copyHoldingDrawMutex(int page) {
        drawing_.store(kNone, std::memory_order_relaxed);
        copying_.store(page, std::memory_order_seq_cst);
        return Copy(*this, page);
    }

    // By the window thread, while it reads the page: present(), which brings the
    // picture to the screen, returns the page the screen now shows by reference
    // (kNone when it keeps a picture of its own).
    template <typename Present>
    void present(Present&& present) {
        std::lock_guard lock(mutex_);
        shown_.store(present(), std::memory_order_seq_cst);
    }

    // With draw_mutex held, before drawing into page: returns once that page is
    // neither read nor shown by reference, and keeps the paint out of it until
    // leave. letGo(replacement) has the screen let go of the page it shows by
    // reference, showing the page replacement instead (or, with kNone, a copy of
    // its own), and returns the page it shows by reference then. Nested calls (one
    // operation calling another) count; the outermost one chooses the page.
    template <typename LetGo>
    void enter(int page, int visual, LetGo&& letGo) {
        if (depth_++ != 0) return;
        // Still the page of the last call: no read of it can have begun since, as
        // only this side or a paint holding draw_mutex changes drawing_.
        if (drawing_.load(std::memory_order_relaxed) == page) return;
        for (;;) {
            drawing_.store(page, std::memory_order_seq_cst);
            const bool read = copying_.load(std::memory_order_seq_cst) == page;
            if (!read && shown_.load(std::memory_order_seq_cst) != page) return;
            if (!read) {
                // The paint is out of this page now; only the screen holds it.
                std::lock_guard lock(mutex_);
                if (shown_.load(std::memory_order_relaxed) == page)
                    shown_.store(letGo(visual != page ? visual : kNone),
                                 std::memory_order_seq_cst);
                continue;
            }
            drawing_.store(kNone, std::memory_order_seq_cst);
            std::unique_lock lock(mutex_);
            ended_.wait(lock, [&] { return copying_.load(std::memory_order_relaxed) != page; });
        }
    }
    // The page stays announced until a call draws into another one (announcing
    // that one releases the drawing done before) or a paint takes draw_mutex.
    void leave() { --depth_; }

private:
    // Released, so that drawing that sees the read over comes after it.
    void endCopy() {
        {
            std::lock_guard lock(mutex_);
            copying_.store(kNone, std::memory_order_release);
        }
        ended_.notify_all();
    }

    std::mutex mutex_;  // shown_ changes and the screen with it, under it
    std::condition_variable ended_;
    std::atomic<int> copying_{kNone};
    std::atomic<int> shown_{kNone};
    std::atomic<int> drawing_{kNone};
    int depth_ = 0;  // under draw_mutex
};

}  // namespace gravo
