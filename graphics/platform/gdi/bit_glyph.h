// One-bit pictures that text is made of (the glyphs of bitmap fonts), and the
// turn that text in the vertical direction takes. Values only.
#pragma once

#include <cstdint>
#include <span>

#include "geometry.h"

namespace gravo::gdi {

// How a picture is turned on the page.
enum class Turn {
    Upright,                  // rows run left to right, top row first
    QuarterCounterClockwise,  // rows run bottom to top, the top row at the left
};

// A picture `width` bits wide, each row `stride` bytes (at least width / 8 rounded
// up), rows.size() / stride rows; the most significant bit of a row's first byte
// is its leftmost pixel. Set bits are ink, clear ones are left alone.
struct BitGlyph {
    std::span<const std::uint8_t> rows;
    int width = 8;
    int stride = 1;

    int height() const { return stride > 0 ? static_cast<int>(rows.size()) / stride : 0; }
};

// A glyph and the logical point where its box's top left pixel goes.
struct PlacedGlyph {
    Point topLeft;
    BitGlyph glyph;
};

}  // namespace gravo::gdi
