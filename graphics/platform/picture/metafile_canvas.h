// What WMF and EMF records draw on: the metafile's object table (pens, brushes, and
// the kinds we do not draw, which still hold their slots), its state (colors, mix
// mode, fill mode, background, window and viewport, map mode, position) with a
// save/restore stack, and its primitives in the metafile's logical coordinates,
// turned into the drawing layer's calls on a context over the page.
//
// The two players differ in how logical coordinates reach the page: a WMF's window
// is mapped onto the picture's frame; an EMF maps through its own map mode and
// viewport to its reference device, whose frame is mapped onto the picture's frame.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "platform/gdi/drawing_context.h"
#include "platform/gdi/raster_op.h"
#include "platform/gdi/wide_rect.h"
#include "platform/picture/picture.h"

namespace gravo::platform {

struct LogicalPoint {
    double x = 0;
    double y = 0;
};

// Pen styles as records give them, in the low four bits of a pen's style; the
// styles not named here draw solid.
enum class PenStyle : std::uint32_t { Solid, Dash, Dot, DashDot, DashDotDot, Null };

constexpr PenStyle penStyleFromRecord(std::uint32_t style) {
    return static_cast<PenStyle>(style & 0x0F);
}

struct PenSpec {
    PenStyle style = PenStyle::Solid;
    double width = 0;  // logical units; 0: one pixel
    gdi::ColorRef color = 0;
};

struct BrushSpec {
    enum class Kind { Solid, Hatch, Pattern, Null };
    Kind kind = Kind::Solid;
    gdi::ColorRef color = 0x00FFFFFF;
    gdi::HatchStyle hatch = gdi::HatchStyle::Horizontal;
    std::array<std::uint8_t, 8> rows{};  // Pattern: 1 bits in background, 0 bits in foreground
    gdi::ColorRef foreground = 0;
    gdi::ColorRef background = 0x00FFFFFF;
};

// Metafile brush styles and hatch numbers as records give them; nullopt: not drawn.
std::optional<BrushSpec> brushFromRecord(std::uint32_t style, gdi::ColorRef color, std::uint32_t hatch);
// A DIB pattern brush: the top-left 8 x 8 pixels of the DIB in two colors.
std::optional<BrushSpec> patternBrushFromDib(const RasterPicture& dib);

// A map mode's units on a device of this many pixels per millimetre.
enum class MapMode { Text = 1, LoMetric, HiMetric, LoEnglish, HiEnglish, Twips, Isotropic, Anisotropic };

// Kept with the state the records set; neither changes what is drawn (see
// metafile_canvas.cpp).
enum class BackgroundMode : std::uint32_t { Transparent = 1, Opaque = 2 };
enum class PolyFillMode : std::uint32_t { Alternate = 1, Winding = 2 };

class MetafileCanvas {
public:
    // frame: the picture's frame in the reference space (WMF: logical units of the
    // window when no window is set; EMF: reference device pixels), mapped onto device.
    MetafileCanvas(gdi::DrawingContext& dc, const gdi::WideRect& device);

    // ---- objects ----
    using Object = std::variant<std::monostate, PenSpec, BrushSpec>;  // monostate: not drawn
    // WMF: the lowest free slot. EMF: the slot the record names.
    void addObject(Object o);
    void setObject(std::uint32_t slot, Object o);
    void selectObject(std::uint32_t slot);
    void selectStockObject(std::uint32_t index);
    void deleteObject(std::uint32_t slot);

    // ---- state ----
    void setTextColor(gdi::ColorRef c) { state_.textColor = c; }
    void setBackgroundColor(gdi::ColorRef c) { state_.backgroundColor = c; }
    void setBackgroundMode(std::uint32_t mode) {
        state_.backgroundMode = static_cast<BackgroundMode>(mode);
    }
    void setRop2(std::uint32_t rop);
    void setPolyFillMode(std::uint32_t mode) { state_.fillMode = static_cast<PolyFillMode>(mode); }
    void setMapMode(std::uint32_t mode);
    void setWindowOrigin(LogicalPoint p) { state_.windowOrigin = p; }
    void setWindowExtent(LogicalPoint e);
    void setViewportOrigin(LogicalPoint p) { state_.viewportOrigin = p; }
    void setViewportExtent(LogicalPoint e);
    void offsetWindowOrigin(LogicalPoint d);
    void offsetViewportOrigin(LogicalPoint d);
    void scaleWindowExtent(double xNum, double xDen, double yNum, double yDen);
    void scaleViewportExtent(double xNum, double xDen, double yNum, double yDen);
    void save();
    void restore(int which);  // negative: relative to the top; positive: that level
    // EMF: reference device pixels per millimetre (for the metric map modes), and
    // whether the viewport takes part at all (a WMF's does not: its window fills
    // the frame).
    void setDeviceResolution(double pixelsPerMmX, double pixelsPerMmY) {
        pixelsPerMm_ = {pixelsPerMmX, pixelsPerMmY};
    }
    void setReferenceFrame(double left, double top, double right, double bottom);
    void useViewport(bool use) { useViewport_ = use; }
    bool windowExtentSet() const { return windowExtentSet_; }

    // ---- drawing, in logical coordinates ----
    void moveTo(LogicalPoint p) { state_.position = p; }
    void lineTo(LogicalPoint p);
    void polyline(std::span<const LogicalPoint> points, bool fromPosition = false);
    void polygon(std::span<const LogicalPoint> points);
    void polyPolygon(std::span<const std::vector<LogicalPoint>> rings);
    void rectangle(LogicalPoint a, LogicalPoint b);
    void roundRect(LogicalPoint a, LogicalPoint b, LogicalPoint corner);
    void ellipse(LogicalPoint a, LogicalPoint b);
    enum class ArcKind { Arc, Pie, Chord };
    void arc(ArcKind kind, LogicalPoint a, LogicalPoint b, LogicalPoint start, LogicalPoint end);
    void setPixel(LogicalPoint p, gdi::ColorRef c);
    // The source rectangle of a DIB stretched onto a logical rectangle with a
    // ternary raster operation (those of the drawing layer; others copy). Without a
    // DIB, the operation fills with black, white, or the brush (the record's other
    // operations, the pattern copy above all).
    void stretchDib(LogicalPoint at, LogicalPoint size, const RasterPicture* dib, gdi::Rect source,
                    gdi::RasterOp rop);

private:
    struct State {
        PenSpec pen{};
        BrushSpec brush{};
        gdi::ColorRef textColor = 0;
        gdi::ColorRef backgroundColor = 0x00FFFFFF;
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
        gdi::MixMode mix = gdi::MixMode::CopyPen;
        PolyFillMode fillMode = PolyFillMode::Alternate;
        MapMode mapMode = MapMode::Text;
        LogicalPoint windowOrigin{0, 0};
        LogicalPoint windowExtent{1, 1};
        LogicalPoint viewportOrigin{0, 0};
        LogicalPoint viewportExtent{1, 1};
        LogicalPoint position{0, 0};
    };

    LogicalPoint toReference(LogicalPoint p) const;
    gdi::Point toDevice(LogicalPoint p) const;
    double deviceScale() const;  // device pixels per logical unit, for pen widths
    std::vector<gdi::Point> toDevice(std::span<const LogicalPoint> points) const;
    gdi::Rect deviceBox(LogicalPoint a, LogicalPoint b) const;  // corners both included
    void applyPen();
    void applyBrush();
    // The brush, then the pen for a primitive that fills and outlines in one call,
    // or the null pen for an interior alone.
    void applyBrushThenPen(bool outlined);
    bool brushVisible() const { return state_.brush.kind != BrushSpec::Kind::Null; }
    bool penVisible() const { return state_.pen.style != PenStyle::Null; }
    void fillAndOutline(const std::vector<gdi::Point>& outline);

    gdi::DrawingContext& dc_;
    gdi::WideRect device_;
    double frameLeft_ = 0, frameTop_ = 0, frameRight_ = 1, frameBottom_ = 1;
    LogicalPoint pixelsPerMm_{3.78, 3.78};
    bool useViewport_ = true;
    bool windowExtentSet_ = false;
    State state_;
    std::vector<State> saved_;
    std::vector<std::optional<Object>> objects_;  // empty: a free slot
};

}  // namespace gravo::platform
