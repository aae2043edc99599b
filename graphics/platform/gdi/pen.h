// Pens: the stock white pen (cosmetic, one pixel, solid), geometric pens of any
// width with user dash lengths, square end caps and bevel joins, and the null pen.
// A value type; how pens land on pixels is written down in raster/rules.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "color.h"

namespace gravo::gdi {

class Pen {
public:
    static constexpr int kMaxDashes = 16;

    // A solid one-pixel white pen; selecting it displaces nothing that needs deleting.
    static Pen stockWhite();

    // A pen that draws nothing: shapes drawn with it show only their interior.
    static Pen null();

    // width in logical units (values below 1 draw as 1); dashes alternate dash, gap,
    // dash, gap..., 2 to 16 entries (other counts draw solid). A dash of length L
    // covers L + 1 units along the line once the square caps are added for width 1.
    static Pen geometric(ColorRef color, int width, std::span<const std::uint32_t> dashes);

    ColorRef color() const { return color_; }
    int width() const { return width_; }
    bool cosmetic() const { return cosmetic_; }
    std::span<const std::uint32_t> dashes() const {
        return {dashes_.data(), static_cast<std::size_t>(dashCount_)};
    }
    bool solid() const;  // no gaps: draws every unit
    bool isNull() const { return null_; }

private:
    ColorRef color_ = 0x00FFFFFF;
    int width_ = 1;
    bool cosmetic_ = true;
    bool null_ = false;
    int dashCount_ = 0;
    std::array<std::uint32_t, kMaxDashes> dashes_{};
};

}  // namespace gravo::gdi
