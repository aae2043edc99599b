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

// rows.size() rows of `width` bits (1 to 8) each, one byte a row, the most
// significant bit the leftmost pixel; set bits are ink, clear ones are left alone.
struct BitGlyph {
    std::span<const std::uint8_t> rows;
    int width = 8;
};

// A glyph and the logical point where its box's top left pixel goes.
struct PlacedGlyph {
    Point topLeft;
    BitGlyph glyph;
};

}  // namespace gravo::gdi
