// The per-window record: all of one window's state, shared between the caller's
// thread (which draws) and the window thread (which owns the window and paints).
// Fields keep the names the rest of the library uses for them.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "graphics.h"
#include "platform/backend.h"
#include "platform/event.h"
#include "platform/gdi/drawing_context.h"
#include "platform/recursive_timed_mutex.h"
#include "window/locked_fifo.h"

namespace gravo {

inline constexpr int kPageCount = 4;
inline constexpr int kMouseKinds = 11;  // mouse messages 0x200 to 0x20A

struct MousePosition {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

using MouseHandler = void (*)(int x, int y);

// The factors of setusercharsize: stroked text at USER_CHAR_SIZE is multx / divx
// times its natural width and multy / divy times its natural height.
struct UserCharSize {
    int multx = 1;
    int divx = 1;
    int multy = 1;
    int divy = 1;
};

struct WindowData {
    int width = 0;
    int height = 0;
    int pos_left = 0;
    int pos_top = 0;
    std::string caption;
    LockedFifo<std::uint8_t> key_queue;
    arccoordstype arc_settings{};
    fillsettingstype fill_settings{};
    std::array<char, 8> user_fill_pattern{};
    linesettingstype line_settings{};
    textsettingstype text_settings{};
    UserCharSize user_char_size{};
    viewporttype view_settings{};
    platform::WindowHandle hwnd = nullptr;
    std::array<gdi::DrawingContext, kPageCount> page_dc;
    std::array<gdi::Bitmap, kPageCount> page_saved_bitmap;
    std::atomic<int> visual_page{0};
    std::atomic<int> active_page{0};
    bool double_buffered = false;
    bool close_exits = false;
    int draw_color = 0;
    int back_color = 0;
    platform::AutoResetEvent key_event;
    platform::AutoResetEvent ready_event;
    std::uint32_t thread_id = 0;
    int error_code = 0;
    int aspect_x = 0;
    int aspect_y = 0;
    std::atomic<std::int16_t> mouse_x{0};
    std::atomic<std::int16_t> mouse_y{0};
    std::array<LockedFifo<MousePosition>, kMouseKinds> click_queues;
    std::array<std::atomic<bool>, kMouseKinds> keep_all_clicks{};
    std::array<std::atomic<MouseHandler>, kMouseKinds> mouse_handlers{};
    bool auto_refresh = true;
    platform::RecursiveTimedMutex draw_mutex;
};

}  // namespace gravo
