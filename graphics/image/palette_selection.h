// A palette selected into the screen's context as a foreground palette and realised
// for the length of a scope; the previous palette goes back at the end, as a
// foreground palette unrealised or as a background palette realised.
#pragma once

#include "platform/gdi/palette.h"
#include "platform/screen_context.h"

namespace gravo::image {

class ForegroundPalette {
public:
    enum class Restore { Foreground, BackgroundRealized };

    ForegroundPalette(platform::ScreenContext& screen, const gdi::Palette& palette, Restore restore)
        : screen_(screen), previous_(screen.palettes().select(palette)), restore_(restore) {
        screen_.palettes().realize();
    }
    ~ForegroundPalette() {
        const bool background = restore_ == Restore::BackgroundRealized;
        screen_.palettes().select(previous_, background);
        if (background) screen_.palettes().realize();
    }
    ForegroundPalette(const ForegroundPalette&) = delete;
    ForegroundPalette& operator=(const ForegroundPalette&) = delete;

private:
    platform::ScreenContext& screen_;
    gdi::Palette previous_;
    Restore restore_;
};

}  // namespace gravo::image
