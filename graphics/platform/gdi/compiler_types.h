// The two types the drawing layer takes from GCC and Clang rather than from the
// standard: a 128-bit integer, for exact products of 64-bit coordinates, and four
// pixels in one 16-byte register, for the row loops. Named here once, so that
// every user shares one spelling and a compiler without them fails in one place.
#pragma once

#include <cstddef>

#include "platform/gdi/color.h"

namespace gravo::gdi {

__extension__ typedef __int128 Int128;

// The bitwise operators and comparisons apply lane by lane, and a scalar operand
// applies to every lane.
using PixelLanes = Pixel __attribute__((vector_size(16)));
inline constexpr std::size_t kPixelLanes = sizeof(PixelLanes) / sizeof(Pixel);

}  // namespace gravo::gdi
