// Geometry of the curved primitives: the bounding box of a centre and two radii,
// and the points where two angles (degrees, counter-clockwise on the screen from
// three o'clock) meet the ellipse. Pure functions.
#pragma once

#include <cstdint>

#include "draw/int_range.h"
#include "platform/gdi/geometry.h"

namespace gravo::draw {

struct ArcPoints {
    gdi::Point start;
    gdi::Point end;
};

// (x - xRadius, y - yRadius) to (x + xRadius, y + yRadius); radii are not checked.
// Edges beyond the int range stay at its ends.
constexpr gdi::Rect CenterToBox(int x, int y, int xRadius, int yRadius) {
    return {saturate(std::int64_t{x} - xRadius), saturate(std::int64_t{y} - yRadius),
            saturate(std::int64_t{x} + xRadius), saturate(std::int64_t{y} + yRadius)};
}

// The products of radius and cosine or sine are truncated toward zero, never
// rounded: 30 degrees at radius 50 rises by 24.
ArcPoints ArcEndPoints(int x, int y, int xRadius, int yRadius, int startAngle, int endAngle);

}  // namespace gravo::draw
