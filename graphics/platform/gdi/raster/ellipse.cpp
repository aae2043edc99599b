// Rows of ellipses, sector cuts, and the pen band / interior split.
#include "platform/gdi/raster/ellipse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gdi/saturate.h"

namespace gravo::gdi::raster {
namespace {

// Stands for "no bound" on a side of a column range. At 2^62 it leaves room in 64 bits for the + 1
// that `columns` and `emitCut` add to a right end.
constexpr std::int64_t kInfinity = std::int64_t{1} << 62;
// Below this doubled radius the inside test is exact in 128 bits (a^2 b^2 < 2^124);
// beyond it (boxes wider than a thousand million pixels) rows come from long double.
constexpr std::int64_t kExactLimit = std::int64_t{1} << 31;

std::int64_t absolute(std::int64_t v) {
    return v < 0 ? -v : v;
}

// Both ranges are inclusive, so two that share a single column give a range of that one column,
// not nullopt.
std::optional<Columns> intersectColumns(Columns a, Columns b) {
    Columns c{std::max(a.left, b.left), std::min(a.right, b.right)};
    if (c.left > c.right) return std::nullopt;
    return c;
}

}  // namespace

// The sum of two opposite sides is the doubled centre and their difference the doubled radius:
// sides 0 and 5 give cx2 = 5 and a2 = 5, a centre and a radius of 2.5 without any rounding.
EllipseShape EllipseShape::inBox(WidePoint a, WidePoint b) {
    EllipseShape e;
    const std::int64_t l = std::min(a.x, b.x), r = std::max(a.x, b.x);
    const std::int64_t t = std::min(a.y, b.y), bt = std::max(a.y, b.y);
    e.cx2_ = l + r;
    e.cy2_ = t + bt;
    e.a2_ = r - l;
    e.b2_ = bt - t;
    return e;
}

// A doubled radius grown by w is a real radius grown by w / 2, so a pen width can be passed as it
// is. A radius of exactly 0 is still a shape: a segment or a point.
std::optional<EllipseShape> EllipseShape::grown(std::int64_t by) const {
    if (a2_ + by < 0 || b2_ + by < 0) return std::nullopt;
    EllipseShape e = *this;
    e.a2_ += by;
    e.b2_ += by;
    return e;
}

// Rows y with |2y - cy2| <= b2.
std::int64_t EllipseShape::firstRow() const {
    return ceilDiv(cy2_ - b2_, std::int64_t{2});
}
std::int64_t EllipseShape::lastRow() const {
    return floorDiv(cy2_ + b2_, std::int64_t{2});
}

bool EllipseShape::contains(std::int64_t x, std::int64_t y) const {
    const std::int64_t px = 2 * x - cx2_, py = 2 * y - cy2_;
    if (absolute(px) > a2_ || absolute(py) > b2_) return false;
    if (a2_ == 0 || b2_ == 0) return (a2_ != 0 || px == 0) && (b2_ != 0 || py == 0);
    if (a2_ < kExactLimit && b2_ < kExactLimit) {
        const Int128 a2 = Int128{a2_} * a2_, b2 = Int128{b2_} * b2_;
        // The ellipse equation multiplied by a^2 b^2, so nothing is divided. With centre 5 and
        // both radii 5 (doubled), pixel (1, 1) has offsets -3, -3 and 225 + 225 <= 625 is inside;
        // pixel (0, 1) gives 625 + 225 and is outside.
        return Int128{px} * px * b2 + Int128{py} * py * a2 <= a2 * b2;
    }
    const long double u = static_cast<long double>(px) / a2_,
                      v = static_cast<long double>(py) / b2_;
    return u * u + v * v <= 1.0L;
}

std::optional<Columns> EllipseShape::row(std::int64_t y) const {
    const std::int64_t py = 2 * y - cy2_;
    if (absolute(py) > b2_) return std::nullopt;
    std::int64_t left = 0;
    if (a2_ == 0) {
        // A segment one point wide: with an odd doubled centre it runs between two columns and
        // meets no pixel centre.
        if (cx2_ % 2 != 0) return std::nullopt;
        left = cx2_ / 2;
    } else if (b2_ == 0) {
        left = ceilDiv(cx2_ - a2_, std::int64_t{2});
    } else {
        // Half-width (doubled) of the row, then settle the boundary exactly.
        const long double reach = static_cast<long double>(a2_) / b2_ *
                                  std::sqrt(static_cast<long double>(b2_ - py) * (b2_ + py));
        // The estimate only seeds the search; the loops move it to the first column that
        // `contains` accepts. For centre 5, radii 5 and y = 1, reach is 4 and left is 1, so the
        // row is 1 to 4. The second loop gives up once past the centre, which leaves left > right
        // and so an empty row.
        left = static_cast<std::int64_t>(std::ceil((cx2_ - reach) / 2));
        while (contains(left - 1, y)) --left;
        while (2 * left <= cx2_ && !contains(left, y)) ++left;
    }
    const std::int64_t right = cx2_ - left;  // the row is symmetric about the centre
    if (left > right) return std::nullopt;
    return Columns{left, right};
}

Sector::Sector(std::int64_t cx2, std::int64_t cy2, WidePoint from, WidePoint to)
    : cx2_(cx2), cy2_(cy2) {
    sx_ = 2 * from.x - cx2;
    sy_ = 2 * from.y - cy2;
    std::int64_t ex = 2 * to.x - cx2, ey = 2 * to.y - cy2;
    if (sx_ == 0 && sy_ == 0) sx_ = 1;  // a point on the centre: the ray at 0 degrees
    if (ex == 0 && ey == 0) ex = 1;
    // Cross product in screen terms: > 0 when `to` lies less than half a turn
    // counter-clockwise from `from`.
    const Int128 turn = Int128{sy_} * ex - Int128{sx_} * ey;
    // Parallel rays: neither vector is zero by now, so the dot product is positive for the same
    // direction and negative for opposite ones.
    if (turn == 0) {
        const Int128 dot = Int128{sx_} * ex + Int128{sy_} * ey;
        kind_ = dot > 0 ? Kind::Full : Kind::Half;
    } else {
        kind_ = turn > 0 ? Kind::Narrow : Kind::Wide;
    }
    // Reversing the end ray turns its half plane into the side clockwise of `to`. A sector under
    // half a turn is then the intersection of the two half planes, and one over half a turn is
    // their union.
    ex_ = -ex;
    ey_ = -ey;
}

// Columns of row y on the counter-clockwise side of the ray along (vx, vy), the
// ray itself included: vy * px - vx * py >= 0 with p the doubled offset.
std::optional<Columns> Sector::halfPlane(std::int64_t vx, std::int64_t vy, std::int64_t y) const {
    const Int128 py = Int128{2} * y - cy2_;
    // The condition solved for the column: 2 * vy * x >= cx2 * vy + vx * py. Dividing by a
    // negative vy flips it, so the bound becomes a right end. For the ray (1, 1), centre (10, 10)
    // doubled and y = 7, num is 14 and the row starts at column 7, on the ray itself.
    const Int128 num = Int128{cx2_} * vy + vx * py;
    if (vy > 0) {
        const Int128 lo = ceilDiv<Int128>(num, Int128{2} * vy);
        if (lo > kInfinity) return std::nullopt;
        return Columns{saturate<std::int64_t>(lo, -kInfinity, kInfinity), kInfinity};
    }
    if (vy < 0) {
        const Int128 hi = floorDiv<Int128>(num, Int128{2} * vy);
        if (hi < -kInfinity) return std::nullopt;
        return Columns{-kInfinity, saturate<std::int64_t>(hi, -kInfinity, kInfinity)};
    }
    // A horizontal ray takes a row whole or not at all; the row through the centre counts for
    // either direction.
    if (-vx * py >= 0) return Columns{-kInfinity, kInfinity};
    return std::nullopt;
}

int Sector::columns(std::int64_t y, Columns out[2]) const {
    if (kind_ == Kind::Full) {
        out[0] = {-kInfinity, kInfinity};
        return 1;
    }
    const auto a = halfPlane(sx_, sy_, y);
    // With opposite rays the reversed end ray points along the start ray, so one half plane says
    // it all.
    if (kind_ == Kind::Half) {
        if (!a) return 0;
        out[0] = *a;
        return 1;
    }
    const auto b = halfPlane(ex_, ey_, y);
    if (kind_ == Kind::Narrow) {
        if (!a || !b) return 0;
        const auto c = intersectColumns(*a, *b);
        if (!c) return 0;
        out[0] = *c;
        return 1;
    }
    int n = 0;
    if (a) out[n++] = *a;
    if (b) out[n++] = *b;
    // Overlapping or adjacent ranges, such as one ending at 4 and one starting at 5, become one.
    // The ranges returned are thus disjoint and run left to right, and no pixel is handed out
    // twice.
    if (n == 2) {
        if (out[1].left < out[0].left) std::swap(out[0], out[1]);
        if (out[1].left <= out[0].right + 1) {
            out[0].right = std::max(out[0].right, out[1].right);
            n = 1;
        }
    }
    return n;
}

namespace {

// Takes inclusive columns and passes on a half-open span, hence right + 1. Empty ranges and null
// sinks are dropped here, so callers need not check either.
void emitCut(SpanSink* sink, const Sector* sector, std::int64_t y, std::int64_t left,
             std::int64_t right) {
    if (!sink || left > right) return;
    if (!sector || sector->full()) {
        sink->span(y, left, right + 1);
        return;
    }
    Columns cut[2];
    const int n = sector->columns(y, cut);
    for (int i = 0; i < n; ++i) {
        const std::int64_t l = std::max(left, cut[i].left), r = std::min(right, cut[i].right);
        if (l <= r) sink->span(y, l, r + 1);
    }
}

}  // namespace

void ellipseSpans(const EllipseShape& shape, int penWidth, const Sector* sector, SpanSink* pen,
                  SpanSink* interior) {
    // The rows visited come from one clip, the pen sink's when there is one, even if penWidth is
    // 0. The interior sink gets no row outside it.
    SpanSink* any = pen ? pen : interior;
    if (!any || any->clip().empty()) return;
    if (penWidth <= 0) pen = nullptr;
    const Rect& clip = any->clip();

    if (!pen) {
        const std::int64_t y0 = std::max<std::int64_t>(shape.firstRow(), clip.top);
        const std::int64_t y1 = std::min<std::int64_t>(shape.lastRow(), clip.bottom - 1);
        for (std::int64_t y = y0; y <= y1; ++y)
            if (const auto c = shape.row(y)) emitCut(interior, sector, y, c->left, c->right);
        return;
    }

    if (penWidth == 1) {
        // The pen is the rim of the ellipse grown by half a pixel: its pixels with a
        // side neighbour outside it. What the rim encloses is the interior.
        const EllipseShape outer = *shape.grown(1);
        const std::int64_t y0 = std::max<std::int64_t>(outer.firstRow(), clip.top);
        const std::int64_t y1 = std::min<std::int64_t>(outer.lastRow(), clip.bottom - 1);
        if (y0 > y1) return;
        // A window of three rows slides down the shape. The row above y0 is computed even when it
        // lies outside the clip; otherwise the clip's top edge would be drawn as rim.
        std::optional<Columns> above = outer.row(y0 - 1), here = outer.row(y0);
        for (std::int64_t y = y0; y <= y1; ++y) {
            const std::optional<Columns> below = outer.row(y + 1);
            if (here) {
                std::optional<Columns> inside;
                if (above && below) {
                    // Columns whose four side neighbours are all in the outer shape. With here 1
                    // to 6, above 2 to 5 and below 1 to 6 this is 2 to 5, leaving 1 and 6 to the
                    // pen. A row without a neighbour row above or below is all rim.
                    const Columns in{std::max({here->left + 1, above->left, below->left}),
                                     std::min({here->right - 1, above->right, below->right})};
                    if (in.left <= in.right) inside = in;
                }
                if (inside) {
                    emitCut(pen, sector, y, here->left, inside->left - 1);
                    emitCut(pen, sector, y, inside->right + 1, here->right);
                    emitCut(interior, sector, y, inside->left, inside->right);
                } else {
                    emitCut(pen, sector, y, here->left, here->right);
                }
            }
            above = here;
            here = below;
        }
        return;
    }

    // Wider pens: the band between the ellipse grown and shrunk by half the width.
    const EllipseShape outer = *shape.grown(penWidth);
    // Nullopt when the pen is wider than the ellipse in either direction: the band then fills the
    // whole outer shape and there is no interior.
    const std::optional<EllipseShape> inner = shape.grown(-penWidth);
    const std::int64_t y0 = std::max<std::int64_t>(outer.firstRow(), clip.top);
    const std::int64_t y1 = std::min<std::int64_t>(outer.lastRow(), clip.bottom - 1);
    for (std::int64_t y = y0; y <= y1; ++y) {
        const auto o = outer.row(y);
        if (!o) continue;
        const auto in = inner ? inner->row(y) : std::nullopt;
        // Pixels exactly on the inner ellipse go to the interior. With centre 0, doubled radius 10
        // and pen 3, the middle row has outer columns -6 to 6 and inner -3 to 3, so the pen gets
        // three pixels on each side.
        if (in) {
            emitCut(pen, sector, y, o->left, in->left - 1);
            emitCut(pen, sector, y, in->right + 1, o->right);
            emitCut(interior, sector, y, in->left, in->right);
        } else {
            emitCut(pen, sector, y, o->left, o->right);
        }
    }
}

WidePoint centrePixel(const EllipseShape& shape) {
    return {floorDiv(shape.centreX2() + 1, std::int64_t{2}),
            floorDiv(shape.centreY2() + 1, std::int64_t{2})};
}

// Scales the offset v by t so that (vx t / a)^2 + (vy t / b)^2 = 1. With centre 0, a = 10 and p =
// (20, 0), sum is 4, t is 0.5 and the result is (10, 0).
WidePoint pointOnEllipse(const EllipseShape& shape, WidePoint p) {
    const double cx = static_cast<double>(shape.centreX2()) / 2;
    const double cy = static_cast<double>(shape.centreY2()) / 2;
    const double a = static_cast<double>(shape.radiusX2()) / 2;
    const double b = static_cast<double>(shape.radiusY2()) / 2;
    double vx = static_cast<double>(p.x) - cx, vy = static_cast<double>(p.y) - cy;
    // The same choice as in `Sector`: a point on the centre means the ray to the right.
    if (vx == 0 && vy == 0) vx = 1;
    auto term = [](double v, double r) {
        // Tested before the radius, so that a flat ellipse still works along its own axis and 0 /
        // 0 never arises. An offset across a zero radius gives infinity, which makes t 0 and the
        // result the centre.
        if (v == 0) return 0.0;
        return r == 0 ? std::numeric_limits<double>::infinity() : (v / r) * (v / r);
    };
    const double sum = term(vx, a) + term(vy, b);
    const double t = (sum == 0 || std::isinf(sum)) ? 0.0 : 1 / std::sqrt(sum);
    // Floor after adding a half sends ties right and down for negative coordinates too: 2.5 gives
    // 3 and -2.5 gives -2.
    return {static_cast<std::int64_t>(std::floor(cx + vx * t + 0.5)),
            static_cast<std::int64_t>(std::floor(cy + vy * t + 0.5))};
}

}  // namespace gravo::gdi::raster
