// The X pixel value of a 0xRRGGBB color on a true-color visual, for drawing the
// window's frame and menu with core X requests (the picture itself goes through the
// presenter).
#pragma once

#include <X11/Xlib.h>

#include <bit>
#include <cstdint>

namespace gravo::platform::x11 {

inline unsigned long pixelColor(const Visual* visual, std::uint32_t rgb) {
    auto channel = [](std::uint32_t value8, unsigned long mask) {
        if (!mask) return 0ul;
        const int bits = std::popcount(mask);
        const unsigned long v = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
        return (v << std::countr_zero(mask)) & mask;
    };
    return channel((rgb >> 16) & 0xFF, visual->red_mask) |
           channel((rgb >> 8) & 0xFF, visual->green_mask) | channel(rgb & 0xFF, visual->blue_mask);
}

}  // namespace gravo::platform::x11
