// Arithmetic on caller coordinates that any int may reach. Boxes and repaint
// rectangles are held to the int range: a wrapped edge would turn a repaint into
// an empty one. Positions wrap around as 32-bit ints do on the platform.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace gravo::draw {

constexpr int saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

constexpr int wrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace gravo::draw
