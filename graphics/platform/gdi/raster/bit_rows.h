// One-bit pictures (glyphs of bitmap fonts): each set bit becomes a scale x scale
// block of ink. Each row's runs of set bits are cut by clipRun, the one clipping
// routine, and combined with the pixels by the mix mode in one loop per mode.
#pragma once

#include <span>

#include "platform/gdi/bit_glyph.h"
#include "platform/gdi/mix_mode.h"
#include "platform/gdi/raster/target.h"

namespace gravo::gdi::raster {

// Paints each glyph with its box's top left at its logical point (after the turn
// the box is height() * scale wide and width * scale high).
void paintGlyphs(const Target& target, std::span<const PlacedGlyph> glyphs, int scale, Turn turn,
                 Pixel color, MixMode mix);

}  // namespace gravo::gdi::raster
