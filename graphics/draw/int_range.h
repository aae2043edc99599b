// Arithmetic on caller coordinates that any int may reach. Boxes and repaint
// rectangles are held to the int range: a wrapped edge would turn a repaint into
// an empty one. Positions wrap around as 32-bit ints do on the platform.
#pragma once

#include <cstdint>

#include "platform/gdi/saturate.h"

namespace gravo::draw {

using gdi::saturate;

constexpr int wrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace gravo::draw
