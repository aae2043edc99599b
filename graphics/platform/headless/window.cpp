// Headless windows: painting lands in a screen bitmap; input comes from injection.
#include "window.h"

#include <algorithm>
#include <cstring>

namespace gravo::platform::headless {

namespace {

// Painting reaches the in-memory screen through present, which copies the given parts of the
// surface, and screenshot reads that screen back into a new bitmap. Both hold mutex_, as do the
// two methods that use the menu counter, so a screenshot does not catch a present halfway through
// its parts. Copies are clipped to both bitmaps, so whatever lies outside either is cut away.
// Injected input goes straight to the base class without taking that mutex here.
void copyRect(const gdi::PixelView& from, const gdi::PixelView& to, const gdi::Rect& r) {
    const gdi::Rect c = gdi::intersect(gdi::intersect(r, from.bounds()), to.bounds());
    if (c.empty()) return;
    for (int y = c.top; y < c.bottom; ++y)
        std::memcpy(to.row(y) + c.left, from.row(y) + c.left,
                    static_cast<std::size_t>(c.width()) * sizeof(gdi::Pixel));
}

}  // namespace

HeadlessWindow::HeadlessWindow(const WindowClass& windowClass, const WindowParams& params,
                               const SystemMetrics& metrics, gdi::Bitmap surface,
                               gdi::Bitmap screen)
    : Window(windowClass, params, metrics), screen_(std::move(screen)) {
    setSurface(std::move(surface));
}

gdi::Bitmap HeadlessWindow::screenshot() const {
    std::lock_guard lock(mutex_);
    auto copy = gdi::Bitmap::create(screen_.width(), screen_.height());
    // Failure to allocate yields a default bitmap, which the wrapper in inspect.cpp still returns
    // as a filled optional.
    if (!copy) return {};
    copyRect(screen_.pixels(), copy->pixels(), screen_.pixels().bounds());
    return *copy;
}

void HeadlessWindow::inject(const PointerEvent& e) {
    pointerInput(e);
}

void HeadlessWindow::inject(const KeyEvent& e) {
    keyInput(e);
}

int HeadlessWindow::windowMenuOpenings() const {
    std::lock_guard lock(mutex_);
    return menuOpenings_;
}

void HeadlessWindow::present(std::span<const gdi::Rect> parts) {
    std::lock_guard lock(mutex_);
    for (const auto& r : parts) copyRect(surface().bitmap().pixels(), screen_.pixels(), r);
}

void HeadlessWindow::openWindowMenu() {
    std::lock_guard lock(mutex_);
    ++menuOpenings_;
}

}  // namespace gravo::platform::headless
