// Headless windows: painting lands in a screen bitmap; input comes from injection.
#include "window.h"

#include <mutex>

namespace gravo::platform::headless {

namespace {

// The headless window with the keyboard focus. A window leaves it before it goes,
// so a window found here under the lock is there to be told.
std::mutex focusMutex;
HeadlessWindow* focused = nullptr;

}  // namespace

HeadlessWindow::HeadlessWindow(const WindowClass& windowClass, const WindowParams& params,
                               const SystemMetrics& metrics, gdi::Bitmap surface,
                               gdi::Bitmap screen)
    : Window(windowClass, params, metrics), screen_(std::move(screen)) {
    setSurface(std::move(surface));
}

HeadlessWindow::~HeadlessWindow() {
    std::lock_guard lock(focusMutex);
    if (focused == this) focused = nullptr;
}

void HeadlessWindow::onShow() {
    std::lock_guard lock(focusMutex);
    if (focused == this) return;
    if (focused) focused->post(wm::KillFocus, 0, 0);
    focused = this;
    post(wm::SetFocus, 0, 0);
}

void HeadlessWindow::loseFocus() {
    std::lock_guard lock(focusMutex);
    if (focused != this) return;
    focused = nullptr;
    post(wm::KillFocus, 0, 0);
}

gdi::Bitmap HeadlessWindow::screenshot() const {
    std::lock_guard lock(mutex_);
    auto copy = gdi::Bitmap::create(screen_.width(), screen_.height());
    if (!copy) return {};
    gdi::copyRect(shown_ ? *shown_ : screen_.pixels(), copy->pixels(), screen_.pixels().bounds());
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

void HeadlessWindow::keepShownLocked() {
    if (!shown_) return;
    gdi::copyRect(*shown_, screen_.pixels(), screen_.pixels().bounds());
    shown_.reset();
}

void HeadlessWindow::present(std::span<const gdi::Rect> parts) {
    std::lock_guard lock(mutex_);
    keepShownLocked();
    for (const auto& r : parts) gdi::copyRect(surface().bitmap().pixels(), screen_.pixels(), r);
}

// The screen takes the page's pixels as they are: one copy.
bool HeadlessWindow::presentFrom(const gdi::PixelView& picture, std::span<const gdi::Rect> parts) {
    std::lock_guard lock(mutex_);
    keepShownLocked();
    for (const auto& r : parts) gdi::copyRect(picture, screen_.pixels(), r);
    return true;
}

// The screen is the picture itself: no copy.
bool HeadlessWindow::showDirectly(const gdi::PixelView& picture) {
    std::lock_guard lock(mutex_);
    shown_ = picture;
    return true;
}

bool HeadlessWindow::stopShowing(std::optional<gdi::PixelView> replacement) {
    std::lock_guard lock(mutex_);
    if (!shown_) return false;
    if (!replacement) {
        keepShownLocked();
        return false;
    }
    shown_ = replacement;
    return true;
}

void HeadlessWindow::openWindowMenu() {
    std::lock_guard lock(mutex_);
    ++menuOpenings_;
}

}  // namespace gravo::platform::headless
