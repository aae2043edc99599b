// DrawingContext: its state, and each primitive as the composition of the raster
// pieces in raster/ (the pen's stroke, the brush's interior, and how the two share
// pixels). Block transfers live in blit.cpp.
#include "drawing_context.h"

#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/gdi/raster/bit_rows.h"
#include "platform/gdi/raster/curve_dashes.h"
#include "platform/gdi/raster/dash.h"
#include "platform/gdi/raster/edges.h"
#include "platform/gdi/raster/ellipse.h"
#include "platform/gdi/raster/flood_fill.h"
#include "platform/gdi/raster/ink.h"
#include "platform/gdi/raster/small_vector.h"
#include "platform/gdi/raster/span_painter.h"
#include "platform/gdi/raster/span_set.h"
#include "platform/gdi/raster/stroke.h"
#include "platform/gdi/raster/target.h"
#include "platform/gdi/saturate.h"

namespace gravo::gdi {

using raster::WidePoint;

namespace {

// Lets the curve functions pass one number whatever the pen: a null pen counts as width 0.
int penWidth(const Pen& pen) {
    return pen.isNull() ? 0 : pen.width();
}

// Where the context's primitives draw: its bitmap, within its clip, from its origin.
raster::Target targetOf(const DrawingContext& dc) {
    return raster::Target::of(dc.bitmap().pixels(), dc.clip(), dc.viewportOrigin());
}

// The selected brush as the interiors lay it, hatches and patterns in the context's
// colors.
raster::Ink brushInk(const DrawingContext& dc) {
    return raster::Ink::of(dc.brush(), dc.textColor(), dc.backgroundColor());
}

// Paints a shape whose pen outline and brush interior may share pixels: the pen
// wins them, and each pixel is combined once. strokeDirect paints the pen,
// collectPen adds its pixels to a set, fillInterior hands interior runs to a sink.
template <class StrokeDirect, class CollectPen, class FillInterior>
void paintShape(const raster::Target& target, const Pen& pen, const raster::Ink& brush, MixMode mix,
                StrokeDirect strokeDirect, CollectPen collectPen, FillInterior fillInterior) {
    // Serves both paths below: it receives the whole interior directly, or what the
    // SubtractingSink leaves of it.
    raster::SpanPainter brushPainter(target, brush, mix);
    if (pen.isNull()) {
        fillInterior(brushPainter);
        return;
    }
    // When the result does not depend on what was there before, painting a shared pixel twice does
    // no harm. The interior goes first so that the pen ends up on top; the reverse order would let
    // the brush eat into the outline.
    if (raster::overwrites(mix)) {
        fillInterior(brushPainter);
        strokeDirect();
        return;
    }
    // Other mixes read the destination, so a pixel painted by both would be combined twice:
    // exclusive or would leave D ^ brush ^ pen instead of D ^ pen. The pen's pixels are therefore
    // gathered first and cut out of the interior.
    raster::SpanSet penPixels(target.clip);
    collectPen(penPixels);
    // The set has to be complete before the subtraction reads it, so nothing may be collected
    // after this point.
    penPixels.finish();
    raster::SubtractingSink rest(penPixels, brushPainter);
    fillInterior(rest);
    raster::SpanPainter penPainter(target, raster::Ink::solid(pen.color()), mix);
    // The two sets of pixels are now disjoint, so painting the pen last is a matter of
    // convenience, not of result.
    penPixels.paintTo(penPainter);
}

}  // namespace

DrawingContext::DrawingContext() : pen_(Pen::stockWhite()), brush_(Brush::stockWhite()) {}

// The argument is taken by value and swapped in, so the caller receives the previous bitmap,
// pixels included, and can select it again later. The pen and brush overloads work the same way.
Bitmap DrawingContext::select(Bitmap bitmap) {
    std::swap(bitmap_, bitmap);
    return bitmap;
}

Pen DrawingContext::select(Pen pen) {
    std::swap(pen_, pen);
    return pen;
}

Brush DrawingContext::select(Brush brush) {
    std::swap(brush_, brush);
    return brush;
}

// The sum is formed in 64 bits, so a coordinate near the int limit plus the origin cannot overflow
// before saturate narrows it.
Point DrawingContext::logicalToDevice(Point p) const {
    return {saturate(std::int64_t{p.x} + origin_.x), saturate(std::int64_t{p.y} + origin_.y)};
}

Point DrawingContext::deviceToLogical(Point p) const {
    return {saturate(std::int64_t{p.x} - origin_.x), saturate(std::int64_t{p.y} - origin_.y)};
}

// The position is kept in logical coordinates and converted only when lineTo draws, so a change of
// origin in between moves the start of the line too.
Point DrawingContext::moveTo(Point p) {
    const Point old = position_;
    position_ = p;
    return old;
}

void DrawingContext::lineTo(Point p) {
    const raster::Target target = targetOf(*this);
    const WidePoint path[2] = {target.toDevice(position_), target.toDevice(p)};
    raster::strokePath(target, path, false, pen_, mixMode_);
    position_ = p;
}

namespace {

// Device points of a caller's list; short lists stay off the heap.
using DevicePoints = raster::SmallVector<WidePoint, 32>;

void toDevice(const raster::Target& target, std::span<const Point> points, DevicePoints& out) {
    out.append(points.size(), [&](WidePoint* device) {
        for (std::size_t i = 0; i < points.size(); ++i) device[i] = target.toDevice(points[i]);
        return points.size();
    });
}

}  // namespace

void DrawingContext::polyline(std::span<const Point> points) {
    if (points.size() < 2) return;
    const raster::Target target = targetOf(*this);
    if (target.hidden()) return;
    DevicePoints device;
    toDevice(target, points, device);
    raster::strokePath(target, device, false, pen_, mixMode_);
}

namespace {

void drawPolygon(const raster::Target& target, std::span<const WidePoint> pts, const Pen& pen,
                 const raster::Ink& brush, MixMode mix) {
    // The flag true closes the path in both pen variants, so the last point is joined to the
    // first. They have to cover the same pixels, or an outline would change its shape with the mix
    // mode.
    paintShape(
        target, pen, brush, mix, [&] { raster::strokePath(target, pts, true, pen, mix); },
        [&](raster::SpanSet& set) { raster::collectStroke(pts, true, pen, set); },
        [&](auto& sink) {
            // The sink is the brush painter itself for a null pen or an overwriting mix, and a
            // SubtractingSink otherwise; the lambda is generic so that this choice is made at
            // compile time. Under the even-odd rule, an area enclosed twice stays unfilled.
            raster::EdgeList edges;
            edges.addClosed(pts);
            // A painter fills straight into the pixels; other sinks take runs.
            if constexpr (std::is_same_v<std::decay_t<decltype(sink)>, raster::SpanPainter>)
                sink.fill(edges, raster::FillRule::EvenOdd);
            else
                edges.fill(raster::FillRule::EvenOdd, sink);
        });
}

}  // namespace

void DrawingContext::polygon(std::span<const Point> points) {
    if (points.size() < 2) return;
    const raster::Target target = targetOf(*this);
    if (target.hidden()) return;
    DevicePoints device;
    toDevice(target, points, device);
    drawPolygon(target, device, pen_, brushInk(*this), mixMode_);
}

void DrawingContext::rectangle(Rect box) {
    const raster::Target target = targetOf(*this);
    if (target.hidden()) return;
    WidePoint a = target.toDevice({box.left, box.top});
    WidePoint b = target.toDevice({box.right, box.bottom});
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    if (a.x == b.x || a.y == b.y) return;
    // The figure ends one pixel before the right and bottom corners.
    const WidePoint corners[] = {{a.x, a.y}, {b.x - 1, a.y}, {b.x - 1, b.y - 1}, {a.x, b.y - 1}};
    drawPolygon(target, corners, pen_, brushInk(*this), mixMode_);
}

namespace {

// The pen of a curved figure: straight to out when solid, through the dashes laid
// along the ellipse from the start ray otherwise.
class CurvePen {
public:
    // Keeps a reference to out, which therefore has to outlive this object. The dash object is
    // created only for a pen that is not solid, so a solid one costs no allocation.
    CurvePen(const raster::EllipseShape& shape, std::optional<WidePoint> start, const Pen& pen,
             raster::SpanSink& out)
        : dashes_(pen), out_(out) {
        if (!dashes_.solid())
            dashed_ = std::make_unique<raster::CurveDashes>(shape, start, dashes_,
                                                            pen.width() / 2.0, out);
    }
    raster::SpanSink& sink() { return dashed_ ? static_cast<raster::SpanSink&>(*dashed_) : out_; }
    // Where the pattern has got to at the ray through p.
    double lengthTo(WidePoint p) const { return dashed_ ? dashed_->lengthTo(p) : 0.0; }

private:
    // Declared before dashed_ because the constructor tests it and hands it on; members are
    // destroyed in reverse order, so it also outlasts the dashes built from it.
    raster::DashPattern dashes_;
    raster::SpanSink& out_;
    std::unique_ptr<raster::CurveDashes> dashed_;  // only for dashed pens
};

raster::EllipseShape shapeIn(const raster::Target& target, const Rect& box) {
    return raster::EllipseShape::inBox(target.toDevice({box.left, box.top}),
                                       target.toDevice({box.right, box.bottom}));
}

}  // namespace

void DrawingContext::ellipse(Rect box) {
    const raster::Target target = targetOf(*this);
    if (target.hidden()) return;
    const auto shape = shapeIn(target, box);
    // The band and the interior never share a pixel, so each paints on its own.
    raster::SpanPainter brush(target, brushInk(*this), mixMode_);
    raster::SpanPainter pen(target, raster::Ink::solid(pen_.color()), mixMode_);
    CurvePen curve(shape, std::nullopt, pen_, pen);
    raster::ellipseSpans(shape, penWidth(pen_), nullptr, &curve.sink(), &brush);
}

void DrawingContext::arc(Rect box, Point start, Point end) {
    const raster::Target target = targetOf(*this);
    if (target.hidden() || pen_.isNull()) return;
    const auto shape = shapeIn(target, box);
    const WidePoint from = target.toDevice(start);
    const raster::Sector sector(shape.centreX2(), shape.centreY2(), from, target.toDevice(end));
    raster::SpanPainter pen(target, raster::Ink::solid(pen_.color()), mixMode_);
    CurvePen curve(shape, from, pen_, pen);
    raster::ellipseSpans(shape, penWidth(pen_), &sector, &curve.sink(), nullptr);
}

void DrawingContext::pie(Rect box, Point start, Point end) {
    const raster::Target target = targetOf(*this);
    if (target.hidden()) return;
    const auto shape = shapeIn(target, box);
    const WidePoint from = target.toDevice(start), to = target.toDevice(end);
    const raster::Sector sector(shape.centreX2(), shape.centreY2(), from, to);
    const int width = penWidth(pen_);
    // The two radii, from the arc's end through the centre to its start; dashes run
    // on from the arc into them.
    const WidePoint radii[] = {raster::pointOnEllipse(shape, to), raster::centrePixel(shape),
                               raster::pointOnEllipse(shape, from)};
    paintShape(
        target, pen_, brushInk(*this), mixMode_,
        [&] {
            raster::SpanPainter pen(target, raster::Ink::solid(pen_.color()), mixMode_);
            CurvePen curve(shape, from, pen_, pen);
            raster::ellipseSpans(shape, width, &sector, &curve.sink(), nullptr);
            raster::strokePath(target, radii, false, pen_, mixMode_, curve.lengthTo(to));
        },
        [&](raster::SpanSet& set) {
            CurvePen curve(shape, from, pen_, set);
            raster::ellipseSpans(shape, width, &sector, &curve.sink(), nullptr);
            raster::collectStroke(radii, false, pen_, set, curve.lengthTo(to));
        },
        [&](raster::SpanSink& sink) {
            raster::ellipseSpans(shape, width, &sector, nullptr, &sink);
        });
}

void DrawingContext::drawGlyphs(std::span<const PlacedGlyph> glyphs, int scale, Turn turn) {
    const raster::Target target = targetOf(*this);
    raster::paintGlyphs(target, glyphs, scale, turn, toPixel(textColor_), mixMode_);
}

void DrawingContext::drawGlyphs(std::span<const PlacedRuns> glyphs) {
    raster::paintRunGlyphs(targetOf(*this), glyphs, toPixel(textColor_), mixMode_);
}

void DrawingContext::drawGlyphs(Point first, Point step, std::span<const std::uint8_t> text,
                                std::span<const RunGlyph, 256> glyphs) {
    raster::paintRunGlyphLine(targetOf(*this), first, step, text, glyphs, toPixel(textColor_),
                              mixMode_);
}

void DrawingContext::fillRect(Rect r, const Brush& brush) {
    const raster::Target target = targetOf(*this);
    if (target.hidden()) return;
    const WidePoint a = target.toDevice({r.left, r.top}), b = target.toDevice({r.right, r.bottom});
    if (brush.kind() == Brush::Kind::Solid) {
        raster::fillSolidRect(target.view, target.clip, a.x, a.y, b.x, b.y, toPixel(brush.color()));
        return;
    }
    raster::SpanPainter painter(target, raster::Ink::of(brush, textColor_, backgroundColor_),
                                MixMode::CopyPen);
    painter.fillRect(a.x, a.y, b.x, b.y);
}

void DrawingContext::setPixel(Point p, ColorRef color) {
    const raster::Target target = targetOf(*this);
    const WidePoint d = target.toDevice(p);
    if (d.x < target.clip.left || d.x >= target.clip.right || d.y < target.clip.top ||
        d.y >= target.clip.bottom)
        return;
    target.view.row(static_cast<int>(d.y))[d.x] = toPixel(color);
}

ColorRef DrawingContext::getPixel(Point p) const {
    const raster::Target target = targetOf(*this);
    const WidePoint d = target.toDevice(p);
    if (d.x < target.clip.left || d.x >= target.clip.right || d.y < target.clip.top ||
        d.y >= target.clip.bottom)
        return kInvalidColor;
    return toColorRef(target.view.row(static_cast<int>(d.y))[d.x]);
}

bool DrawingContext::floodFill(Point seed, ColorRef border) {
    const raster::Target target = targetOf(*this);
    raster::SpanPainter painter(target, brushInk(*this), mixMode_);
    return raster::floodFill(target, target.toDevice(seed), toPixel(border), painter);
}

}  // namespace gravo::gdi
