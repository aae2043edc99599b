// Small pieces of the drawing frame shared by the operations of graphics/draw/:
// the current record, its active page under draw_mutex, and the repaint
// rectangles. Holds no state.
#pragma once

#include <algorithm>
#include <cstdint>

#include "draw/int_range.h"
#include "platform/gdi/geometry.h"
#include "window/window_table.h"

namespace gravo::draw {

// The current window's record; with none, the lookup ends the process.
inline WindowData& currentWindow() {
    return *GRAVO__GetWindowDataPtr(nullptr);
}

// The active page of a record, held under its draw_mutex for the object's
// lifetime (waiting at most 5000 ms): GRAVO__GetWingravoDC and
// GRAVO__ReleaseWingravoDC for a record already looked up. False when the mutex was
// not obtained; then nothing may be drawn.
class PageLock {
public:
    PageLock() : PageLock(currentWindow()) {}
    explicit PageLock(WindowData& w)
        : lock_(w), dc_(&w.page_dc[static_cast<std::size_t>(w.active_page.load())]) {}
    PageLock(const PageLock&) = delete;
    PageLock& operator=(const PageLock&) = delete;

    explicit operator bool() const { return static_cast<bool>(lock_); }
    gdi::DrawingContext& dc() const { return *dc_; }
    gdi::DrawingContext* operator->() const { return dc_; }

private:
    DrawLock lock_;
    gdi::DrawingContext* dc_;
};

// The repaint rectangle of a shape whose pixels run between two corners, both
// included (right and bottom excluded, hence the + 1).
constexpr gdi::Rect spanRect(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), saturate(std::int64_t{std::max(x1, x2)} + 1),
            saturate(std::int64_t{std::max(y1, y2)} + 1)};
}

// The repaint rectangle of a box given as left, top, right, bottom, both included.
constexpr gdi::Rect boxRect(int left, int top, int right, int bottom) {
    return {left, top, saturate(std::int64_t{right} + 1), saturate(std::int64_t{bottom} + 1)};
}

}  // namespace gravo::draw
