// Ink: what a pen or brush paints, resolved at drawing time into an 8 x 8 tile of
// pixels aligned to bitmap pixel (0, 0). Solid inks have one colour everywhere.
// Knows nothing of where or how the ink is laid down (span_painter.h does that).
#pragma once

#include <array>

#include "platform/gdi/brush.h"
#include "platform/gdi/color.h"

namespace gravo::gdi::raster {

struct Ink {
    std::array<Pixel, 64> tile{};  // row-major, tile[(y & 7) * 8 + (x & 7)]
    bool uniform = true;

    static Ink solid(ColorRef color);
    // Hatch lines in the brush colour, gaps in the background colour; pattern bits
    // 0 in the text colour and 1 in the background colour.
    static Ink of(const Brush& brush, ColorRef textColor, ColorRef backgroundColor);

    const Pixel* row(int y) const { return tile.data() + (y & 7) * 8; }
};

}  // namespace gravo::gdi::raster
