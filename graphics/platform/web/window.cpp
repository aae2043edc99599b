// Browser windows: a table of the windows by number for the page's events, and
// painting put into the canvas one rectangle at a time.
#include "platform/web/window.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "platform/web/page.h"

namespace gravo::platform::web {
namespace {

std::map<int, WebWindow*>& table() {
    static std::map<int, WebWindow*> windows;
    return windows;
}

int nextNumber() {
    static std::atomic<int> last{0};
    return ++last;
}

// The page's pixels are bytes R, G, B, A; ours are words 0x00RRGGBB.
constexpr std::uint32_t canvasPixel(gdi::Pixel p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16) | 0xFF000000u;
}

}  // namespace

std::mutex& WebWindow::tableMutex() {
    static std::mutex mutex;
    return mutex;
}

WebWindow* WebWindow::find(int number) {
    const auto it = table().find(number);
    return it == table().end() ? nullptr : it->second;
}

bool WebWindow::allIdle() {
    std::lock_guard lock(tableMutex());
    return std::all_of(table().begin(), table().end(),
                       [](const auto& entry) { return entry.second->isIdle(); });
}

WebWindow::WebWindow(const WindowClass& windowClass, const WindowParams& params,
                     const SystemMetrics& metrics, gdi::Bitmap surface)
    : Window(windowClass, params, metrics), number_(nextNumber()) {
    setSurface(std::move(surface));
    page::openWindow(number_, title(), clientSize(), hasCaption());
    std::lock_guard lock(tableMutex());
    table()[number_] = this;
}

WebWindow::~WebWindow() {
    {
        std::lock_guard lock(tableMutex());
        table().erase(number_);
    }
    page::closeWindow(number_);
}

void WebWindow::onShow() {
    page::showWindow(number_);
}

void WebWindow::openWindowMenu() {
    page::openMenu(number_, systemMenu());
}

void WebWindow::present(std::span<const gdi::Rect> parts) {
    putIntoCanvas(surface().bitmap().pixels(), parts);
}

bool WebWindow::presentFrom(const gdi::PixelView& picture, std::span<const gdi::Rect> parts) {
    putIntoCanvas(picture, parts);
    return true;
}

void WebWindow::putIntoCanvas(const gdi::PixelView& picture, std::span<const gdi::Rect> parts) {
    for (const gdi::Rect& part : parts) {
        const gdi::Rect r = gdi::intersect(part, picture.bounds());
        if (r.empty()) continue;
        canvasBytes_.resize(static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()));
        std::uint32_t* out = canvasBytes_.data();
        for (int y = r.top; y < r.bottom; ++y) {
            const gdi::Pixel* row = picture.row(y) + r.left;
            out = std::transform(row, row + r.width(), out, canvasPixel);
        }
        page::present(number_, r, canvasBytes_.data());
    }
}

}  // namespace gravo::platform::web
