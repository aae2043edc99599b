// Geometry of the curved primitives: the bounding box of a centre and two radii,
// and the points where two angles (degrees, counter-clockwise on the screen from
// three o'clock) meet the ellipse. Pure functions.
#pragma once

#include "platform/gdi/geometry.h"

namespace gravo::draw {

struct ArcPoints {
    gdi::Point start;
    gdi::Point end;
};

// (x - xRadius, y - yRadius) to (x + xRadius, y + yRadius); radii are not checked.
constexpr gdi::Rect CenterToBox(int x, int y, int xRadius, int yRadius) {
    return {x - xRadius, y - yRadius, x + xRadius, y + yRadius};
}

// The products of radius and cosine or sine are truncated toward zero, never
// rounded: 30 degrees at radius 50 rises by 24.
ArcPoints ArcEndPoints(int x, int y, int xRadius, int yRadius, int startAngle, int endAngle);

}  // namespace gravo::draw
