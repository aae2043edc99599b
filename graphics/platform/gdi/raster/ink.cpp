// Brush to ink: the hatch pictures and the pattern bit order.
#include "platform/gdi/raster/ink.h"

#include <utility>

namespace gravo::gdi::raster {
namespace {

// Whether pixel (x, y) of an 8 x 8 cell lies on a line of the hatch. Every line
// goes through the cell's corner pixel (0, 0), so the two diagonals cross on whole
// pixels and a hatch starts at bitmap pixel (0, 0).
bool onHatch(HatchStyle style, int x, int y) {
    const bool horizontal = y == 0;
    const bool vertical = x == 0;
    const bool falling = x == y;           // "\" : down to the right
    const bool rising = (x + y) % 8 == 0;  // "/" : up to the right
    switch (style) {
        case HatchStyle::Horizontal:
            return horizontal;
        case HatchStyle::Vertical:
            return vertical;
        case HatchStyle::ForwardDiagonal:
            return falling;
        case HatchStyle::BackwardDiagonal:
            return rising;
        case HatchStyle::Cross:
            return horizontal || vertical;
        case HatchStyle::DiagonalCross:
            return falling || rising;
    }
    return false;
}

}  // namespace

Ink Ink::solid(ColorRef color) {
    Ink ink;  // no tile: nothing else to fill or copy
    ink.color = toPixel(color);
    return ink;
}

Ink Ink::of(const Brush& brush, ColorRef textColor, ColorRef backgroundColor) {
    if (brush.kind() == Brush::Kind::Solid) return solid(brush.color());
    auto tile = std::make_shared<Tile>();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ColorRef c = 0;
            if (brush.kind() == Brush::Kind::Hatch) {
                c = onHatch(brush.hatchStyle(), x, y) ? brush.color() : backgroundColor;
            } else {
                const bool one = (brush.rows()[static_cast<std::size_t>(y)] >> (7 - x)) & 1u;
                c = one ? backgroundColor : textColor;
            }
            (*tile)[static_cast<std::size_t>(y * 8 + x)] = toPixel(c);
        }
    }
    Ink ink;
    ink.tile = std::move(tile);
    return ink;
}

}  // namespace gravo::gdi::raster
