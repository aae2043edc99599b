// A window without a display: its "screen" is a bitmap of the client size that
// painting copies into, readable from any thread; input arrives by injection
// (see inspect.h) and goes through the same routing as a window system's events.
// The keyboard focus is the window's that was shown last, as on a desktop without
// a window manager; tests may also send it elsewhere.
#pragma once

#include <mutex>
#include <optional>

#include "platform/window.h"

namespace gravo::platform::headless {

class HeadlessWindow final : public Window {
public:
    HeadlessWindow(const WindowClass& windowClass, const WindowParams& params,
                   const SystemMetrics& metrics, gdi::Bitmap surface, gdi::Bitmap screen);
    ~HeadlessWindow() override;

    // ---- any thread ----
    gdi::Bitmap screenshot() const;  // a copy of what the window shows
    void inject(const PointerEvent& e);
    void inject(const KeyEvent& e);
    int windowMenuOpenings() const;
    // The keyboard goes to another program: the window is told it lost the focus.
    void loseFocus();
    bool stopShowing(std::optional<gdi::PixelView> replacement) override;
    // The screen as it shows now, the page it reads directly included.
    std::optional<gdi::Bitmap> shownPicture() const override { return screenshot(); }
    // ---- owner thread ----
    bool showDirectly(const gdi::PixelView& picture) override;

protected:
    void present(std::span<const gdi::Rect> parts) override;
    bool presentFrom(const gdi::PixelView& picture, std::span<const gdi::Rect> parts) override;
    void onShow() override;
    void openWindowMenu() override;

private:
    // The screen's own copy becomes what shown_ shows.
    void keepShownLocked();

    mutable std::mutex mutex_;  // guards everything below
    gdi::Bitmap screen_;
    // The picture shown by reference instead of screen_ (the window layer keeps it
    // unchanged until stopShowing).
    std::optional<gdi::PixelView> shown_;
    int menuOpenings_ = 0;
};

}  // namespace gravo::platform::headless
