// The viewport (origin and optional clip on all four pages) and the current
// position of the active page.
#include <optional>

#include "draw/drawing_frame.h"
#include "graphics.h"

using gravo::gdi::Point;

void setviewport(int left, int top, int right, int bottom, int clip) {
    auto& w = gravo::draw::currentWindow();
    w.view_settings.store({left, top, right, bottom, clip});
    // Column right and row bottom lie outside; right <= left or bottom <= top
    // clips everything away.
    const std::optional<gravo::gdi::Rect> region =
        clip != 0 ? std::optional(gravo::gdi::Rect{left, top, right, bottom}) : std::nullopt;
    gravo::DrawLock lock(w);
    if (!lock) return;
    w.page_dc.setViewport(region, {left, top}, w.activePage());
}

void getviewsettings(viewporttype* viewport) {
    const viewporttype v = gravo::draw::currentWindow().view_settings.load();
    if (viewport) *viewport = v;
}

void moveto(int x, int y) {
    gravo::PageLock page;
    if (page) page->moveTo({x, y});
}

void moverel(int dx, int dy) {
    gravo::PageLock page;
    if (!page) return;
    const Point p = page->currentPosition();
    page->moveTo({gravo::draw::wrappingAdd(p.x, dx), gravo::draw::wrappingAdd(p.y, dy)});
}

int getx() {
    gravo::PageLock page;
    return page ? page->currentPosition().x : 0;
}

int gety() {
    gravo::PageLock page;
    return page ? page->currentPosition().y : 0;
}
