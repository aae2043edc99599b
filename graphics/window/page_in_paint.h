// Which page the window thread is copying to the screen, and which page a drawing
// call is drawing into. The paint copies the visual page without draw_mutex while
// no drawing call is in it, so that drawing goes on in the other pages meanwhile;
// a drawing call into the page being copied (the program swapped pages at that
// moment, or draws on the shown page) waits for that one copy to end, so a frame
// on the screen is never a mix of two.
//
// Each side announces its page and then looks at the other's (sequentially
// consistent, so that at least one of the two sees the other): a drawing call
// that finds its page copied waits, a paint that finds its page drawn into gives
// way and copies under draw_mutex instead.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace gravo {

class PageInPaint {
public:
    // One copy of a page, from its start to the end of the object's life.
    class Copy {
    public:
        ~Copy() {
            if (pages_) pages_->endCopy();
        }
        Copy(Copy&& other) noexcept
            : pages_(std::exchange(other.pages_, nullptr)), page_(other.page_) {}
        Copy(const Copy&) = delete;
        Copy& operator=(const Copy&) = delete;
        Copy& operator=(Copy&& other) noexcept {
            if (this == &other) return *this;
            if (pages_) pages_->endCopy();
            pages_ = std::exchange(other.pages_, nullptr);
            page_ = other.page_;
            return *this;
        }
        int page() const { return page_; }

    private:
        friend class PageInPaint;
        Copy(PageInPaint& pages, int page) : pages_(&pages), page_(page) {}
        PageInPaint* pages_;
        int page_;
    };

    // By the window thread: starts copying page, or nothing while a drawing call is
    // in it. Always starts while the caller holds draw_mutex.
    std::optional<Copy> tryCopy(int page) {
        copying_.store(page, std::memory_order_seq_cst);
        if (drawing_.load(std::memory_order_seq_cst) != page) return Copy(*this, page);
        endCopy();
        return std::nullopt;
    }

    // With draw_mutex held, before drawing into page: returns once that page is not
    // being copied, and keeps the paint out of it until leave. Nested calls (one
    // operation calling another) count; the outermost one chooses the page.
    void enter(int page) {
        if (depth_++ != 0) return;
        for (;;) {
            drawing_.store(page, std::memory_order_seq_cst);
            if (copying_.load(std::memory_order_seq_cst) != page) return;
            drawing_.store(kNone, std::memory_order_seq_cst);
            std::unique_lock lock(mutex_);
            ended_.wait(lock, [&] { return copying_.load(std::memory_order_relaxed) != page; });
        }
    }
    // Released, so that a paint that sees the page free comes after the drawing.
    void leave() {
        if (--depth_ == 0) drawing_.store(kNone, std::memory_order_release);
    }

private:
    // Released, so that drawing that sees the copy over comes after its reads.
    void endCopy() {
        {
            std::lock_guard lock(mutex_);
            copying_.store(kNone, std::memory_order_release);
        }
        ended_.notify_all();
    }

    static constexpr int kNone = -1;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::atomic<int> copying_{kNone};
    std::atomic<int> drawing_{kNone};
    int depth_ = 0;  // under draw_mutex
};

}  // namespace gravo
