// Pixel and device color formats of the drawing layer.
// Pixels in memory are 0x00RRGGBB (bytes blue, green, red, unused); device colors,
// what callers pass in, are 0x00BBGGRR. Conversion happens only at this boundary.
#pragma once

#include <cstdint>

namespace gravo::gdi {

using Pixel = std::uint32_t;     // 0x00RRGGBB
using ColorRef = std::uint32_t;  // 0x00BBGGRR

// Returned by pixel reads outside the bitmap or the clip.
inline constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;

constexpr ColorRef rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return ColorRef{red} | ColorRef{green} << 8 | ColorRef{blue} << 16;
}

constexpr Pixel toPixel(ColorRef c) {
    return (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}

constexpr ColorRef toColorRef(Pixel p) {
    return (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
}

}  // namespace gravo::gdi
