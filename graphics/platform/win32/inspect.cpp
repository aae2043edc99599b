// Test access to Win32 windows.
#include "platform/win32/inspect.h"

#include "platform/win32/window.h"

namespace gravo::platform::win32 {

std::optional<void*> systemWindow(WindowHandle window) {
    if (auto* w = dynamic_cast<Win32Window*>(window)) return static_cast<void*>(w->hwnd());
    return std::nullopt;
}

}  // namespace gravo::platform::win32
