/*
 * Turns a requested window size into a client size and allocates two separate bitmaps of that
 * size, handing back both or, with the last error set, neither.
 */
#include "platform/memory_screen.h"

#include "platform/last_error.h"

namespace gravo::platform {
namespace {

// The largest signed 16-bit value: a side of 32767 passes, 32768 is refused.
constexpr int kMaxWindowSide = 32767;

}  // namespace

std::optional<MemoryScreen> memoryScreenFor(const WindowParams& params, const SystemMetrics& metrics) {
    if (params.size.width < 0 || params.size.height < 0 || params.size.width > kMaxWindowSide ||
        params.size.height > kMaxWindowSide) {
        setLastError(kErrorInvalidParameter);
        return std::nullopt;
    }
    const gdi::Size client = clientSizeOf(params, metrics);
    auto surface = gdi::Bitmap::create(client.width, client.height);
    auto screen = gdi::Bitmap::create(client.width, client.height);
    if (!surface || !screen) {
        setLastError(kErrorNotEnoughMemory);
        return std::nullopt;
    }
    return MemoryScreen{std::move(*surface), std::move(*screen)};
}

}  // namespace gravo::platform
