// Arc positions on an ellipse from a table of its arc length.
#include "platform/gdi/raster/curve_dashes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gravo::gdi::raster {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

}  // namespace

CurveDashes::CurveDashes(const EllipseShape& shape, std::optional<WidePoint> start,
                         const DashPattern& dashes, double reach, SpanSink& out)
    : SpanSink(out.clip()), shape_(shape), dashes_(dashes), reach_(reach), out_(out) {
    const double a = static_cast<double>(shape.radiusX2()) / 2;
    const double b = static_cast<double>(shape.radiusY2()) / 2;
    // Arc length by the midpoint rule over steps of about a pixel, at least 256.
    const double around = kTurn * std::max(a, b);
    const auto steps = static_cast<std::size_t>(std::clamp(around, 256.0, 65536.0));
    table_.reserve(steps + 1);
    const double dt = kTurn / static_cast<double>(steps);
    double length = 0;
    table_.push_back(length);
    for (std::size_t k = 0; k < steps; ++k) {
        const double t = (static_cast<double>(k) + 0.5) * dt;
        length += std::hypot(a * std::sin(t), b * std::cos(t)) * dt;
        table_.push_back(length);
    }
    perimeter_ = length;
    if (start)
        start_ = angleOf(static_cast<double>(2 * start->x - shape.centreX2()),
                         static_cast<double>(2 * start->y - shape.centreY2()));
}

double CurveDashes::angleOf(double px2, double py2) const {
    // The ray along (px, py) meets the ellipse at parametric angle t with
    // (a cos t, b sin t) parallel to (px, -py): scale by the radii, no division.
    const double a2 = static_cast<double>(shape_.radiusX2());
    const double b2 = static_cast<double>(shape_.radiusY2());
    if (px2 == 0 && py2 == 0) return 0;
    double t = std::atan2(-py2 * a2, px2 * b2);
    if (t < 0) t += kTurn;
    return t;
}

double CurveDashes::lengthAt(double angle) const {
    const double turns = std::floor(angle / kTurn);
    const double within = (angle - turns * kTurn) / kTurn * static_cast<double>(table_.size() - 1);
    const auto k = std::min(static_cast<std::size_t>(within), table_.size() - 2);
    const double f = within - static_cast<double>(k);
    return turns * perimeter_ + table_[k] + (table_[k + 1] - table_[k]) * f;
}

double CurveDashes::lengthTo(WidePoint p) const {
    double t = angleOf(static_cast<double>(2 * p.x - shape_.centreX2()),
                       static_cast<double>(2 * p.y - shape_.centreY2()));
    if (t <= start_) t += kTurn;
    return lengthAt(t) - lengthAt(start_);
}

double CurveDashes::position(int x, int y) const {
    double t = angleOf(static_cast<double>(2 * std::int64_t{x} - shape_.centreX2()),
                       static_cast<double>(2 * std::int64_t{y} - shape_.centreY2()));
    if (t < start_) t += kTurn;
    return lengthAt(t) - lengthAt(start_);
}

void CurveDashes::emit(int y, int x0, int x1) {
    int run = x0;
    for (int x = x0; x < x1; ++x) {
        if (dashes_.covers(position(x, y), reach_)) continue;
        if (run < x) out_.span(y, run, x);
        run = x + 1;
    }
    if (run < x1) out_.span(y, run, x1);
}

}  // namespace gravo::gdi::raster
