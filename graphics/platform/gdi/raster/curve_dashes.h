// Dashes along an ellipse's pen: each pen pixel takes the arc position of the
// point where the ray from the centre through it meets the ellipse, counted
// counter-clockwise from a start ray, and stays lit where a dash (with its caps)
// covers that position. Solid pens never come here.
#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/raster/dash.h"
#include "platform/gdi/raster/ellipse.h"
#include "platform/gdi/raster/span_sink.h"

namespace gravo::gdi::raster {

class CurveDashes final : public SpanSink {
public:
    // Positions start on the ray through `start` (a device point), or at the right
    // end of the ellipse without one; reach is how far a dash's caps reach past its
    // ends (half the pen width).
    CurveDashes(const EllipseShape& shape, std::optional<WidePoint> start,
                const DashPattern& dashes, double reach, SpanSink& out);

    // The arc length from the start ray counter-clockwise to the ray through p; the
    // whole ellipse when the rays coincide.
    double lengthTo(WidePoint p) const;

protected:
    void emit(int y, int x0, int x1) override;

private:
    double angleOf(double px2, double py2) const;  // parametric angle in [0, 2 pi)
    double lengthAt(double angle) const;           // from angle 0, any angle in [0, 4 pi)
    double position(int x, int y) const;

    EllipseShape shape_;
    const DashPattern& dashes_;
    double reach_;
    SpanSink& out_;
    double start_ = 0;  // parametric angle of the start ray
    double perimeter_ = 0;
    std::vector<double> table_;  // arc length at angles 2 pi k / (size - 1)
};

}  // namespace gravo::gdi::raster
