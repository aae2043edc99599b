// Border-bounded flood fill with the active page's fill brush and fill color.
// Out of memory is recorded as grNoFloodMem.
#include <new>
#include <optional>

#include "draw/color_conversion.h"
#include "draw/drawing_frame.h"
#include "draw/fill_brush.h"
#include "graphics.h"
#include "window/refresh.h"

void floodfill(int x, int y, int border) {
    auto& w = gravo::draw::currentWindow();
    const auto borderColor = gravo::draw::toDeviceColor(border);
    try {
        gravo::PageLock page(w);
        if (!page) return;
        gravo::draw::FillInk ink(page.dc(), w);
        page->floodFill({x, y}, borderColor);  // nothing to do when it fills nothing
    } catch (const std::bad_alloc&) {
        // What was filled before memory ran out stays; no exception leaves the interface.
        w.error_code = grNoFloodMem;
    }
    RefreshWindow(std::nullopt);
}
