// The test's own connection to an X server: finds windows, gives them the focus,
// sends real key presses and mouse clicks through XTest, reads back what a window
// shows, and asks a window to close as a window manager would.
//
// One object per thread (an X connection is never shared). Not a window of the
// library: tests look at the library's windows from outside, like a user would.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/picture.h"

struct _XDisplay;

namespace gravo::test {

using XWindowId = unsigned long;  // an X window id

// The frame a window manager put around a window, as it reports it.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

class XvfbClient {
public:
    // Connects to display (":N"); check connected() before use.
    explicit XvfbClient(const std::string& display);
    ~XvfbClient();
    XvfbClient(const XvfbClient&) = delete;
    XvfbClient& operator=(const XvfbClient&) = delete;

    bool connected() const { return display_ != nullptr; }
    bool hasXTest() const { return hasXTest_; }

    // Windows: the first viewable window whose title (WM_NAME or _NET_WM_NAME) is
    // title, or whose WM_CLASS class is className, searched through the whole tree
    // until timeout.
    std::optional<XWindowId> findWindowByTitle(const std::string& title,
                                               std::chrono::milliseconds timeout);
    std::optional<XWindowId> findWindowByClass(const std::string& className,
                                               std::chrono::milliseconds timeout);
    // Another program's window: waits up to 10 s for one of that title to appear and
    // be viewable, checks its size and gives it the focus. Nothing, with the reason
    // in why, when it does not come as expected.
    std::optional<XWindowId> awaitProgramWindow(const std::string& title, int width, int height,
                                                std::string& why);
    // Waits until the window is viewable (mapped, with its parents).
    bool waitViewable(XWindowId window, std::chrono::milliseconds timeout);
    // Waits until the window no longer exists.
    bool waitGone(XWindowId window, std::chrono::milliseconds timeout);
    // Where the window's (0, 0) is on the screen, and its size.
    ScreenPoint originOnScreen(XWindowId window);
    std::pair<int, int> size(XWindowId window);
    std::optional<FrameExtents> frameExtents(XWindowId window);

    // Gives the window the keyboard focus (needed without a window manager, where the
    // focus otherwise follows the pointer) and waits until it has kept it a tenth of
    // a second: without a window manager a window takes the focus when its thread
    // sees it mapped, which on a busy machine may come after this call. False when
    // it does not keep it within 5 s.
    bool focus(XWindowId window);

    // Key presses by key symbol name ("Up", "H", "eacute", "KP_Begin", "F1"). A symbol
    // that the keyboard map lacks is bound to a free key code first; a symbol that needs
    // Shift gets Shift pressed around it. Modifiers (e.g. {"Alt_L"}) are held around the
    // key. False when the symbol is unknown or cannot be bound.
    bool tapKey(const std::string& keysymName, const std::vector<std::string>& modifiers = {});
    bool pressKey(const std::string& keysymName);
    bool releaseKey(const std::string& keysymName);

    // Pointer, in screen coordinates or relative to a window's (0, 0).
    void movePointer(int screenX, int screenY);
    void movePointerTo(XWindowId window, int x, int y);
    void pressButton(unsigned button);  // 1 left, 2 middle, 3 right, 4/5 wheel up/down
    void releaseButton(unsigned button);
    void click(unsigned button);
    // Waits until some client (a window manager moving a window, say) holds the
    // pointer, or until none does.
    bool waitPointerGrabbed(std::chrono::milliseconds timeout) { return waitPointerHeld(true, timeout); }
    bool waitPointerFree(std::chrono::milliseconds timeout) { return waitPointerHeld(false, timeout); }
    void clickAt(XWindowId window, int x, int y, unsigned button = 1);

    // What the window shows, read back from the server (the whole window, or a part).
    std::optional<Picture> readPixels(XWindowId window);
    std::optional<Picture> readPixels(XWindowId window, int x, int y, int width, int height);
    // What the screen shows there (whatever window is on top).
    std::optional<Picture> readScreen(int screenX, int screenY, int width, int height);
    // Waits until check accepts what the window (or that part of it) shows: a paint
    // may still be on its way. Returns the last picture read.
    template <typename Check>
    std::optional<Picture> waitForPixels(XWindowId window, Check check,
                                            std::chrono::milliseconds timeout) {
        auto [w, h] = size(window);
        return waitForPixels(window, 0, 0, w, h, check, timeout);
    }
    template <typename Check>
    std::optional<Picture> waitForPixels(XWindowId window, int x, int y, int width, int height,
                                            Check check, std::chrono::milliseconds timeout);

    // A plain window of this connection's own, over everything at that screen
    // rectangle (no window manager moves it), to cover others; and its removal, after
    // which the server asks the covered windows to repaint.
    XWindowId showCover(int screenX, int screenY, int width, int height, std::uint32_t rgb);
    void removeCover(XWindowId cover);

    // WM_DELETE_WINDOW, as a window manager sends it for the close box.
    void sendClose(XWindowId window);

    // Waits until the server has handled everything sent so far.
    void sync();

private:
    bool waitPointerHeld(bool held, std::chrono::milliseconds timeout);
    unsigned keycodeFor(unsigned long keysym, bool& needsShift);
    std::optional<XWindowId> findWindow(const std::string& title, const std::string& className,
                                        std::chrono::milliseconds timeout);
    bool sendKey(const std::string& keysymName, bool press);

    ::_XDisplay* display_ = nullptr;
    bool hasXTest_ = false;
};

template <typename Check>
std::optional<Picture> XvfbClient::waitForPixels(XWindowId window, int x, int y, int width,
                                                    int height, Check check,
                                                    std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::optional<Picture> shot;
    for (;;) {
        shot = readPixels(window, x, y, width, height);
        if (shot && check(*shot)) return shot;
        if (std::chrono::steady_clock::now() >= deadline) return shot;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace gravo::test
