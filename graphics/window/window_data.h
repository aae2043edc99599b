// The per-window record: all of one window's state, shared between the threads
// that draw (any thread of the program) and the window thread (which owns the
// window and paints). Fields keep the names the rest of the library uses for them.
//
// The record is shared-owned: the window table, the window thread and every
// operation in flight each hold a reference, so it and its pages outlive the last
// operation that uses them. Settings that any thread may read or write are atomic
// or Guarded; the pages are guarded by draw_mutex.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <optional>
#include <string>

#include "graphics.h"
#include "platform/backend.h"
#include "platform/event.h"
#include "platform/gdi/drawing_context.h"
#include "platform/recursive_timed_mutex.h"
#include "platform/run/session.h"
#include "platform/window.h"
#include "window/guarded.h"
#include "window/key_queue.h"
#include "window/locked_fifo.h"
#include "window/page_contexts.h"
#include "window/page_in_paint.h"

namespace gravo {

inline constexpr int kPageCount = 4;
static_assert(PageContexts::kCount == kPageCount);
inline constexpr int kMouseKinds = 11;  // mouse messages 0x200 to 0x20A

struct MousePosition {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

using MouseHandler = void (*)(int x, int y);

// Set and read as one pair.
struct AspectRatio {
    int aspect_x = 0;
    int aspect_y = 0;
};

// The factors of setusercharsize: stroked text at USER_CHAR_SIZE is multx / divx
// times its natural width and multy / divy times its natural height.
struct UserCharSize {
    int multx = 1;
    int divx = 1;
    int multy = 1;
    int divy = 1;
};

// A window's graph_errors code, which graphresult reads once. Storing an error
// (anything but grOk) also counts it in a scripted run's summary.
class ErrorCode {
public:
    ErrorCode& operator=(int code) {
        code_.store(code);
        if (code != grOk) platform::run::interfaceError(code, grapherrormsg(code));
        return *this;
    }
    int exchange(int code) { return code_.exchange(code); }
    int load() const { return code_.load(); }
    operator int() const { return load(); }

private:
    std::atomic<int> code_{grOk};
};

struct WindowData {
    int width = 0;
    int height = 0;
    int pos_left = 0;
    int pos_top = 0;
    std::string caption;
    KeyQueue key_queue;
    Guarded<arccoordstype> arc_settings;
    Guarded<fillsettingstype> fill_settings;
    Guarded<std::array<char, 8>> user_fill_pattern;
    Guarded<linesettingstype> line_settings;
    Guarded<textsettingstype> text_settings;
    Guarded<UserCharSize> user_char_size;
    Guarded<viewporttype> view_settings;
    platform::WindowHandle hwnd = nullptr;
    PageContexts page_dc;
    std::array<gdi::Bitmap, kPageCount> page_saved_bitmap;
    // The pixels of the four pages, for painting: fixed while the pages exist.
    std::array<gdi::PixelView, kPageCount> page_pixels{};
    std::atomic<int> visual_page{0};
    std::atomic<int> active_page{0};
    bool double_buffered = false;
    bool close_exits = false;
    std::atomic<int> draw_color{0};
    std::atomic<int> back_color{0};
    platform::AutoResetEvent key_event;
    platform::AutoResetEvent ready_event;
    std::uint32_t thread_id = 0;
    ErrorCode error_code;
    Guarded<AspectRatio> aspect;
    std::atomic<std::int16_t> mouse_x{0};
    std::atomic<std::int16_t> mouse_y{0};
    std::array<LockedFifo<MousePosition>, kMouseKinds> click_queues;
    std::array<std::atomic<bool>, kMouseKinds> keep_all_clicks{};
    std::array<std::atomic<MouseHandler>, kMouseKinds> mouse_handlers{};
    std::atomic<bool> auto_refresh{true};
    platform::RecursiveTimedMutex draw_mutex;
    // Drawing into the page the window thread copies outside draw_mutex waits here.
    PageInPaint page_in_paint;

    // The window's id in the window table (-1 until entered).
    std::atomic<int> id{-1};
    // Set when the window is told to close: operations that reach the record after
    // that draw nothing, and a waiting getch stops waiting.
    std::atomic<bool> closed{false};
    // A drawing call dropped after waiting for the pages is reported once per window.
    std::atomic<bool> drop_reported{false};

    // The page drawing calls draw on; a setting of all pages goes there at once.
    std::size_t activePage() const { return static_cast<std::size_t>(active_page.load()); }

    // Marks part of the window (device pixels) or all of it for painting, without
    // erasing; from any thread, and nothing once the window is gone. Without memory
    // to note the part the request is lost (the next paint shows it) rather than
    // thrown through the interface.
    void invalidate(std::optional<gdi::Rect> deviceRect) {
        std::lock_guard lock(window_mutex_);
        if (!hwnd || closed) return;
        try {
            hwnd->invalidate(deviceRect, false);
        } catch (const std::bad_alloc&) {
        }
    }
    // The window, or null once its thread has let it go (what a scripted run plays
    // into; it checks that the window is still there before it does).
    platform::WindowHandle window() {
        std::lock_guard lock(window_mutex_);
        return hwnd;
    }

    // From a drawing call about to draw into the page the screen shows by
    // reference: the screen shows page replacement by reference instead (or, with
    // PageInPaint::kNone, a copy of its own); returns the page it shows by
    // reference now.
    int letGoOfShownPage(int replacement) {
        std::lock_guard lock(window_mutex_);
        if (!hwnd) return PageInPaint::kNone;
        std::optional<gdi::PixelView> picture;
        if (replacement != PageInPaint::kNone)
            picture = page_pixels[static_cast<std::size_t>(replacement)];
        return hwnd->stopShowing(picture) ? replacement : PageInPaint::kNone;
    }
    // The window thread forgets its window before the window goes.
    void detachWindow() {
        std::lock_guard lock(window_mutex_);
        hwnd = nullptr;
    }

private:
    std::mutex window_mutex_;  // hwnd against the end of the window thread
};

}  // namespace gravo
