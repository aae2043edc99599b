// Test access to headless windows.
#include "inspect.h"

#include "window.h"

namespace gravo::platform::headless {

namespace {
HeadlessWindow* headless(WindowHandle window) {
    // The cast gives null for a null handle as well as for a window of another class, so one test
    // in each caller covers both.
    return dynamic_cast<HeadlessWindow*>(window);
}
}  // namespace

std::optional<gdi::Bitmap> screenshot(WindowHandle window) {
    if (auto* w = headless(window)) return w->screenshot();
    return std::nullopt;
}

bool injectPointer(WindowHandle window, PointerEvent e) {
    auto* w = headless(window);
    if (!w) return false;
    // e is the function's own copy, so the stamp does not reach the caller's event. A nonzero time
    // goes through unchanged.
    if (e.time == 0) e.time = messageTime();
    w->inject(e);
    return true;
}

bool injectKey(WindowHandle window, const KeyEvent& e) {
    auto* w = headless(window);
    if (!w) return false;
    w->inject(e);
    return true;
}

bool injectFocusLoss(WindowHandle window) {
    auto* w = headless(window);
    if (!w) return false;
    w->loseFocus();
    return true;
}

int windowMenuOpenings(WindowHandle window) {
    if (auto* w = headless(window)) return w->windowMenuOpenings();
    return 0;
}

}  // namespace gravo::platform::headless
