// Lines, rectangles, polygons and bars on the active page, each with its effect on
// the current position and its repaint request. Pixels and clearing are in
// pixels_clearing.cpp.
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>

#include "draw/drawing_frame.h"
#include "draw/fill_brush.h"
#include "draw/point_list.h"
#include "graphics.h"
#include "window/refresh.h"

using gravo::draw::boxRect;
using gravo::draw::grownByPen;
using gravo::draw::spanRect;
using gravo::gdi::Point;

// Leaves the current position as it was: the first moveTo hands back the old position while
// setting the start, and the last one restores it once the line is drawn.
void line(int x1, int y1, int x2, int y2) {
    int penWidth = 1;
    {
        gravo::PageLock page;
        // With no page nothing is drawn, so the return also skips the repaint request below.
        if (!page) return;
        const Point old = page->moveTo({x1, y1});
        page->lineTo({x2, y2});
        page->moveTo(old);
        // Copied out under the lock, because the repaint rectangle is worked out after the page is
        // released.
        penWidth = page->pen().width();
    }
    RefreshWindow(grownByPen(spanRect(x1, y1, x2, y2), penWidth));
}

void lineto(int x, int y) {
    Point from;
    int penWidth = 1;
    {
        gravo::PageLock page;
        if (!page) return;
        // Must be read before lineTo, which moves the current position to the end point; the
        // repaint needs both ends.
        from = page->currentPosition();
        page->lineTo({x, y});
        penWidth = page->pen().width();
    }
    RefreshWindow(grownByPen(spanRect(from.x, from.y, x, y), penWidth));
}

void linerel(int dx, int dy) {
    Point from;
    Point to;
    int penWidth = 1;
    {
        gravo::PageLock page;
        if (!page) return;
        from = page->currentPosition();
        // The sum wraps at the int limits: from.x 2147483647 with dx 1 gives -2147483648. The same
        // wrapped point serves the line and the repaint.
        to = {gravo::draw::wrappingAdd(from.x, dx), gravo::draw::wrappingAdd(from.y, dy)};
        page->lineTo(to);
        penWidth = page->pen().width();
    }
    RefreshWindow(grownByPen(spanRect(from.x, from.y, to.x, to.y), penWidth));
}

void rectangle(int left, int top, int right, int bottom) {
    int penWidth = 1;
    {
        gravo::PageLock page;
        if (!page) return;
        // The fifth point repeats the first, since a polyline does not close itself.
        const Point corners[] = {
            {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
        page->polyline(corners);
        penWidth = page->pen().width();
    }
    RefreshWindow(grownByPen(boxRect(left, top, right, bottom), penWidth));
}

// Out of memory, for the points or inside the rasterizer, draws nothing more and
// is recorded as grNoScanMem; no exception leaves the interface.
void drawpoly(int numpoints, const int* polypoints) {
    // Fetched outside the try block so that the handler can record the error in the same window.
    auto& w = gravo::draw::currentWindow();
    try {
        const gravo::draw::PointList list(numpoints, polypoints);
        // A null list or a count below 1 is not unusable: it yields an empty span, and the full
        // repaint is still requested.
        if (list.unusable()) {
            w.error_code = grNoScanMem;
            return;
        }
        gravo::PageLock page(w);
        if (!page) return;
        page->polyline(list.points());
    } catch (const std::bad_alloc&) {
        w.error_code = grNoScanMem;
        return;
    }
    RefreshWindow(std::nullopt);
}

void fillpoly(int numpoints, const int* polypoints) {
    auto& w = gravo::draw::currentWindow();
    try {
        const gravo::draw::PointList list(numpoints, polypoints);
        if (list.unusable()) {
            w.error_code = grNoScanMem;
            return;
        }
        gravo::PageLock page(w);
        if (!page) return;
        // Declared after the page lock, so it is destroyed first, while the page is still held,
        // even when polygon throws.
        gravo::draw::FillInk ink(page.dc(), w);
        page->polygon(list.points());
    } catch (const std::bad_alloc&) {
        w.error_code = grNoScanMem;
        return;
    }
    RefreshWindow(std::nullopt);
}

void bar(int left, int top, int right, int bottom) {
    auto& w = gravo::draw::currentWindow();
    {
        gravo::PageLock page(w);
        if (!page) return;
        gravo::draw::FillInk ink(page.dc(), w);
        page->fillRect({left, top, right, bottom}, page->brush());
    }
    // No pen takes part in the fill, so the box is not grown by a pen width.
    RefreshWindow(boxRect(left, top, right, bottom));
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
    using gravo::draw::saturate;
    auto& w = gravo::draw::currentWindow();
    // The receding edges rise at 30 degrees.
    const int dy = static_cast<int>(depth * std::tan(0.5235987755982988));
    const int backRight = saturate(std::int64_t{right} + depth);
    const int backLeft = saturate(std::int64_t{left} + depth);
    // The offset drops its fraction: depth 20 gives 11.547, so dy is 11 and a top of 100 puts
    // backTop at 89.
    const int backTop = saturate(std::int64_t{top} - dy);
    const int backBottom = saturate(std::int64_t{bottom} - dy);
    {
        gravo::PageLock page(w);
        if (!page) return;
        {
            // The inner block ends the fill ink before the side and lid are drawn; only the front
            // face is filled.
            gravo::draw::FillInk ink(page.dc(), w);
            page->rectangle({left, top, right, bottom});
        }
        // At depth 0 all four side points would fall on the front's right edge.
        if (depth != 0) {
            const Point side[] = {
                {right, bottom}, {backRight, backBottom}, {backRight, backTop}, {right, top}};
            page->polyline(side);
        }
        if (topflag != 0) {
            // The lid's right edge is missing here because the side's last segment already draws
            // it.
            const Point lid[] = {{backRight, backTop}, {backLeft, backTop}, {left, top}};
            page->polyline(lid);
        }
    }
    RefreshWindow(gravo::gdi::Rect{left, backTop, saturate(std::int64_t{backRight} + 1),
                                   saturate(std::int64_t{bottom} + 1)});
}
