// A non-owning view of 32-bit pixel rows: the one shape every primitive writes through.
#pragma once

#include <cstddef>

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

}  // namespace gravo::gdi
