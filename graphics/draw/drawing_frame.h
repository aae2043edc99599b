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

// The current window's record, held by this thread until its next lookup; with
// none, the lookup ends the process.
inline WindowData& currentWindow() {
    return *GRAVO__GetWindowDataPtr(nullptr);
}

// The active page under draw_mutex: gravo::PageLock (window/window_table.h).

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

// A repaint rectangle of lines drawn with a pen of this width, grown by the pen's
// reach past their centre lines (half its width, and more at the corners of its
// ends: the width itself covers both).
constexpr gdi::Rect grownByPen(const gdi::Rect& r, int penWidth) {
    if (penWidth <= 1) return r;
    return {saturate(std::int64_t{r.left} - penWidth), saturate(std::int64_t{r.top} - penWidth),
            saturate(std::int64_t{r.right} + penWidth), saturate(std::int64_t{r.bottom} + penWidth)};
}

}  // namespace gravo::draw
