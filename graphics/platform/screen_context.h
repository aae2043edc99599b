// The screen's drawing context, taken for the length of one operation and given
// back when the object ends: what the display is (bits per pixel, planes) and the
// palette selected into it. Every taker gets a context of its own, so a palette
// selected by one operation is never seen by another, on any thread.
#pragma once

#include <optional>

#include "gdi/palette.h"

namespace gravo::platform {

// What a device context reports about its device.
struct DeviceCaps {
    int bitsPerPixel = 32;
    int planes = 1;
};

class ScreenContext {
public:
    // nullopt when the screen's context cannot be had (see the test hook below).
    static std::optional<ScreenContext> take();

    const DeviceCaps& caps() const { return caps_; }
    gdi::PaletteSelection& palettes() { return palettes_; }

private:
    ScreenContext() = default;
    DeviceCaps caps_;  // the pages' format: 32-bit pixels, one plane
    gdi::PaletteSelection palettes_;
};

// Test hook: whether the calling thread can take the screen's context.
void setScreenContextAvailable(bool available);

}  // namespace gravo::platform
