// The wait cursor on a real X server: while an operation shows it, the pointer over
// the window is the watch; afterwards the window's own (default) cursor is back.
// Seen from outside through XFixes, which reports the cursor the server shows.
#include "x11_window_test.h"

#include <chrono>
#include <thread>

#include "platform/cursor.h"

// After gtest: Xlib's macros (None, ...) would break its headers.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace gravo::test {
namespace {

using CursorTest = X11WindowTest;

// The serial of the cursor the server shows now.
unsigned long shownSerial(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) return 0;
    const unsigned long serial = image->cursor_serial;
    XFree(image);
    return serial;
}

// Waits until the shown cursor's serial passes the check.
template <typename Check>
bool waitSerial(Display* display, Check check) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < until) {
        if (check(shownSerial(display))) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST_F(CursorTest, WaitCursorShowsOverTheWindowAndGoesAgain) {
    Display* display = XOpenDisplay(server().display().c_str());
    ASSERT_NE(display, nullptr);
    int event = 0, error = 0;
    ASSERT_TRUE(XFixesQueryExtension(display, &event, &error));
    client().movePointerTo(xid(), 20, 20);
    std::this_thread::sleep_for(50ms);
    const unsigned long normal = shownSerial(display);
    ASSERT_NE(normal, 0u);

    platform::showCursor(platform::PointerShape::Wait);
    EXPECT_TRUE(waitSerial(display, [normal](unsigned long s) { return s != 0 && s != normal; }));
    platform::showCursor(platform::PointerShape::Arrow);
    EXPECT_TRUE(waitSerial(display, [normal](unsigned long s) { return s == normal; }));
    XCloseDisplay(display);
}

}  // namespace
}  // namespace gravo::test
