// What tests can learn about X11 windows: the X window that shows a window of the
// library, and how its pictures reach the server. Empty results for windows of
// another backend.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/window.h"
#include "platform/x11/present_method.h"

namespace gravo::platform::x11 {

std::optional<unsigned long> xWindowId(WindowHandle window);
std::optional<PresentMethod> presentMethod(WindowHandle window);
// How many times painting has brought the window's pixels to the server.
std::optional<std::uint64_t> presentCount(WindowHandle window);
// The window connections open in this process (each window has one while its
// thread runs); none once every window thread has let go of Xlib. The backend's
// query connection is not counted.
int openConnections();

}  // namespace gravo::platform::x11
