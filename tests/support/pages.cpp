// Reading a window's pages.
#include "support/pages.h"

#include <algorithm>
#include <cstddef>

#include "window/window_table.h"

namespace gravo::test {

namespace {

// The page's pixels, under draw_mutex for as long as read runs.
template <typename Read>
auto readPage(WindowData& w, int page, Read read) {
    // Taken before active_page is read and held until read returns, so the page chosen and the
    // pixels seen belong together. The view is meant for use inside the callback only.
    DrawLock lock(w);
    const std::size_t index = static_cast<std::size_t>(page == kActivePage ? w.active_page.load() : page);
    return read(w.page_dc[index].bitmap().pixels());
}

}  // namespace

Picture pageCopy(WindowData& w, int page) {
    return readPage(w, page, [](const gdi::PixelView& view) { return Picture::of(view); });
}

gdi::ColorRef pagePixel(WindowData& w, int x, int y, int page) {
    return readPage(w, page, [x, y](const gdi::PixelView& view) {
        // The bounds test comes first, so no row is indexed outside the page.
        return view.bounds().contains({x, y}) ? gdi::toColorRef(view.row(y)[x]) : gdi::kInvalidColor;
    });
}

TextPicture pagePicture(WindowData& w, gdi::Rect r, const Legend& legend, int page) {
    return readPage(w, page, [&](const gdi::PixelView& view) { return textPicture(view, r, legend); });
}

int countColor(WindowData& w, gdi::Rect r, gdi::ColorRef color, int page) {
    return readPage(w, page, [&](const gdi::PixelView& view) {
        int n = 0;
        // Clips r to the page, so r may stick out: on a 160 x 120 page {-5, 100, 10, 130} counts x
        // 0..9 and y 100..119. A rectangle wholly outside counts 0.
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, view.height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, view.width); ++x)
                n += gdi::toColorRef(view.row(y)[x]) == color ? 1 : 0;
        return n;
    });
}

}  // namespace gravo::test
