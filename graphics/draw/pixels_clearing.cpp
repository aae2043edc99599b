// Single pixels, the color the page really shows, and clearing the page or the
// viewport to the background color. These write directly, whatever the mix mode.
#include <cstdint>
#include <optional>

#include "draw/color_conversion.h"
#include "draw/drawing_frame.h"
#include "graphics.h"
#include "window/refresh.h"

using gravo::draw::saturate;
using gravo::draw::toDeviceColor;

void putpixel(int x, int y, int color) {
    const auto device = toDeviceColor(color);
    {
        gravo::PageLock page;
        if (!page) return;
        page->setPixel({x, y}, device);
    }
    RefreshWindow(gravo::draw::boxRect(x, y, x, y));
}

int getpixel(int x, int y) {
    gravo::PageLock page;
    if (!page) return -1;
    return gravo::draw::pixelToColorValue(page->getPixel({x, y}));
}

// Draws the color at the viewport's corner, reads back what the page holds, and
// puts the old pixel back.
int getdisplaycolor(int color) {
    const int saved = getpixel(0, 0);
    putpixel(0, 0, color);
    const int shown = getpixel(0, 0);
    putpixel(0, 0, saved);
    return shown;
}

void cleardevice() {
    auto& w = gravo::draw::currentWindow();
    const auto background = toDeviceColor(w.back_color);
    {
        gravo::PageLock page(w);
        if (!page) return;
        // The whole page in logical coordinates, wherever the viewport lies.
        const viewporttype v = w.view_settings.load();
        const gravo::gdi::Point corner{saturate(-std::int64_t{v.left}),
                                       saturate(-std::int64_t{v.top})};
        const gravo::gdi::Rect whole{corner.x, corner.y, saturate(std::int64_t{corner.x} + w.width),
                                     saturate(std::int64_t{corner.y} + w.height)};
        const auto savedClip = page->clip();
        page->setClip(std::nullopt);
        page->fillRect(whole, gravo::gdi::Brush::solid(background));
        moveto(corner.x, corner.y);  // takes draw_mutex again, nested
        page->setClip(savedClip);
    }
    RefreshWindow(std::nullopt);
}

void clearviewport() {
    auto& w = gravo::draw::currentWindow();
    const auto background = toDeviceColor(w.back_color);
    const viewporttype v = w.view_settings.load();
    const gravo::gdi::Rect viewport{0, 0, saturate(std::int64_t{v.right} - v.left),
                                    saturate(std::int64_t{v.bottom} - v.top)};
    {
        gravo::PageLock page(w);
        if (!page) return;
        page->fillRect(viewport, gravo::gdi::Brush::solid(background));
    }
    moveto(0, 0);
    RefreshWindow(std::nullopt);
}
