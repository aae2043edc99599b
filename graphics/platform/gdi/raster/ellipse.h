// Ellipses inscribed in a box, rows of their pixels, and angular sectors about
// their centre: what ellipse, arc and pie are drawn from. Coordinates are doubled
// device coordinates so that a box of odd size keeps an exact centre. The rules
// (which pixels are inside, where the pen band lies, how a sector cuts it) are in
// rules.h.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/raster/span_sink.h"
#include "platform/gdi/raster/wide.h"

namespace gravo::gdi::raster {

struct Columns {
    std::int64_t left, right;  // inclusive
};

class EllipseShape {
public:
    // The ellipse through the middles of the sides of the box with corners a and b
    // (pixel centres, in any order).
    static EllipseShape inBox(WidePoint a, WidePoint b);

    // The same centre with both doubled radii grown by `by` (shrunk when negative);
    // nullopt when a radius would become negative.
    std::optional<EllipseShape> grown(std::int64_t by) const;

    std::int64_t firstRow() const;
    std::int64_t lastRow() const;
    // The pixels of row y whose centres lie inside or on the ellipse.
    std::optional<Columns> row(std::int64_t y) const;

    std::int64_t centreX2() const { return cx2_; }
    std::int64_t centreY2() const { return cy2_; }
    std::int64_t radiusX2() const { return a2_; }
    std::int64_t radiusY2() const { return b2_; }

private:
    bool contains(std::int64_t x, std::int64_t y) const;  // exact when small enough
    std::int64_t cx2_ = 0, cy2_ = 0, a2_ = 0, b2_ = 0;
};

// The closed region swept counter-clockwise on the screen from the ray through
// `from` to the ray through `to` (device points), about a doubled centre. Rays in
// the same direction give the whole plane.
class Sector {
public:
    Sector(std::int64_t cx2, std::int64_t cy2, WidePoint from, WidePoint to);
    bool full() const { return kind_ == Kind::Full; }
    // The columns of row y inside the sector: up to two ranges; returns their count.
    int columns(std::int64_t y, Columns out[2]) const;

private:
    enum class Kind { Full, Half, Narrow, Wide };
    std::optional<Columns> halfPlane(std::int64_t vx, std::int64_t vy, std::int64_t y) const;
    std::int64_t cx2_, cy2_;
    std::int64_t sx_, sy_, ex_, ey_;  // doubled ray directions; `e` already reversed
    Kind kind_;
};

// Hands each row of the pen band (penWidth pixels wide, 0 for none) and of the
// interior to the sinks (either may be null), cut to the sector when one is given.
// The band and the interior never share a pixel.
void ellipseSpans(const EllipseShape& shape, int penWidth, const Sector* sector, SpanSink* pen,
                  SpanSink* interior);

// Where the ray from the centre through p meets the ellipse, to the nearest pixel.
WidePoint pointOnEllipse(const EllipseShape& shape, WidePoint p);
// The pixel at (or nearest, below and to the right of) the centre.
WidePoint centrePixel(const EllipseShape& shape);

}  // namespace gravo::gdi::raster
