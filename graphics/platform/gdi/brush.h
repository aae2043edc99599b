// Brushes: solid, the six hatch styles, and 8 x 8 monochrome patterns. A value type.
// A hatch paints its lines in its own color and the gaps in the context's background
// color (the background mode is opaque); a pattern paints 0 bits in the context's
// text color and 1 bits in its background color, both read at drawing time.
// Patterns are aligned to pixel (0, 0) of the bitmap, whatever the viewport origin.
#pragma once

#include <array>
#include <cstdint>

#include "color.h"

namespace gravo::gdi {

enum class HatchStyle {
    Horizontal,       // -----
    Vertical,         // |||||
    ForwardDiagonal,  // \\\\\ (falling to the right)
    BackwardDiagonal, // ///// (rising to the right)
    Cross,            // +++++
    DiagonalCross,    // xxxxx
};

class Brush {
public:
    enum class Kind { Solid, Hatch, Pattern };

    static Brush solid(ColorRef color);
    static Brush hatch(HatchStyle style, ColorRef color);
    // rows[0] is the top row; the most significant bit is the leftmost pixel.
    static Brush pattern(const std::array<std::uint8_t, 8>& rows);
    static Brush stockWhite() { return solid(0x00FFFFFF); }
    static Brush stockBlack() { return solid(0x00000000); }

    Kind kind() const { return kind_; }
    ColorRef color() const { return color_; }  // solid and hatch brushes
    HatchStyle hatchStyle() const { return hatch_; }
    const std::array<std::uint8_t, 8>& rows() const { return rows_; }

private:
    Kind kind_ = Kind::Solid;
    ColorRef color_ = 0x00FFFFFF;
    HatchStyle hatch_ = HatchStyle::Horizontal;
    std::array<std::uint8_t, 8> rows_{};
};

}  // namespace gravo::gdi
