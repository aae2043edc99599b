// The two client-sized pictures of a window whose screen is memory (the headless and
// the browser backends): the one painting draws into and the one the screen shows.
#pragma once

#include <optional>

#include "platform/gdi/bitmap.h"
#include "platform/system_metrics.h"
#include "platform/window.h"

namespace gravo::platform {

struct MemoryScreen {
    gdi::Bitmap surface;
    gdi::Bitmap screen;
};

// Nothing, with the calling thread's last error set, for a window larger than 16-bit
// coordinates reach (refused, as a window system would) or when memory lacks.
std::optional<MemoryScreen> memoryScreenFor(const WindowParams& params, const SystemMetrics& metrics);

}  // namespace gravo::platform
