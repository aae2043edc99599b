// The sixteen standard colours as device colours, in their fixed order (black,
// blue, green, cyan, red, magenta, brown, light gray, dark gray, the light ones,
// yellow, white): the one table behind the palette numbers 0..15 of the drawing
// interface and the colour table of 4-bit DIBs.
#pragma once

#include <array>

#include "color.h"

namespace gravo::gdi {

inline constexpr std::array<ColorRef, 16> kStandardColors = {
    rgb(0, 0, 0),       rgb(0, 0, 128),     rgb(0, 128, 0),     rgb(0, 128, 128),
    rgb(128, 0, 0),     rgb(128, 0, 128),   rgb(128, 128, 0),   rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(128, 128, 255), rgb(128, 255, 128), rgb(128, 255, 255),
    rgb(255, 128, 128), rgb(255, 128, 255), rgb(255, 255, 0),   rgb(255, 255, 255),
};

}  // namespace gravo::gdi
