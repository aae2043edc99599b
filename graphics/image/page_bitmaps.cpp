// Device bitmaps of the active page: getbitmap copies a rectangle of it into a new
// bitmap, putbitmap copies a bitmap onto it. They run in the drawing frame like
// getimage and putimage, and measure rectangles the same way.
#include "dibutil.h"
#include "draw/drawing_frame.h"
#include "draw/image_block.h"
#include "handles.h"
#include "window/refresh.h"

gravo_bitmap getbitmap(int left, int top, int right, int bottom) {
    auto& w = gravo::draw::currentWindow();
    const auto layout = gravo::draw::imageLayout(left, top, right, bottom);
    if (!layout) return nullptr;
    auto copy = gravo::gdi::Bitmap::create(layout->header.bmWidth, layout->header.bmHeight);
    if (!copy) return nullptr;
    gravo::gdi::DrawingContext dc;
    dc.select(*copy);
    {
        gravo::draw::PageLock page(w);
        if (!page) return nullptr;
        dc.bitBlt({0, 0}, copy->size(), page.dc(), {left, top}, gravo::gdi::RasterOp::SrcCopy);
    }
    return gravo::image::makeBitmapHandle(std::move(*copy)).release();
}

// Clipped to the viewport when it clips; the whole window is asked for a repaint.
void putbitmap(int left, int top, gravo_bitmap bitmap) {
    auto& w = gravo::draw::currentWindow();
    if (!bitmap) return;
    gravo::gdi::DrawingContext source;
    source.select(bitmap->bitmap);
    {
        gravo::draw::PageLock page(w);
        if (!page) return;
        page->bitBlt({left, top}, bitmap->bitmap.size(), source, {0, 0},
                     gravo::gdi::RasterOp::SrcCopy);
    }
    RefreshWindow(std::nullopt);
}
