// outtext and outtextxy: a string laid out by text_layout and painted on the
// active page in the text color (the drawing color): bitmap glyphs, and stroked
// glyphs drawn by a pen of the line thickness, as masks or stroke by stroke; each
// asks for the repaint of what it covered.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "draw/drawing_frame.h"
#include "draw/text_bitmap_runs.h"
#include "draw/text_layout.h"
#include "draw/text_stroke_masks.h"
#include "graphics.h"
#include "window/refresh.h"

namespace {

using gravo::draw::saturate;
using gravo::gdi::Point;
using gravo::gdi::Rect;
namespace text = gravo::draw::text;

// Stroked text too large for masks: each stroke drawn by a solid pen of the text
// color.
void drawStrokes(gravo::gdi::DrawingContext& dc, const Rect& box, std::string_view s,
                 const text::Style& style, int thickness) {
    const gravo::gdi::Pen old = dc.select(gravo::gdi::Pen::geometric(dc.textColor(), thickness, {}));
    text::forEachStroke(style, box, s, [&](std::span<const Point> points) {
        if (points.size() == 1) {
            const Point dot[] = {points[0], points[0]};
            dc.polyline(dot);
        } else {
            dc.polyline(points);
        }
    });
    dc.select(old);
}

// Descenders, accents and the pen's width reach past the box.
Rect strokeRepaint(const Rect& box, const text::Style& style, int thickness) {
    const auto scale = text::strokeScale(style);
    const std::int64_t margin =
        static_cast<std::int64_t>(std::ceil(13 * std::max(scale.x.value(), scale.y.value()))) + thickness;
    return {saturate(box.left - margin), saturate(box.top - margin),
            saturate(std::int64_t{box.right} + margin), saturate(std::int64_t{box.bottom} + margin)};
}

// The glyphs of the text being drawn, kept per thread so that drawing text
// allocates nothing once warm; the room a very long text took is not kept.
std::vector<gravo::gdi::PlacedRuns>& placedGlyphs() {
    constexpr std::size_t kKept = 4096;
    thread_local std::vector<gravo::gdi::PlacedRuns> glyphs;
    if (glyphs.capacity() > kKept) glyphs = {};
    glyphs.clear();
    return glyphs;
}

// Draws s at p on the page; returns what to repaint.
Rect drawText(gravo::WindowData& w, gravo::gdi::DrawingContext& dc, Point p, std::string_view s,
              const text::Style& style) {
    const std::int64_t width = text::width(style, s);
    const int height = text::height(style);
    const Rect box = text::box(style, p, width, height);
    const auto turn = style.settings.direction == VERT_DIR
                          ? gravo::gdi::Turn::QuarterCounterClockwise
                          : gravo::gdi::Turn::Upright;
    if (!text::isStroked(style.settings.font)) {
        // One cell a byte; turned, the text reads upwards from the bottom of the box.
        const int cell = 8 * text::bitmapScale(style);
        const bool vertical = style.settings.direction == VERT_DIR;
        const Point first = vertical ? Point{box.left, saturate(std::int64_t{box.bottom} - cell)}
                                     : Point{box.left, box.top};
        const Point step = vertical ? Point{0, -cell} : Point{cell, 0};
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
        dc.drawGlyphs(first, step, bytes, text::bitmapRuns(text::bitmapScale(style), turn).glyphs);
        return box;
    }
    const int thickness = std::max(1, w.line_settings.load().thickness);
    if (const auto masks = text::strokeMasks(style.settings.font, text::strokeScale(style), thickness)) {
        std::vector<gravo::gdi::PlacedRuns>& glyphs = placedGlyphs();
        text::placeStrokeGlyphs(style, box, s, *masks, glyphs);
        dc.drawGlyphs(glyphs);
    } else {
        drawStrokes(dc, box, s, style, thickness);
    }
    return strokeRepaint(box, style, thickness);
}

}  // namespace

void outtextxy(int x, int y, const char* textstring) {
    auto& w = gravo::draw::currentWindow();
    if (textstring == nullptr || *textstring == '\0') return;
    Rect touched;
    {
        gravo::PageLock page(w);
        if (!page) return;
        touched = drawText(w, page.dc(), {x, y}, textstring, text::styleOf(w));
    }
    RefreshWindow(touched);
}

void outtext(const char* textstring) {
    auto& w = gravo::draw::currentWindow();
    if (textstring == nullptr || *textstring == '\0') return;
    const text::Style style = text::styleOf(w);
    Rect touched;
    {
        gravo::PageLock page(w);
        if (!page) return;
        const Point cp = page->currentPosition();
        touched = drawText(w, page.dc(), cp, textstring, style);
        // Only text that runs on to the right from the current position moves it.
        if (style.settings.direction == HORIZ_DIR && style.settings.horiz == LEFT_TEXT) {
            const auto advance = static_cast<int>(
                static_cast<std::uint32_t>(text::width(style, textstring)));
            page->moveTo({gravo::draw::wrappingAdd(cp.x, advance), cp.y});
        }
    }
    RefreshWindow(touched);
}
