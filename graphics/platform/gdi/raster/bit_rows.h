// One-bit pictures (glyphs of bitmap fonts): each set bit becomes a scale x scale
// block of ink; and glyphs whose runs were read out of their bits before. Runs
// are cut by clipRun, the one clipping routine, where a glyph's box crosses the
// clip, and combined with the pixels by the mix mode in one loop per mode.
#pragma once

#include <span>

#include "platform/gdi/bit_glyph.h"
#include "platform/gdi/glyph_runs.h"
#include "platform/gdi/mix_mode.h"
#include "platform/gdi/raster/target.h"

namespace gravo::gdi::raster {

// Paints each glyph with its box's top left at its logical point (after the turn
// the box is height() * scale wide and width * scale high).
void paintGlyphs(const Target& target, std::span<const PlacedGlyph> glyphs, int scale, Turn turn,
                 Pixel color, MixMode mix);

// Paints each glyph's runs with its box's top left at its logical point.
void paintRunGlyphs(const Target& target, std::span<const PlacedRuns> glyphs, Pixel color,
                    MixMode mix);
// Paints glyphs[text[i]] with its box's top left at first + i * step (logical).
void paintRunGlyphLine(const Target& target, Point first, Point step,
                       std::span<const std::uint8_t> text, std::span<const RunGlyph, 256> glyphs,
                       Pixel color, MixMode mix);

}  // namespace gravo::gdi::raster
