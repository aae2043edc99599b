// What the library takes from GCC and Clang rather than from the standard: a 128-bit
// integer, for exact products of 64-bit coordinates; four pixels in one 16-byte
// register, for the row loops; and the bit cast, which not every standard library
// the library is built with has yet (the browser's). Named here once, so that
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

template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

}  // namespace gravo::gdi
