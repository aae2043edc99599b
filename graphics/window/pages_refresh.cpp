// Pages, repaint requests and delay. Drawing only marks the window; the window
// thread copies the visual page when it paints.
#include <algorithm>
#include <cstdint>

#include "graphics.h"
#include "platform/program_clock.h"
#include "platform/run/session.h"
#include "platform/window.h"
#include "window/refresh.h"
#include "window/window_table.h"

namespace {

namespace gdi = gravo::gdi;

bool isPage(int page) {
    return static_cast<unsigned>(page) <= 3;
}

// The device rectangle of a rectangle in the active page's logical coordinates. When
// draw_mutex cannot be had, the whole window is marked instead: a repaint that
// covers more than asked shows the same pixels, one that is lost shows stale ones.
std::optional<gdi::Rect> toDevice(gravo::WindowData& w, const gdi::Rect& logical) {
    gravo::DrawLock lock(w);
    if (!lock) return std::nullopt;
    const auto& dc = w.page_dc[static_cast<std::size_t>(w.active_page.load())];
    const gdi::Point a = dc.logicalToDevice({logical.left, logical.top});
    const gdi::Point b = dc.logicalToDevice({logical.right, logical.bottom});
    return gdi::Rect{a.x, a.y, b.x, b.y};
}

void markIfShown(gravo::WindowData& w, std::optional<gdi::Rect> deviceRect) {
    if (w.visual_page.load() == w.active_page.load()) w.invalidate(deviceRect);
}

}  // namespace

void RefreshWindow(std::optional<gdi::Rect> logicalRect) {
    gravo::WindowData& w = gravo::operationWindow();
    if (!logicalRect) {
        markIfShown(w, std::nullopt);
        return;
    }
    // With automatic refresh off only whole-window requests go through.
    if (!w.auto_refresh) return;
    // A page that is not shown needs no rectangle converted (nor draw_mutex taken).
    if (w.visual_page.load() != w.active_page.load()) return;
    markIfShown(w, toDevice(w, *logicalRect));
}

void refreshgravo(int x1, int y1, int x2, int y2) {
    gravo::WindowData& w = *GRAVO__GetWindowDataPtr(nullptr);
    const gdi::Rect r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    markIfShown(w, toDevice(w, r));
}

void refreshallgravo() {
    GRAVO__GetWindowDataPtr(nullptr);
    RefreshWindow(std::nullopt);
}

void setrefreshinggravo(bool value) {
    GRAVO__GetWindowDataPtr(nullptr)->auto_refresh = value;
}

bool getrefreshinggravo() {
    return GRAVO__GetWindowDataPtr(nullptr)->auto_refresh;
}

void setactivepage(int page) {
    gravo::WindowData& w = *GRAVO__GetWindowDataPtr(nullptr);
    if (isPage(page)) w.active_page = page;
}

int getactivepage() {
    return GRAVO__GetWindowDataPtr(nullptr)->active_page;
}

void setvisualpage(int page) {
    gravo::WindowData& w = *GRAVO__GetWindowDataPtr(nullptr);
    if (!isPage(page)) return;
    w.visual_page = page;
    w.invalidate(std::nullopt);
    gravo::platform::run::pageShown(w.window());
}

int getvisualpage() {
    return GRAVO__GetWindowDataPtr(nullptr)->visual_page;
}

void swapbuffers() {
    gravo::WindowData& w = *GRAVO__GetWindowDataPtr(nullptr);
    if (w.active_page.load() != 0) {
        w.visual_page = 1;
        w.active_page = 0;
    } else {
        w.visual_page = 0;
        w.active_page = 1;
    }
    w.invalidate(std::nullopt);
    gravo::platform::run::pageShown(w.window());
}

void delay(int msec) {
    // A negative time would be an endless sleep to the system this interface comes
    // from; here it only gives up the time slice, like 0.
    gravo::platform::sleepProgram(static_cast<std::uint32_t>(std::max(msec, 0)));
}

unsigned long getprogramtimegravo() {
    return static_cast<unsigned long>(gravo::platform::programTime());
}

void sleepgravo(unsigned long msec) {
    gravo::platform::sleepProgram(
        static_cast<std::uint32_t>(std::min<unsigned long>(msec, 0xFFFFFFFFul)));
}
