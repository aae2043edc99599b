// Angles to arc end points.
#include "draw/arc_geometry.h"

#include <cmath>
#include <cstdint>

#include "draw/int_range.h"

namespace gravo::draw {

namespace {

gdi::Point pointAt(int x, int y, int xRadius, int yRadius, int angle) {
    const double radians = angle * 3.141592653589793 / 180;
    // Extended precision for the products, then truncation: the screen's y grows
    // downwards, hence the minus.
    const auto r = static_cast<long double>(radians);
    const long double dx = std::cos(r) * static_cast<long double>(xRadius);
    const long double dy = std::sin(r) * static_cast<long double>(yRadius);
    // |dx| <= |xRadius| and |dy| <= |yRadius|: both fit in 64 bits.
    return {saturate(x + static_cast<std::int64_t>(dx)),
            saturate(y - static_cast<std::int64_t>(dy))};
}

}  // namespace

ArcPoints ArcEndPoints(int x, int y, int xRadius, int yRadius, int startAngle, int endAngle) {
    return {pointAt(x, y, xRadius, yRadius, startAngle), pointAt(x, y, xRadius, yRadius, endAngle)};
}

}  // namespace gravo::draw
