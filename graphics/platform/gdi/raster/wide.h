// Wide integer helpers: device points in 64 bits (a logical int plus the viewport
// origin does not fit an int), 128-bit products, and exact floor/ceil division.
#pragma once

#include <cstdint>

#include "platform/gdi/compiler_types.h"
#include "platform/gdi/geometry.h"

namespace gravo::gdi::raster {

struct WidePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend constexpr bool operator==(WidePoint, WidePoint) = default;
};

constexpr WidePoint widen(Point p) {
    return {p.x, p.y};
}

// Division rounding toward minus and plus infinity; d must not be 0.
template <class T>
constexpr T floorDiv(T n, T d) {
    T q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
    return q;
}

template <class T>
constexpr T ceilDiv(T n, T d) {
    T q = n / d;
    if ((n % d != 0) && ((n < 0) == (d < 0))) ++q;
    return q;
}

}  // namespace gravo::gdi::raster
