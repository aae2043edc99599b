// A window in the browser: a canvas of the page, with its title, menu button and
// close box above it. The page's thread owns the canvas: this window's screen is a
// picture in memory (or a page shown without a copy) that the page takes what the
// canvas lacks from, once per frame of the browser's, when painting has asked it to.
// The page reports the canvas's keys, pointer and focus to the window by its
// number (page_events.cpp), as a window system's events.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/window.h"

namespace gravo::platform::web {

class WebWindow final : public Window {
public:
    WebWindow(const WindowClass& windowClass, const WindowParams& params,
              const SystemMetrics& metrics, gdi::Bitmap surface, gdi::Bitmap screen);
    ~WebWindow() override;

    int number() const { return number_; }
    // The window of that number, to be used while the lock is held; null when it
    // has gone. Events from the page arrive on the page's thread by number.
    template <class F>
    static void withWindow(int number, F&& f);
    // Whether every window is idle (Window::isIdle) and its canvas shows all it
    // presented.
    static bool allIdle();

    // For the page's thread, when the page was asked: what the canvas lacks (ours,
    // 0x00RRGGBB) in a buffer of malloc's that the page frees, and where it goes;
    // nothing when it lacks nothing.
    struct Painted {
        gdi::Rect at{};
        std::uint32_t* pixels = nullptr;
    };
    Painted takePainted();

    // ---- owner thread ----
    bool showDirectly(const gdi::PixelView& picture) override;
    // ---- any thread ----
    bool stopShowing(std::optional<gdi::PixelView> replacement) override;
    std::optional<gdi::Bitmap> shownPicture() const override;

protected:
    void present(std::span<const gdi::Rect> parts) override;
    bool presentFrom(const gdi::PixelView& picture, std::span<const gdi::Rect> parts) override;
    void onShow() override;
    void openWindowMenu() override;

private:
    static std::mutex& tableMutex();
    static WebWindow* find(int number);
    void putIntoCanvas(const gdi::PixelView& picture, std::span<const gdi::Rect> parts);
    // With paintedMutex_ held: asks the page to take what it lacks, unless asked.
    bool askPageLocked();
    gdi::PixelView screenLocked() const { return shown_ ? *shown_ : screen_.pixels(); }

    const int number_;
    // What the canvas is to show waits here for the page's thread, so that painting
    // never waits for the page (nor the page for painting): the page takes what it
    // lacks when it next draws, the newest pixels. The screen is a copy of its own, or
    // a picture the window layer keeps unchanged until stopShowing.
    mutable std::mutex paintedMutex_;
    gdi::Bitmap screen_;
    std::optional<gdi::PixelView> shown_;
    gdi::Rect unshown_{};    // the part of the screen the canvas lacks
    bool pageAsked_ = false;  // the page was asked to take it
};

template <class F>
void WebWindow::withWindow(int number, F&& f) {
    std::lock_guard lock(tableMutex());
    if (WebWindow* w = find(number)) f(*w);
}

}  // namespace gravo::platform::web
