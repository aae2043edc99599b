// A non-owning view of 32-bit pixel rows: the one shape every primitive writes through;
// and rows of such pixels as bytes a caller holds, for transfers onto a bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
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
