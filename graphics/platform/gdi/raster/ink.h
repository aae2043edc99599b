// Ink: what a pen or brush paints, resolved at drawing time into one colour or an
// 8 x 8 tile of pixels aligned to bitmap pixel (0, 0). Solid inks carry no tile,
// so making and copying one (every drawing call does) costs a pixel, not 64.
// Knows nothing of where or how the ink is laid down (span_painter.h does that).
#pragma once

#include <array>
#include <memory>

#include "platform/gdi/brush.h"
#include "platform/gdi/color.h"

namespace gravo::gdi::raster {

struct Ink {
    using Tile = std::array<Pixel, 64>;  // row-major, tile[(y & 7) * 8 + (x & 7)]
    Pixel color = 0;                     // everywhere, when there is no tile
    std::shared_ptr<const Tile> tile;    // shared, so that copies stay small

    static Ink solid(ColorRef color);
    // Hatch lines in the brush colour, gaps in the background colour; pattern bits
    // 0 in the text colour and 1 in the background colour.
    static Ink of(const Brush& brush, ColorRef textColor, ColorRef backgroundColor);

    bool uniform() const { return !tile; }
    // The eight pixels of row y's tile row; of a uniform ink, its one colour.
    const Pixel* row(int y) const { return tile ? tile->data() + (y & 7) * 8 : &color; }
};

}  // namespace gravo::gdi::raster
