// What tests (and batch programs) can see and do on headless windows: read the
// window's screen, inject pointer and key input as a window system would report it,
// and see whether the window menu was opened. Every function returns an empty result
// or false for a window of another backend.
#pragma once

#include <optional>

#include "platform/gdi/bitmap.h"
#include "platform/window.h"

namespace gravo::platform::headless {

// A copy of the pixels the window shows (client size).
std::optional<gdi::Bitmap> screenshot(WindowHandle window);
// Queued for the window's thread, which routes it like real input (hit test, double
// clicks, moving by the frame). time 0 in an event means "now".
bool injectPointer(WindowHandle window, PointerEvent e);
bool injectKey(WindowHandle window, const KeyEvent& e);
// The keyboard goes to another program (until the window is shown again).
bool injectFocusLoss(WindowHandle window);
// How often the window menu was asked to open (F10, the Menu key, Alt+Space).
int windowMenuOpenings(WindowHandle window);

}  // namespace gravo::platform::headless
