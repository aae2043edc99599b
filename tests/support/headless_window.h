// Tests on headless windows: the one fixture, which opens one window per test as a
// program would (initwindow on the headless backend, with the options a suite
// gives) and closes every window after it, and helpers that look at what a window
// shows (its screen, after the window thread has caught up), at its pages, and
// that feed it input the way a window system would.
//
// The helpers work on any headless window, given its handle or record; the
// fixture's members use the fixture's window.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "graphics.h"
#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "support/colors.h"
#include "support/pages.h"
#include "support/picture.h"
#include "support/text_picture.h"
#include "window/window_data.h"

namespace gravo::test {

// The handle of an open window by id (null when it names none).
platform::WindowHandle windowHandle(int id);
// The record of an open window by id.
WindowData& windowRecord(int id);

// Waits until the window thread has handled everything queued and painted what was
// marked; fails the test when it does not within a few seconds.
void settle(platform::WindowHandle window);

// What the window shows now (after settle).
Picture screen(platform::WindowHandle window);
// One pixel of it as a device color (kInvalidColor outside the window).
gdi::ColorRef screenPixel(platform::WindowHandle window, int x, int y);
// Rows of [r.left, r.right) x [r.top, r.bottom), one char per pixel from legend
// (text_picture.h).
TextPicture screenPicture(platform::WindowHandle window, gdi::Rect r, const Legend& legend);

// The bounding box of the screen pixels that are not black (nullopt: all black).
std::optional<gdi::Rect> litArea(platform::WindowHandle window);

// Input as a window system reports it (routed like real input: translation into
// characters, hit test, double clicks). Positions are client pixels, turned into
// screen positions with where the window is at the time of the call.
void pressKey(platform::WindowHandle window, std::uint32_t virtualKey,
              std::optional<std::uint8_t> character = std::nullopt, bool alt = false);
void typeChar(platform::WindowHandle window, std::uint8_t character);
void pointer(platform::WindowHandle window, platform::PointerEvent::Kind kind, gdi::Point client,
             platform::PointerEvent::Button button = platform::PointerEvent::Button::Left,
             std::uint32_t time = 0);

struct WindowOptions {
    int width = 160;
    int height = 120;
    std::string title = "headless test";
    int left = 0;
    int top = 0;
    bool doubleBuffered = false;
    bool closeExits = false;
};

class HeadlessWindowTest : public ::testing::Test {
protected:
    // Override to open the window differently (its size, double-buffered, ...).
    virtual WindowOptions options() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    int id() const { return id_; }
    platform::WindowHandle handle() const { return windowHandle(id_); }
    WindowData& record() const { return windowRecord(id_); }
    void settle() const { test::settle(handle()); }
    Picture screen() const { return test::screen(handle()); }
    gdi::ColorRef screenPixel(int x, int y) const { return test::screenPixel(handle(), x, y); }
    TextPicture screenPicture(gdi::Rect r, const Legend& legend) const {
        return test::screenPicture(handle(), r, legend);
    }
    Picture pageCopy(int page = kActivePage) const { return test::pageCopy(record(), page); }
    gdi::ColorRef pagePixel(int x, int y, int page = kActivePage) const {
        return test::pagePixel(record(), x, y, page);
    }
    TextPicture pagePicture(gdi::Rect r, const Legend& legend, int page = kActivePage) const {
        return test::pagePicture(record(), r, legend, page);
    }
    int countColor(gdi::Rect r, gdi::ColorRef color, int page = kActivePage) const {
        return test::countColor(record(), r, color, page);
    }

private:
    int id_ = -1;
};

}  // namespace gravo::test
