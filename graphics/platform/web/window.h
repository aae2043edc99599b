// A window in the browser: a canvas of the page, with its title, menu button and
// close box above it. The page's thread owns the canvas; this window's thread
// converts what it paints to the canvas's bytes and has the page put them in
// (page.h). The page reports the canvas's keys, pointer and focus to the window by
// its number (page_events.cpp), as a window system's events.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window.h"

namespace gravo::platform::web {

class WebWindow final : public Window {
public:
    WebWindow(const WindowClass& windowClass, const WindowParams& params,
              const SystemMetrics& metrics, gdi::Bitmap surface);
    ~WebWindow() override;

    int number() const { return number_; }
    // The window of that number, to be used while the lock is held; null when it
    // has gone. Events from the page arrive on the page's thread by number.
    template <class F>
    static void withWindow(int number, F&& f);
    // Whether every window is idle (Window::isIdle).
    static bool allIdle();

protected:
    void present(std::span<const gdi::Rect> parts) override;
    bool presentFrom(const gdi::PixelView& picture, std::span<const gdi::Rect> parts) override;
    void onShow() override;
    void openWindowMenu() override;

private:
    static std::mutex& tableMutex();
    static WebWindow* find(int number);
    void putIntoCanvas(const gdi::PixelView& picture, std::span<const gdi::Rect> parts);

    const int number_;
    std::vector<std::uint32_t> canvasBytes_;  // RGBA of the rectangle being put in
};

template <class F>
void WebWindow::withWindow(int number, F&& f) {
    std::lock_guard lock(tableMutex());
    if (WebWindow* w = find(number)) f(*w);
}

}  // namespace gravo::platform::web
