// A memory drawing context: what is selected into it (bitmap, pen, brush), its
// colors, mix mode, clip, viewport origin and current position, and the primitives
// that draw on the selected bitmap with that state.
//
// Coordinates given to the primitives are logical: device (bitmap) pixel =
// logical point + viewport origin. The clip rectangle is in device pixels. Nothing
// is ever read or written outside the bitmap, for any arguments.
//
// Which pixels each primitive covers is written down in raster/rules.h.
//
// Not thread-safe: callers serialise access (the window layer holds a mutex).
#pragma once

#include <optional>
#include <span>

#include "bit_glyph.h"
#include "bitmap.h"
#include "brush.h"
#include "color.h"
#include "geometry.h"
#include "glyph_runs.h"
#include "mix_mode.h"
#include "pen.h"
#include "raster_op.h"

namespace gravo::gdi {

class DrawingContext {
public:
    DrawingContext();  // holds the empty bitmap, the stock white pen and brush

    // Selecting returns what was displaced; the caller drops or keeps it.
    Bitmap select(Bitmap bitmap);
    Pen select(Pen pen);
    Brush select(Brush brush);
    const Bitmap& bitmap() const { return bitmap_; }
    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }

    void setTextColor(ColorRef c) { textColor_ = c; }
    ColorRef textColor() const { return textColor_; }
    void setBackgroundColor(ColorRef c) { backgroundColor_ = c; }
    ColorRef backgroundColor() const { return backgroundColor_; }
    void setMixMode(MixMode m) { mixMode_ = m; }

    // nullopt: no clipping. An empty rectangle hides all drawing.
    void setClip(std::optional<Rect> deviceRect) { clip_ = deviceRect; }
    const std::optional<Rect>& clip() const { return clip_; }

    void setViewportOrigin(Point deviceOrigin) { origin_ = deviceOrigin; }
    Point viewportOrigin() const { return origin_; }
    Point logicalToDevice(Point p) const;
    Point deviceToLogical(Point p) const;

    // Current position, in logical coordinates. moveTo returns the old one.
    Point moveTo(Point p);
    Point currentPosition() const { return position_; }

    // Pen drawing, combined with the pixels by the mix mode.
    void lineTo(Point p);                          // from the current position; moves it to p
    void polyline(std::span<const Point> points);  // nothing for fewer than 2 points
    // Brush interior (even-odd) and pen outline, closed; nothing for fewer than 2 points.
    void polygon(std::span<const Point> points);
    // Pen outline and brush interior of the box, right column and bottom row left out.
    void rectangle(Rect box);
    // The curved figures use the ellipse inscribed in a box whose four fields are
    // corner pixels, both included: centre ((left + right) / 2, (top + bottom) / 2),
    // semi-axes half the width and height, in any corner order.
    void ellipse(Rect box);  // outline and interior of the ellipse
    // Counter-clockwise on the screen from the ray through start to the ray through
    // end (both from the centre); equal points draw the whole ellipse.
    void arc(Rect box, Point start, Point end);
    void pie(Rect box, Point start, Point end);  // arc, two radii, interior

    // Text of one-bit glyphs in the text color, combined by the mix mode: each set
    // bit a scale x scale block, each box turned as asked around its top left.
    void drawGlyphs(std::span<const PlacedGlyph> glyphs, int scale, Turn turn);
    // The same from glyphs made into runs beforehand (glyph_runs.h).
    void drawGlyphs(std::span<const PlacedRuns> glyphs);
    // A line of one pitch: glyphs[text[i]] with its box's top left at first + i * step
    // (logical, the sum unbounded).
    void drawGlyphs(Point first, Point step, std::span<const std::uint8_t> text,
                    std::span<const RunGlyph, 256> glyphs);

    // Direct writes, whatever the mix mode.
    void fillRect(Rect r, const Brush& brush);  // [left, right) x [top, bottom)
    void setPixel(Point p, ColorRef color);     // nothing outside clip or bitmap
    ColorRef getPixel(Point p) const;           // kInvalidColor outside clip or bitmap

    // Fills, with the selected brush and mix mode, the 4-connected region around seed
    // bounded by pixels of the border color; false when nothing could be filled (the
    // seed is outside, or has the border color).
    bool floodFill(Point seed, ColorRef border);

    // Copies size pixels from src (logical srcPoint) to dst (logical), combined by op;
    // clipped to both bitmaps and to this context's clip.
    void bitBlt(Point dst, Size size, const DrawingContext& src, Point srcPoint, RasterOp op);
    // Puts the whole of src with its top left at dst (logical), combined by op;
    // clipped to the bitmap and this context's clip. src must not lie in the bitmap.
    void bitBlt(Point dst, const PixelBytes& src, RasterOp op);
    // Copies the whole of src onto dst (logical), scaled; a box filter when shrinking,
    // bilinear when enlarging.
    void stretchBlt(Rect dst, const Bitmap& src);

private:
    Bitmap bitmap_;
    Pen pen_;
    Brush brush_;
    ColorRef textColor_ = 0x00000000;
    ColorRef backgroundColor_ = 0x00FFFFFF;
    MixMode mixMode_ = MixMode::CopyPen;
    std::optional<Rect> clip_;
    Point origin_{};
    Point position_{};
};

}  // namespace gravo::gdi
