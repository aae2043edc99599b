// A non-owning view of 32-bit pixel rows: the one shape every primitive writes through;
// and rows of such pixels as bytes a caller holds, for transfers onto a bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "color.h"
#include "geometry.h"

namespace gravo::gdi {

struct PixelView {
    Pixel* data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // in pixels, between the starts of two rows

    Pixel* row(int y) const { return data + stride * y; }
    Rect bounds() const { return {0, 0, width, height}; }
};

// Copies the pixels of r, clipped to both views, to the same place of another view.
inline void copyRect(const PixelView& from, const PixelView& to, const Rect& r) {
    const Rect c = intersect(intersect(r, from.bounds()), to.bounds());
    for (int y = c.top; y < c.bottom; ++y)
        std::memcpy(to.row(y) + c.left, from.row(y) + c.left,
                    static_cast<std::size_t>(c.width()) * sizeof(Pixel));
}

// width x height pixels in the bitmaps' format, row y starting rowBytes * y bytes
// into bytes (rowBytes >= 0), at any alignment. Pixels, or parts of them, past the end of bytes
// read as 0.
struct PixelBytes {
    std::span<const std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    std::int64_t rowBytes = 0;
};

}  // namespace gravo::gdi
