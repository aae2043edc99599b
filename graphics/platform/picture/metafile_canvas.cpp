// The metafile canvas: state, objects and primitives over the drawing layer.
//
// Shapes the drawing layer has no primitive for (round rectangles, chords, pies
// and shapes without a brush, poly-polygons) are drawn as point lists: the interior
// with the null pen and the outline as a closed polyline. Interiors fill by the
// even-odd rule, the drawing layer's, in either fill mode; hatches paint their gaps
// in the background color in either background mode.
#include "platform/picture/metafile_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gravo::platform {

namespace {

// The sum or difference of two such coordinates is at most 2^30, so box widths and centres worked
// out from them still fit an int.
constexpr double kLimit = 1 << 29;  // device coordinates are held well inside the int range

int toInt(double v) {
    if (!(v == v)) return 0;  // NaN
    // Clamping comes before rounding, so an infinite or huge value ends at the limit instead of
    // overflowing the cast. The NaN test must come earlier still, since clamp hands a NaN back
    // unchanged. Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
    return static_cast<int>(std::lround(std::clamp(v, -kLimit, kLimit)));
}

// Brush styles as records give them; the pattern styles come with their DIB.
enum class BrushStyle : std::uint32_t { Solid, Null, Hatched };

// The objects a selection names by their number with this bit set.
constexpr std::uint32_t kStockObjectBit = 0x80000000u;
// The order is the numbering: selectStockObject casts the number left after the stock bit is
// removed straight to this type, so 0x80000005 is NullBrush. A name inserted in the middle would
// shift all that follow it.
enum class StockObject : std::uint32_t {
    WhiteBrush,
    LightGrayBrush,
    GrayBrush,
    DarkGrayBrush,
    BlackBrush,
    NullBrush,
    WhitePen,
    BlackPen,
    NullPen,
};

}  // namespace

// Gives nothing for a style or hatch it does not know, and leaves the caller to decide what that
// means. The hatch number is looked at for hatched brushes alone.
std::optional<BrushSpec> brushFromRecord(std::uint32_t style, gdi::ColorRef color, std::uint32_t hatch) {
    BrushSpec b;
    b.color = color & 0x00FFFFFF;
    switch (static_cast<BrushStyle>(style)) {
        case BrushStyle::Solid: return b;
        case BrushStyle::Null: b.kind = BrushSpec::Kind::Null; return b;
        case BrushStyle::Hatched: {
            // Indexed by the record's hatch number, 0 to 5, so the order here must stay; the check
            // below keeps a larger number from reading past the end.
            static constexpr gdi::HatchStyle kHatches[] = {
                gdi::HatchStyle::Horizontal, gdi::HatchStyle::Vertical,
                gdi::HatchStyle::ForwardDiagonal, gdi::HatchStyle::BackwardDiagonal,
                gdi::HatchStyle::Cross, gdi::HatchStyle::DiagonalCross};
            if (hatch > 5) return std::nullopt;
            b.kind = BrushSpec::Kind::Hatch;
            b.hatch = kHatches[hatch];
            return b;
        }
        default: return std::nullopt;
    }
}

// Reduces any picture to an 8 x 8 pattern of two colors. The first pass finds the darkest and
// lightest pixels, the second sets one bit for each pixel on the lighter side. Lightness is
// weighted 3:6:1 for red, green and blue, so it runs from 0 to 2550.
std::optional<BrushSpec> patternBrushFromDib(const RasterPicture& dib) {
    const gdi::PixelView v = dib.pixels.pixels();
    if (v.width <= 0 || v.height <= 0) return std::nullopt;
    // Two colors: the darkest and the lightest of the 8 x 8 corner, each pixel to the
    // nearer one.
    auto light = [](gdi::Pixel p) { return (p >> 16 & 0xFF) * 3 + (p >> 8 & 0xFF) * 6 + (p & 0xFF); };
    gdi::Pixel dark = v.row(0)[0], bright = dark;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The remainders repeat a picture smaller than 8 x 8: with a width of 3, columns 3 to
            // 7 read 0, 1, 2, 0, 1.
            const gdi::Pixel p = v.row(y % v.height)[x % v.width];
            if (light(p) < light(dark)) dark = p;
            if (light(p) > light(bright)) bright = p;
        }
    BrushSpec b;
    b.kind = BrushSpec::Kind::Pattern;
    b.foreground = gdi::toColorRef(dark & 0xFFFFFF);
    b.background = gdi::toColorRef(bright & 0xFFFFFF);
    // Between black (0) and white (2550) the middle is 1275, so a gray of 0x808080, at 1280,
    // counts as light. In a picture of one color nothing exceeds the middle and every bit stays
    // clear, which is harmless as both colors are then equal.
    const unsigned middle = (light(dark) + light(bright)) / 2;
    for (int y = 0; y < 8; ++y) {
        std::uint8_t row = 0;
        for (int x = 0; x < 8; ++x)
            if (light(v.row(y % v.height)[x % v.width]) > middle) row |= static_cast<std::uint8_t>(0x80 >> x);
        // A set bit stands for the background color, the lighter one, and the leftmost pixel is
        // the top bit.
        b.rows[static_cast<std::size_t>(y)] = row;
    }
    return b;
}

MetafileCanvas::MetafileCanvas(gdi::DrawingContext& dc, const gdi::WideRect& device)
    : dc_(dc), device_(device) {}

// ---- objects ----

void MetafileCanvas::addObject(Object o) {
    // The lowest empty slot is taken first, because later records name objects by slot number:
    // with slots 0 to 2 in use and 1 deleted, the next object becomes 1. Only when no slot is
    // empty does the table grow, and past its limit the object is dropped.
    for (auto& slot : objects_)
        if (!slot) {
            slot = std::move(o);
            return;
        }
    if (objects_.size() < 65535) objects_.push_back(std::move(o));
}

// For records that name their own slot. The table grows with empty slots up to that number, and an
// object already there is replaced. The bound keeps a wild number from asking for a huge table.
void MetafileCanvas::setObject(std::uint32_t slot, Object o) {
    if (slot >= 65536) return;
    if (slot >= objects_.size()) objects_.resize(slot + 1);
    objects_[slot] = std::move(o);
}

// The pen or brush is copied into the state, so deleting or replacing the object later leaves the
// current selection as it was, and save and restore carry it along. An empty or unknown slot
// changes nothing.
void MetafileCanvas::selectObject(std::uint32_t slot) {
    if (slot & kStockObjectBit) return selectStockObject(slot & ~kStockObjectBit);
    if (slot >= objects_.size() || !objects_[slot]) return;
    if (const auto* pen = std::get_if<PenSpec>(&*objects_[slot])) state_.pen = *pen;
    if (const auto* brush = std::get_if<BrushSpec>(&*objects_[slot])) state_.brush = *brush;
}

void MetafileCanvas::selectStockObject(std::uint32_t index) {
    auto solidBrush = [this](gdi::ColorRef color) {
        // Starting from a fresh brush drops the hatch or pattern of the one selected before.
        state_.brush = BrushSpec{};
        state_.brush.color = color;
    };
    switch (static_cast<StockObject>(index)) {
        case StockObject::WhiteBrush: solidBrush(0xFFFFFF); break;
        case StockObject::LightGrayBrush: solidBrush(0xC0C0C0); break;
        case StockObject::GrayBrush: solidBrush(0x808080); break;
        case StockObject::DarkGrayBrush: solidBrush(0x404040); break;
        case StockObject::BlackBrush: solidBrush(0x000000); break;
        case StockObject::NullBrush: state_.brush.kind = BrushSpec::Kind::Null; break;
        // Width 0 comes out one pixel wide at any scale, since applyPen raises the width to at
        // least 1.
        case StockObject::WhitePen: state_.pen = PenSpec{PenStyle::Solid, 0, 0xFFFFFF}; break;
        case StockObject::BlackPen: state_.pen = PenSpec{PenStyle::Solid, 0, 0}; break;
        case StockObject::NullPen: state_.pen = PenSpec{PenStyle::Null, 0, 0}; break;
        default: break;  // the fonts and the palette: not drawn
    }
}

// The slot is emptied, not erased, so that the numbers of the objects after it stay valid;
// addObject may fill it again.
void MetafileCanvas::deleteObject(std::uint32_t slot) {
    if (slot < objects_.size()) objects_[slot].reset();
}

// ---- state ----

void MetafileCanvas::setRop2(std::uint32_t rop) {
    // The range is checked before the cast, so a bad number leaves the mode in force and the state
    // holds no value outside 1 to 16.
    if (rop >= 1 && rop <= 16) state_.mix = static_cast<gdi::MixMode>(rop);
}

void MetafileCanvas::setMapMode(std::uint32_t mode) {
    if (mode >= 1 && mode <= 8) state_.mapMode = static_cast<MapMode>(mode);
}

void MetafileCanvas::setWindowExtent(LogicalPoint e) {
    // toReference divides by this extent, so a zero is ignored and the former extent stays.
    if (e.x == 0 || e.y == 0) return;  // no extent can be zero
    state_.windowExtent = e;
    // Kept outside the saved state: restore brings back an older extent but does not clear this
    // flag.
    windowExtentSet_ = true;
}

void MetafileCanvas::setViewportExtent(LogicalPoint e) {
    if (e.x == 0 || e.y == 0) return;
    state_.viewportExtent = e;
}

void MetafileCanvas::offsetWindowOrigin(LogicalPoint d) {
    state_.windowOrigin.x += d.x;
    state_.windowOrigin.y += d.y;
}

void MetafileCanvas::offsetViewportOrigin(LogicalPoint d) {
    state_.viewportOrigin.x += d.x;
    state_.viewportOrigin.y += d.y;
}

void MetafileCanvas::scaleWindowExtent(double xNum, double xDen, double yNum, double yDen) {
    if (xDen == 0 || yDen == 0) return;
    // Going through the setter means a product of zero is refused there too. An extent of 1000
    // scaled by 3/2 becomes 1500.
    setWindowExtent({state_.windowExtent.x * xNum / xDen, state_.windowExtent.y * yNum / yDen});
}

void MetafileCanvas::scaleViewportExtent(double xNum, double xDen, double yNum, double yDen) {
    if (xDen == 0 || yDen == 0) return;
    setViewportExtent({state_.viewportExtent.x * xNum / xDen, state_.viewportExtent.y * yNum / yDen});
}

void MetafileCanvas::save() {
    // Copies the whole state, selected pen and brush included, but not the object table. The cap
    // bounds the memory that a long run of save records can take.
    if (saved_.size() < 4096) saved_.push_back(state_);
}

void MetafileCanvas::restore(int which) {
    const auto depth = static_cast<long>(saved_.size());
    // Negative numbers count back from the newest save, positive ones from the oldest, starting at
    // 1. With three saved, -1 gives level 2, while -3 and 1 both give level 0. Zero gives -1 and
    // is ignored, as is any level not saved.
    const long level = which < 0 ? depth + which : which - 1;  // the state to go back to
    if (level < 0 || level >= depth) return;
    state_ = saved_[static_cast<std::size_t>(level)];
    // The restored state and all saved after it are dropped, so the same save cannot be restored
    // twice.
    saved_.resize(static_cast<std::size_t>(level));
}

void MetafileCanvas::setReferenceFrame(double left, double top, double right, double bottom) {
    // toDevice divides by the frame's width and height, so an empty frame is refused and the
    // former one kept. A frame with its sides swapped is accepted and mirrors the picture.
    if (right == left || bottom == top) return;
    frameLeft_ = left, frameTop_ = top, frameRight_ = right, frameBottom_ = bottom;
}

// ---- mapping ----

LogicalPoint MetafileCanvas::toReference(LogicalPoint p) const {
    // Gives one of two kinds of result, which toDevice must tell apart by the same flag: without a
    // viewport, the fraction of the window, whatever the map mode; with one, a position in the
    // units of the reference frame.
    const State& s = state_;
    const double dx = p.x - s.windowOrigin.x, dy = p.y - s.windowOrigin.y;
    if (!useViewport_) return {dx / s.windowExtent.x, dy / s.windowExtent.y};  // 0..1 of the window
    double mm = 0;
    switch (s.mapMode) {
        case MapMode::Text: return {dx + s.viewportOrigin.x, dy + s.viewportOrigin.y};
        case MapMode::Isotropic:
        case MapMode::Anisotropic:
            return {dx * s.viewportExtent.x / s.windowExtent.x + s.viewportOrigin.x,
                    dy * s.viewportExtent.y / s.windowExtent.y + s.viewportOrigin.y};
        case MapMode::LoMetric: mm = 0.1; break;
        case MapMode::HiMetric: mm = 0.01; break;
        case MapMode::LoEnglish: mm = 0.254; break;
        case MapMode::HiEnglish: mm = 0.0254; break;
        case MapMode::Twips: mm = 25.4 / 1440; break;
    }
    // The metric modes count y upward, hence the minus sign. 1440 twips make 25.4 mm, which
    // pixelsPerMm_ then turns into reference pixels.
    return {dx * mm * pixelsPerMm_.x + s.viewportOrigin.x, -dy * mm * pixelsPerMm_.y + s.viewportOrigin.y};
}

gdi::Point MetafileCanvas::toDevice(LogicalPoint p) const {
    const LogicalPoint r = toReference(p);
    // Brings both cases to a fraction of the picture, then spreads it over the device rectangle:
    // 0.25 across a rectangle that starts at 100 and is 200 wide lands on 150. Points outside 0 to
    // 1 are not cut off here; they fall outside the rectangle.
    const double fx = useViewport_ ? (r.x - frameLeft_) / (frameRight_ - frameLeft_) : r.x;
    const double fy = useViewport_ ? (r.y - frameTop_) / (frameBottom_ - frameTop_) : r.y;
    return {toInt(static_cast<double>(device_.left) + fx * static_cast<double>(device_.width())),
            toInt(static_cast<double>(device_.top) + fy * static_cast<double>(device_.height()))};
}

std::vector<gdi::Point> MetafileCanvas::toDevice(std::span<const LogicalPoint> points) const {
    std::vector<gdi::Point> out;
    out.reserve(points.size());
    for (const LogicalPoint& p : points) out.push_back(toDevice(p));
    return out;
}

double MetafileCanvas::deviceScale() const {
    const LogicalPoint o = state_.windowOrigin;
    // Measures 1000 logical units along each axis, so that rounding to whole pixels matters
    // little, and averages the two. 500 pixels across and 300 down give 0.4. Absolute values keep
    // flipped axes from cancelling out.
    const gdi::Point a = toDevice(o), bx = toDevice({o.x + 1000, o.y}), by = toDevice({o.x, o.y + 1000});
    return (std::abs(double(bx.x - a.x)) + std::abs(double(by.y - a.y))) / 2000.0;
}

gdi::Rect MetafileCanvas::deviceBox(LogicalPoint a, LogicalPoint b) const {
    // The corners are put in order after mapping, not before, because a flipped axis swaps them.
    const gdi::Point p = toDevice(a), q = toDevice(b);
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// ---- drawing ----

namespace {

// The dashes of a styled pen one pixel wide; wider styled pens draw solid.
std::span<const std::uint32_t> dashesOf(PenStyle style) {
    // These tables are static because the returned span points into them and outlives the call.
    static constexpr std::uint32_t kDash[] = {18, 6};
    static constexpr std::uint32_t kDot[] = {3, 3};
    static constexpr std::uint32_t kDashDot[] = {9, 6, 3, 6};
    static constexpr std::uint32_t kDashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
        case PenStyle::Dash: return kDash;
        case PenStyle::Dot: return kDot;
        case PenStyle::DashDot: return kDashDot;
        case PenStyle::DashDotDot: return kDashDotDot;
        default: return {};
    }
}

}  // namespace

void MetafileCanvas::applyPen() {
    const PenSpec& s = state_.pen;
    if (s.style == PenStyle::Null) {
        dc_.select(gdi::Pen::null());
    } else {
        // Pen widths are logical. A width of 20 at a scale of 0.02 is 0.4 pixels, rounds to 0 and
        // is raised to 1, so a thin pen does not vanish.
        const int width = std::max(1, toInt(s.width * deviceScale()));
        const auto dashes = width == 1 ? dashesOf(s.style) : std::span<const std::uint32_t>{};
        dc_.select(gdi::Pen::geometric(s.color & 0xFFFFFF, width, dashes));
    }
    dc_.setMixMode(state_.mix);
    dc_.setBackgroundColor(state_.backgroundColor);
}

void MetafileCanvas::applyBrush() {
    const BrushSpec& b = state_.brush;
    switch (b.kind) {
        case BrushSpec::Kind::Solid: dc_.select(gdi::Brush::solid(b.color)); break;
        case BrushSpec::Kind::Hatch:
            dc_.select(gdi::Brush::hatch(b.hatch, b.color));
            dc_.setBackgroundColor(state_.backgroundColor);
            break;
        case BrushSpec::Kind::Pattern:
            dc_.select(gdi::Brush::pattern(b.rows));
            dc_.setTextColor(b.foreground);
            dc_.setBackgroundColor(b.background);
            break;
        // Selects nothing, so the context keeps its former brush; callers ask brushVisible()
        // before they paint an interior.
        case BrushSpec::Kind::Null: break;
    }
    dc_.setMixMode(state_.mix);
}

void MetafileCanvas::applyBrushThenPen(bool outlined) {
    applyBrush();
    // With no outline wanted the null pen is selected, so that a pen left from an earlier shape
    // does not draw around the interior.
    if (outlined) applyPen(); else dc_.select(gdi::Pen::null());
}

void MetafileCanvas::fillAndOutline(const std::vector<gdi::Point>& outline) {
    if (outline.size() < 2) return;
    if (brushVisible()) {
        applyBrushThenPen(false);
        dc_.polygon(outline);
    }
    if (penVisible()) {
        applyPen();
        std::vector<gdi::Point> closed = outline;
        // A polyline does not close itself, so the first point is repeated at the end.
        closed.push_back(outline.front());
        dc_.polyline(closed);
    }
}

void MetafileCanvas::lineTo(LogicalPoint p) {
    if (penVisible()) {
        applyPen();
        dc_.moveTo(toDevice(state_.position));
        dc_.lineTo(toDevice(p));
    }
    // The position moves even when the pen is invisible, since later records draw on from it. It
    // is held in logical units and mapped anew at each use.
    state_.position = p;
}

void MetafileCanvas::polyline(std::span<const LogicalPoint> points, bool fromPosition) {
    if (points.empty()) return;
    std::vector<gdi::Point> device;
    if (fromPosition) device.push_back(toDevice(state_.position));
    for (const auto& p : points) device.push_back(toDevice(p));
    // Set after the old position has been used as the first point, and before the pen test, so
    // that an invisible pen still moves it. A polyline not drawn from the position leaves it
    // alone.
    if (fromPosition) state_.position = points.back();
    if (!penVisible()) return;
    applyPen();
    dc_.polyline(device);
}

void MetafileCanvas::polygon(std::span<const LogicalPoint> points) {
    fillAndOutline(toDevice(points));
}

void MetafileCanvas::polyPolygon(std::span<const std::vector<LogicalPoint>> rings) {
    // One interior for all rings: joined through the first point of each, the joins
    // are crossed twice and cancel out by the even-odd rule.
    if (brushVisible()) {
        std::vector<gdi::Point> joined;
        for (const auto& ring : rings) {
            if (ring.empty()) continue;
            const auto device = toDevice(ring);
            joined.insert(joined.end(), device.begin(), device.end());
            joined.push_back(device.front());
        }
        if (!rings.empty() && !rings.front().empty()) joined.push_back(toDevice(rings.front().front()));
        applyBrushThenPen(false);
        if (joined.size() > 2) dc_.polygon(joined);
    }
    if (penVisible()) {
        applyPen();
        // Each ring is closed and outlined by itself, so no line runs from one ring to the next. A
        // ring of fewer than two points has no outline.
        for (const auto& ring : rings) {
            if (ring.size() < 2) continue;
            auto device = toDevice(ring);
            device.push_back(device.front());
            dc_.polyline(device);
        }
    }
}

void MetafileCanvas::rectangle(LogicalPoint a, LogicalPoint b) {
    const gdi::Rect box = deviceBox(a, b);
    if (brushVisible()) {
        applyBrushThenPen(penVisible());
        dc_.rectangle(box);
        return;
    }
    if (!penVisible()) return;
    // The box excludes its right and bottom edges, so the outline runs one pixel inside them: a
    // box from 10 to 20 is outlined from 10 to 19. The brush is invisible here, so fillAndOutline
    // draws the line alone.
    fillAndOutline({{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1},
                    {box.left, box.bottom - 1}});
}

namespace {

// Points along the ellipse inscribed in box, counter-clockwise on the screen from
// angle a0 to a1 (radians, y up), enough of them for the size.
void ellipsePoints(const gdi::Rect& box, double a0, double a1, std::vector<gdi::Point>& out) {
    // Points are appended, so several calls can build one outline. An end angle not past the start
    // gains full turns until it is, so equal angles give the whole ellipse.
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = box.width() / 2.0, ry = box.height() / 2.0;
    while (a1 <= a0) a1 += 2 * std::numbers::pi;
    // About one point for every two pixels of curve: a full circle of radius 50 is some 314 pixels
    // long and gets 157 steps. The bounds keep tiny curves in shape and huge ones affordable.
    const int steps = std::clamp(static_cast<int>((rx + ry) * (a1 - a0) / 4), 4, 2048);
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (a1 - a0) * i / steps;
        out.push_back({toInt(cx + rx * std::cos(a)), toInt(cy - ry * std::sin(a))});
    }
}

double angleOf(const gdi::Rect& box, gdi::Point p) {
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    // Each offset is divided by its radius, which gives the angle ellipsePoints works with, not
    // the one seen on the screen. In a 200 x 100 box, a point 100 right of and 50 above the centre
    // is at 45 degrees. The floor of 1 avoids dividing by zero in a flat box.
    return std::atan2(-(p.y - cy) / std::max(1.0, box.height() / 2.0),
                      (p.x - cx) / std::max(1.0, box.width() / 2.0));
}

}  // namespace

void MetafileCanvas::roundRect(LogicalPoint a, LogicalPoint b, LogicalPoint corner) {
    const gdi::Rect box = deviceBox(a, b);
    // The corner is a size, not a place, so the mapped origin is subtracted to cancel the offsets.
    // It is the full width and height of the corner ellipse, and is cut down to the box below.
    const gdi::Point c0 = toDevice(LogicalPoint{0, 0}), c1 = toDevice(corner);
    const int cw = std::min(std::abs(c1.x - c0.x), box.width()), ch = std::min(std::abs(c1.y - c0.y), box.height());
    const double pi = std::numbers::pi;
    std::vector<gdi::Point> outline;
    // The corners go counter-clockwise from the top right, each quarter starting on the side where
    // the last one ended; the straight sides come from joining them.
    ellipsePoints({box.right - cw, box.top, box.right, box.top + ch}, 0, pi / 2, outline);
    ellipsePoints({box.left, box.top, box.left + cw, box.top + ch}, pi / 2, pi, outline);
    ellipsePoints({box.left, box.bottom - ch, box.left + cw, box.bottom}, pi, 3 * pi / 2, outline);
    ellipsePoints({box.right - cw, box.bottom - ch, box.right, box.bottom}, 3 * pi / 2, 2 * pi, outline);
    fillAndOutline(outline);
}

void MetafileCanvas::ellipse(LogicalPoint a, LogicalPoint b) {
    const gdi::Rect box = deviceBox(a, b);
    const gdi::Rect corners{box.left, box.top, box.right - 1, box.bottom - 1};  // corner pixels
    if (brushVisible()) {
        applyBrushThenPen(penVisible());
        dc_.ellipse(corners);
    } else if (penVisible()) {
        applyPen();
        // Start and end are the same point, which stands for the full turn.
        dc_.arc(corners, {corners.left, 0}, {corners.left, 0});
    }
}

void MetafileCanvas::arc(ArcKind kind, LogicalPoint a, LogicalPoint b, LogicalPoint start, LogicalPoint end) {
    const gdi::Rect box = deviceBox(a, b);
    const gdi::Rect corners{box.left, box.top, box.right - 1, box.bottom - 1};
    const gdi::Point s = toDevice(start), e = toDevice(end);
    if (kind == ArcKind::Arc) {
        if (!penVisible()) return;
        applyPen();
        dc_.arc(corners, s, e);
        return;
    }
    if (kind == ArcKind::Pie && brushVisible()) {
        applyBrushThenPen(penVisible());
        dc_.pie(corners, s, e);
        return;
    }
    std::vector<gdi::Point> outline;
    // Chords, and pies without a brush, are built as points. The start and end points need not lie
    // on the ellipse, as only their direction from the centre counts.
    ellipsePoints(corners, angleOf(corners, s), angleOf(corners, e), outline);
    // With the centre added, closing the outline draws the two radii of a pie; without it, closing
    // draws the straight side of a chord.
    if (kind == ArcKind::Pie) outline.push_back({(corners.left + corners.right) / 2, (corners.top + corners.bottom) / 2});
    fillAndOutline(outline);
}

void MetafileCanvas::setPixel(LogicalPoint p, gdi::ColorRef c) {
    dc_.setPixel(toDevice(p), c & 0xFFFFFF);
}

void MetafileCanvas::stretchDib(LogicalPoint at, LogicalPoint size, const RasterPicture* dib,
                                gdi::Rect source, gdi::RasterOp rop) {
    const gdi::Rect box = deviceBox(at, {at.x + size.x, at.y + size.y});
    if (box.empty()) return;
    if (!dib) {
        // Without a picture only the box itself can be painted: black, white, or the current brush
        // for any other operation.
        if (rop == gdi::RasterOp::Blackness || rop == gdi::RasterOp::Whiteness) {
            dc_.fillRect(box, gdi::Brush::solid(rop == gdi::RasterOp::Blackness ? 0 : 0xFFFFFF));
        } else if (brushVisible()) {
            applyBrush();
            dc_.fillRect(box, dc_.brush());
        }
        return;
    }
    const gdi::PixelView from = dib->pixels.pixels();
    const gdi::Rect part = intersect(source, from.bounds());
    if (part.empty()) return;
    // Stretched onto a scratch bitmap of the part of the box that can be seen.
    const gdi::Rect bounds = dc_.bitmap().pixels().bounds();
    // A mapped box can be vastly larger than the page, so the scratch bitmap is sized by what the
    // clip and the page leave of it.
    const gdi::Rect visible = intersect(box, dc_.clip() ? intersect(*dc_.clip(), bounds) : bounds);
    if (visible.empty()) return;
    auto cropped = gdi::Bitmap::create(part.width(), part.height());
    auto stretched = gdi::Bitmap::create(visible.width(), visible.height());
    if (!cropped || !stretched) return;
    for (int y = 0; y < part.height(); ++y)
        std::copy_n(from.row(part.top + y) + part.left, part.width(), cropped->pixels().row(y));
    gdi::DrawingContext scratch;
    scratch.select(*stretched);
    // The shift lets the scratch context use page coordinates: with visible.left at 50, page
    // column 50 is scratch column 0. The stretch can then be given the whole box, which keeps the
    // scale right when only part of it shows.
    scratch.setViewportOrigin({-visible.left, -visible.top});
    scratch.stretchBlt(box, *cropped);
    // An operation not in the list below is drawn as a plain copy.
    gdi::RasterOp op = gdi::RasterOp::SrcCopy;
    for (gdi::RasterOp known : {gdi::RasterOp::SrcInvert, gdi::RasterOp::SrcPaint, gdi::RasterOp::SrcAnd,
                                gdi::RasterOp::NotSrcCopy, gdi::RasterOp::SrcErase,
                                gdi::RasterOp::NotSrcErase})
        if (known == rop) op = known;
    dc_.bitBlt({visible.left, visible.top}, {visible.width(), visible.height()}, scratch,
               {visible.left, visible.top}, op);
}

}  // namespace gravo::platform
