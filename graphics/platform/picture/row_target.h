// Where the rows of a picture drawn at its own size go: its pixel (x, y) onto
// pixels at (at.x + x, at.y + y), written only inside visible, which lies inside
// pixels. A decoder writes a row that shows whole straight into the page, and one
// that shows in part through a row of its own.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/gdi/pixel_view.h"

namespace gravo::platform {

struct RowTarget {
    gdi::PixelView pixels;
    gdi::Rect visible;
    gdi::Point at;

    // The whole picture at the top left corner of a bitmap of its size.
    static RowTarget whole(gdi::PixelView bitmap) { return {bitmap, bitmap.bounds(), {0, 0}}; }

    // Where picture row y, width pixels long, can be decoded straight onto the
    // page; null when it shows only in part, or not at all.
    gdi::Pixel* wholeRow(int y, int width) const {
        const int to = at.y + y;
        if (to < visible.top || to >= visible.bottom || at.x < visible.left ||
            at.x + width > visible.right)
            return nullptr;
        return pixels.row(to) + at.x;
    }
    // Whether any of picture row y shows.
    bool shows(int y) const { return at.y + y >= visible.top && at.y + y < visible.bottom; }
    // The columns of the picture that show: [first, last).
    int firstColumn() const { return std::max(visible.left - at.x, 0); }
    int lastColumn(int width) const { return std::min(visible.right - at.x, width); }
    // Copies what shows of picture row y from a decoded row.
    void put(int y, const gdi::Pixel* row, int width) const {
        if (!shows(y)) return;
        const int first = firstColumn(), last = lastColumn(width);
        if (first < last) std::copy(row + first, row + last, pixels.row(at.y + y) + at.x + first);
    }
};

// Where a decoder puts a picture of the given size once it knows it: nothing gives
// up the decode.
using TargetForSize = std::function<std::optional<RowTarget>(gdi::Size)>;

}  // namespace gravo::platform
