// Test access to X11 windows.
#include "platform/x11/inspect.h"

#include "platform/x11/window.h"

namespace gravo::platform::x11 {

// The cast gives null for a null handle as well as for a window of another type, so both end in
// nullopt. The two functions below work the same way.
std::optional<unsigned long> xWindowId(WindowHandle window) {
    if (auto* w = dynamic_cast<X11Window*>(window)) return w->xid();
    return std::nullopt;
}

std::optional<PresentMethod> presentMethod(WindowHandle window) {
    if (auto* w = dynamic_cast<X11Window*>(window)) return w->presentMethod();
    return std::nullopt;
}

std::optional<std::uint64_t> presentCount(WindowHandle window) {
    if (auto* w = dynamic_cast<X11Window*>(window)) return w->presents();
    return std::nullopt;
}

}  // namespace gravo::platform::x11
