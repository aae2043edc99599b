// The screen's context: always there on our displays, absent only when a test says so.
#include "screen_context.h"

namespace gravo::platform {

namespace {
thread_local bool screenAvailable = true;
}

void setScreenContextAvailable(bool available) { screenAvailable = available; }

std::optional<ScreenContext> ScreenContext::take() {
    if (!screenAvailable) return std::nullopt;
    return ScreenContext();
}

}  // namespace gravo::platform
