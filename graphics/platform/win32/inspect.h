// What tests can learn about Win32 windows: the system window that shows a window
// of the library. Empty for windows of another backend.
#pragma once

#include <optional>

#include "platform/window.h"

namespace gravo::platform::win32 {

// The window's HWND, as a plain pointer so that tests need not include windows.h
// to hold one.
std::optional<void*> systemWindow(WindowHandle window);

}  // namespace gravo::platform::win32
