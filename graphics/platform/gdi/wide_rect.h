// Rectangles in 64-bit coordinates, for clipping a transfer whose logical position
// plus the viewport origin, or whose far corner, lies outside the int range.
// Half-open like Rect; nothing here touches pixels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "geometry.h"

namespace gravo::gdi {

struct WideRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;   // excluded
    std::int64_t bottom = 0;  // excluded

    static constexpr WideRect of(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

    constexpr bool empty() const { return right <= left || bottom <= top; }
    constexpr std::int64_t width() const { return right - left; }
    constexpr std::int64_t height() const { return bottom - top; }
    constexpr WideRect shifted(std::int64_t dx, std::int64_t dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    // Only meaningful once clipped to something that fits in an int.
    constexpr Rect narrow() const {
        return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                static_cast<int>(bottom)};
    }
};

constexpr WideRect intersect(const WideRect& a, const WideRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace gravo::gdi
