// Thin and wide strokes of polylines and closed outlines.
#include "platform/gdi/raster/stroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/raster/convex.h"
#include "platform/gdi/raster/dash.h"
#include "platform/gdi/raster/edges.h"
#include "platform/gdi/raster/line.h"
#include "platform/gdi/raster/pixel_fill.h"
#include "platform/gdi/raster/small_vector.h"
#include "platform/gdi/raster/span_painter.h"

namespace gravo::gdi::raster {
namespace {

constexpr int kFracBits = 8;  // sub-pixel precision of wide strokes
constexpr double kUnit = 1 << kFracBits;

// The path without repeated points (a closed one also without a last point equal
// to its first). Zero-length segments have no direction to draw.
class DistinctPoints {
public:
    DistinctPoints(std::span<const WidePoint> points, bool closed) {
        points_.reserve(points.size());
        for (const WidePoint& p : points)
            if (points_.empty() || !(points_[points_.size() - 1] == p)) points_.push_back(p);
        if (closed && points_.size() > 1 && points_[points_.size() - 1] == points_[0]) drop_ = 1;
    }
    std::span<const WidePoint> points() const {
        return std::span<const WidePoint>(points_).first(points_.size() - drop_);
    }

private:
    SmallVector<WidePoint, 32> points_;  // everyday paths stay off the heap
    std::size_t drop_ = 0;
};

double segmentLength(WidePoint a, WidePoint b) {
    return std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y));
}

// --- one-pixel pens ------------------------------------------------------------

// draw(line, range) for the lit index ranges of every segment; pixels at shared
// vertices come twice.
template <class Draw>
void walkThin(std::span<const WidePoint> pts, bool closed, const DashPattern& dashes,
              const Rect& clip, double offset, Draw&& draw) {
    if (pts.size() == 1) {
        const LinePixels dot(pts[0], pts[0]);
        draw(dot, dot.visible(clip));
        return;
    }
    const std::size_t segments = closed ? pts.size() : pts.size() - 1;
    double start = offset;  // arc position of the segment's first point
    for (std::size_t k = 0; k < segments; ++k) {
        const WidePoint a = pts[k], b = pts[(k + 1) % pts.size()];
        const LinePixels line(a, b);
        const IndexRange seen = line.visible(clip);
        if (dashes.solid()) {
            draw(line, seen);
            continue;
        }
        const double length = segmentLength(a, b);
        if (!seen.empty()) {
            // Pixel i sits at arc position start + i * length / n; a dash [s, e]
            // with its caps covers positions [s - 1/2, e + 1/2).
            const double n = static_cast<double>(line.steps());
            const double perStep = length / n;
            const double from = start + static_cast<double>(seen.first) * perStep - 0.5;
            const double to = start + static_cast<double>(seen.last) * perStep + 0.5;
            dashes.forEach(from, to, [&](double s, double e) {
                IndexRange r{static_cast<std::int64_t>(std::ceil((s - 0.5 - start) / perStep)),
                             static_cast<std::int64_t>(std::ceil((e + 0.5 - start) / perStep)) - 1};
                r.first = std::max(r.first, seen.first);
                r.last = std::min(r.last, seen.last);
                draw(line, r);
            });
        }
        start += length;
    }
}

// --- wide pens -------------------------------------------------------------------

struct Vec {
    double x, y;
};

// Rounds a convex piece to fixed point, turned so that every piece has the same
// orientation (then non-zero winding is their union); false when it has no area.
template <std::size_t N>
bool toFixed(const Vec (&pts)[N], WidePoint (&fixed)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        fixed[i] = {std::llround(pts[i].x * kUnit), std::llround(pts[i].y * kUnit)};
    Int128 area = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const WidePoint& p = fixed[i];
        const WidePoint& q = fixed[(i + 1) % N];
        area += Int128{p.x} * q.y - Int128{q.x} * p.y;
    }
    if (area == 0) return false;
    if (area < 0) std::reverse(fixed, fixed + N);
    return true;
}

// The four corners of the body from offset t0 to t1 along a + t u, half wide.
void bodyCorners(Vec a, Vec u, double t0, double t1, double half, Vec (&quad)[4]) {
    const Vec n{-u.y, u.x};
    const Vec p0{a.x + u.x * t0, a.y + u.y * t0}, p1{a.x + u.x * t1, a.y + u.y * t1};
    quad[0] = {p0.x + n.x * half, p0.y + n.y * half};
    quad[1] = {p1.x + n.x * half, p1.y + n.y * half};
    quad[2] = {p1.x - n.x * half, p1.y - n.y * half};
    quad[3] = {p0.x - n.x * half, p0.y - n.y * half};
}

class WideStroker {
public:
    WideStroker(double halfWidth, const Rect& clip)
        : half_(halfWidth),
          margin_{clip.left - halfWidth - 2, clip.top - halfWidth - 2,
                  clip.right - 1 + halfWidth + 2, clip.bottom - 1 + halfWidth + 2},
          edges_(kFracBits) {}

    // The body of a dash on the segment a->b between arc offsets [t0, t1] from a,
    // lengthened by half the width at the ends that carry a cap.
    void piece(Vec a, Vec u, double t0, double t1, bool capStart, bool capEnd) {
        if (capStart) t0 -= half_;
        if (capEnd) t1 += half_;
        Vec quad[4];
        bodyCorners(a, u, t0, t1, half_, quad);
        convex(quad);
    }

    // The bevel on the outer side of the turn at v from direction u1 to u2.
    void bevel(Vec v, Vec u1, Vec u2) {
        const Vec n1{-u1.y, u1.x}, n2{-u2.y, u2.x};
        const double turn = u2.x * n1.x + u2.y * n1.y;  // > 0: turning towards n1
        if (turn == 0) return;
        const double side = turn > 0 ? -half_ : half_;
        const Vec tri[3] = {
            v, {v.x + n1.x * side, v.y + n1.y * side}, {v.x + n2.x * side, v.y + n2.y * side}};
        convex(tri);
    }

    // The offsets [t0, t1] along a->b (unit u, length len) near enough to the clip
    // to matter; false when the segment stays clear of it.
    bool nearClip(Vec a, Vec u, double len, double& t0, double& t1) const {
        t0 = 0;
        t1 = len;
        const double p[4] = {-u.x, u.x, -u.y, u.y};
        const double q[4] = {a.x - margin_[0], margin_[2] - a.x, a.y - margin_[1],
                             margin_[3] - a.y};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return false;
            } else {
                const double t = q[i] / p[i];
                if (p[i] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
            }
        }
        return t0 <= t1;
    }

    bool near(Vec v) const {
        return v.x >= margin_[0] && v.x <= margin_[2] && v.y >= margin_[1] && v.y <= margin_[3];
    }

    void fill(SpanSink& sink) const { edges_.fill(FillRule::NonZero, sink); }

private:
    template <std::size_t N>
    void convex(const Vec (&pts)[N]) {
        WidePoint fixed[N];
        if (toFixed(pts, fixed)) edges_.addClosed(fixed);
    }

    double half_;
    double margin_[4];  // left, top, right, bottom of the clip grown by the pen
    EdgeList edges_;
};

Vec toVec(WidePoint p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

void strokeWide(std::span<const WidePoint> pts, bool closed, const Pen& pen,
                const DashPattern& dashes, double offset, SpanSink& sink) {
    const double half = pen.width() / 2.0;
    WideStroker stroker(half, sink.clip());
    if (pts.size() == 1) {
        if (stroker.near(toVec(pts[0]))) stroker.piece(toVec(pts[0]), {1, 0}, 0, 0, true, true);
        stroker.fill(sink);
        return;
    }
    const std::size_t segments = closed ? pts.size() : pts.size() - 1;
    std::vector<double> starts(segments + 1, offset);
    for (std::size_t k = 0; k < segments; ++k)
        starts[k + 1] = starts[k] + segmentLength(pts[k], pts[(k + 1) % pts.size()]);
    const double total = starts[segments];
    // A closed outline whose pattern is on across its first point joins there.
    const bool joinsAtStart = closed && dashes.continuesAt(total);

    auto direction = [&](std::size_t k) {
        const Vec a = toVec(pts[k]), b = toVec(pts[(k + 1) % pts.size()]);
        const double len = starts[k + 1] - starts[k];
        return Vec{(b.x - a.x) / len, (b.y - a.y) / len};
    };

    for (std::size_t k = 0; k < segments; ++k) {
        const Vec a = toVec(pts[k]);
        const Vec u = direction(k);
        const double len = starts[k + 1] - starts[k];
        const bool first = k == 0, last = k + 1 == segments;
        double t0 = 0, t1 = 0;
        if (stroker.nearClip(a, u, len, t0, t1)) {
            if (dashes.solid()) {
                stroker.piece(a, u, 0, len, !closed && first, !closed && last);
            } else {
                const double s = starts[k];
                dashes.forEach(s + t0 - half, s + t1 + half, [&](double ds, double de) {
                    const double la = ds - s, lb = de - s;
                    if (lb < 0 || la > len) return;
                    bool capStart = la >= 0 || (!closed && first);
                    bool capEnd = lb <= len || (!closed && last);
                    if (closed && first && la <= 0 && joinsAtStart) capStart = false;
                    if (closed && last && lb >= len && joinsAtStart) capEnd = false;
                    stroker.piece(a, u, std::max(la, 0.0), std::min(lb, len), capStart, capEnd);
                });
            }
        }
        // The join at the segment's end point.
        const bool hasNext = !last || closed;
        if (hasNext) {
            const Vec v = toVec(pts[(k + 1) % pts.size()]);
            const bool on =
                last ? joinsAtStart || dashes.solid() : dashes.continuesAt(starts[k + 1]);
            if (on && stroker.near(v)) stroker.bevel(v, u, direction((k + 1) % segments));
        }
    }
    stroker.fill(sink);
}

bool wide(const Pen& pen) {
    return pen.width() > 1;
}

// A solid wide line is one convex piece: filled straight into the pixels, the same
// pixels the general stroker gives it.
void strokeWideLine(const Target& target, WidePoint from, WidePoint to, const Pen& pen,
                    MixMode mix) {
    const double half = pen.width() / 2.0;
    const Vec a = toVec(from), b = toVec(to);
    const double len = segmentLength(from, to);
    const Vec u{(b.x - a.x) / len, (b.y - a.y) / len};
    Vec quad[4];
    bodyCorners(a, u, -half, len + half, half, quad);
    WidePoint fixed[4];
    if (!toFixed(quad, fixed)) return;
    const Pixel color = toPixel(pen.color());
    // Rows come clipped to the clip's rows; columns need cutting only when the
    // piece reaches past the clip's sides.
    std::int64_t lo = fixed[0].x, hi = fixed[0].x;
    for (const WidePoint& p : fixed) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    const bool within =
        (lo >> kFracBits) > target.clip.left && (hi >> kFracBits) + 1 < target.clip.right;
    withMix(mix, [&](auto op) {
        paintSolidRuns<decltype(op)>(target.view, target.clip, color, within, [&](auto paint) {
            fillConvex(fixed, kFracBits, target.clip, paint);
        });
    });
}

}  // namespace

void strokePath(const Target& target, std::span<const WidePoint> points, bool closed,
                const Pen& pen, MixMode mix, double dashOffset) {
    if (target.hidden() || points.empty() || pen.isNull()) return;
    const DistinctPoints distinct(points, closed);
    const std::span<const WidePoint> pts = distinct.points();
    const DashPattern dashes(pen);
    if (wide(pen)) {
        if (pts.size() == 2 && !closed && dashes.solid()) {
            strokeWideLine(target, pts[0], pts[1], pen, mix);
            return;
        }
        SpanPainter painter(target, Ink::solid(pen.color()), mix);
        strokeWide(pts, closed, pen, dashes, dashOffset, painter);
        return;
    }
    // Vertices are walked twice; that only matters when the mode reads the pixel.
    const bool oneSegment = pts.size() <= 2 && !closed;
    if (overwrites(mix) || oneSegment) {
        const Pixel color = toPixel(pen.color());
        withMix(mix, [&](auto op) {
            walkThin(pts, closed, dashes, target.clip, dashOffset,
                     [&](const LinePixels& line, IndexRange r) {
                         line.paint<decltype(op)>(r, target.view, color);
                     });
        });
        return;
    }
    SpanSet set(target.clip);
    collectStroke(pts, closed, pen, set, dashOffset);
    set.finish();
    SpanPainter painter(target, Ink::solid(pen.color()), mix);
    set.paintTo(painter);
}

void collectStroke(std::span<const WidePoint> points, bool closed, const Pen& pen, SpanSet& set,
                   double dashOffset) {
    if (set.clip().empty() || points.empty() || pen.isNull()) return;
    const DistinctPoints distinct(points, closed);
    const std::span<const WidePoint> pts = distinct.points();
    const DashPattern dashes(pen);
    if (wide(pen)) {
        strokeWide(pts, closed, pen, dashes, dashOffset, set);
        return;
    }
    walkThin(pts, closed, dashes, set.clip(), dashOffset,
             [&](const LinePixels& line, IndexRange r) {
                 line.walk(r, [&](std::int64_t x, std::int64_t y) { set.span(y, x, x + 1); });
             });
}

}  // namespace gravo::gdi::raster
