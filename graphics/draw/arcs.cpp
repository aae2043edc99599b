// Arcs, circles, ellipses and sectors on the active page. Only arc records its
// end points for getarccoords; none moves the current position.
#include <cstdint>

#include "draw/arc_geometry.h"
#include "draw/drawing_frame.h"
#include "draw/fill_brush.h"
#include "graphics.h"
#include "window/refresh.h"

using gravo::draw::ArcPoints;
using gravo::draw::CenterToBox;
using gravo::gdi::Rect;

namespace {

// The bounding box plus its right column and bottom row, and the reach of the pen
// that outlines it.
Rect refreshBox(const Rect& box, int penWidth) {
    // With a pen of width 3, a circle of radius 50 about (100, 100) has the box 50 to 150, which
    // becomes 50 to 151 here and then 47 to 154.
    return gravo::draw::grownByPen(gravo::draw::boxRect(box.left, box.top, box.right, box.bottom),
                                   penWidth);
}

// False when draw_mutex was not obtained and nothing was drawn.
bool drawArc(const Rect& box, const ArcPoints& ends) {
    // Declared outside the block because the width is read under the page lock but needed after
    // the lock is gone.
    int penWidth = 1;
    {
        gravo::PageLock page;
        if (!page) return false;
        page->arc(box, ends.start, ends.end);
        penWidth = page->pen().width();
    }
    RefreshWindow(refreshBox(box, penWidth));
    return true;
}

}  // namespace

void arc(int x, int y, int stangle, int endangle, int radius) {
    auto& w = gravo::draw::currentWindow();
    const ArcPoints ends = gravo::draw::ArcEndPoints(x, y, radius, radius, stangle, endangle);
    // When nothing was drawn, the record of the previous arc stays, so getarccoords keeps
    // describing an arc that is on the page.
    if (!drawArc(CenterToBox(x, y, radius, radius), ends)) return;
    w.arc_settings.store({x, y, ends.start.x, ends.start.y, ends.end.x, ends.end.y});
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    const ArcPoints ends = gravo::draw::ArcEndPoints(x, y, xradius, yradius, stangle, endangle);
    drawArc(CenterToBox(x, y, xradius, yradius), ends);
}

void circle(int x, int y, int radius) {
    // Equal start and end points make GDI draw the whole outline: radius 50 about (100, 100)
    // passes (150, 100) twice. The sum is made in 64 bits so that a huge x cannot overflow.
    const gravo::gdi::Point rightmost{gravo::draw::saturate(std::int64_t{x} + radius), y};
    drawArc(CenterToBox(x, y, radius, radius), {rightmost, rightmost});
}

void fillellipse(int x, int y, int xradius, int yradius) {
    auto& w = gravo::draw::currentWindow();
    const Rect box = CenterToBox(x, y, xradius, yradius);
    int penWidth = 1;
    {
        gravo::PageLock page(w);
        if (!page) return;
        // Must be declared after the page lock: destruction runs in reverse, so the text color is
        // put back while draw_mutex is still held.
        gravo::draw::FillInk ink(page.dc(), w);
        page->ellipse(box);
        penWidth = page->pen().width();
    }
    RefreshWindow(refreshBox(box, penWidth));
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    auto& w = gravo::draw::currentWindow();
    const ArcPoints ends = gravo::draw::ArcEndPoints(x, y, xradius, yradius, stangle, endangle);
    const Rect box = CenterToBox(x, y, xradius, yradius);
    int penWidth = 1;
    {
        gravo::PageLock page(w);
        if (!page) return;
        gravo::draw::FillInk ink(page.dc(), w);
        // The two end points only give the directions of the straight sides; the curve itself
        // follows the box.
        page->pie(box, ends.start, ends.end);
        penWidth = page->pen().width();
    }
    RefreshWindow(refreshBox(box, penWidth));
}

void pieslice(int x, int y, int stangle, int endangle, int radius) {
    sector(x, y, stangle, endangle, radius, radius);
}

void getarccoords(arccoordstype* arccoords) {
    // Loaded before the null check, so even a null argument needs a current window.
    const arccoordstype settings = gravo::draw::currentWindow().arc_settings.load();
    if (arccoords) *arccoords = settings;
}
