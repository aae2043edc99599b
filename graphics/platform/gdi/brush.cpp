// Brush construction. How a brush turns into pixels (hatch lines, pattern bits,
// colors read at drawing time) is in raster/ink.cpp.
#include "brush.h"

namespace gravo::gdi {

Brush Brush::solid(ColorRef color) {
    Brush brush;
    brush.kind_ = Kind::Solid;
    brush.color_ = color;
    return brush;
}

Brush Brush::hatch(HatchStyle style, ColorRef color) {
    Brush brush;
    brush.kind_ = Kind::Hatch;
    brush.hatch_ = style;
    brush.color_ = color;
    return brush;
}

Brush Brush::pattern(const std::array<std::uint8_t, 8>& rows) {
    Brush brush;
    brush.kind_ = Kind::Pattern;
    brush.rows_ = rows;
    return brush;
}

}  // namespace gravo::gdi
