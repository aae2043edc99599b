// Reading a window property of 32-bit items (windows, atoms, cardinals): the one
// place that calls XGetWindowProperty.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace gravo::platform::x11 {

// Up to maxItems items of the property, when it exists with that type and 32-bit
// format; empty otherwise.
std::vector<unsigned long> readProperty(Display* display, ::Window window, Atom property, Atom type,
                                        long maxItems);

}  // namespace gravo::platform::x11
