// Stroked glyphs drawn once per font, size and pen width into masks of runs of
// ink in both turns, so that stroked text is painted like bitmap text: each pixel
// combined once by the mix mode, and vertical text the exact turn of horizontal
// text. The masks are kept for the process (a few sizes at a time); glyphs too
// large to keep are drawn stroke by stroke instead (text_output.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "draw/text_layout.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/glyph_runs.h"

namespace gravo::draw::text {

struct StrokeMask {
    // The mask's top left pixel from the glyph's origin: its left bearing at the
    // font's top line.
    gdi::Point offset;
    int width = 0;  // 0: the glyph has no ink
    int height = 0;
    gdi::GlyphRuns upright;
    gdi::GlyphRuns turned;  // a quarter counter-clockwise
};

// Bytes 32 to 126 of a font.
using StrokeMasks = std::array<StrokeMask, fonts::kLastStrokeChar - fonts::kFirstStrokeChar + 1>;

// The masks of a stroked font at a scale and pen width; null when its glyphs are
// too large to keep. Safe from any thread.
std::shared_ptr<const StrokeMasks> strokeMasks(int font, const StrokeScale& scale, int penWidth);

// The masks of stroked text laid in its box, in the turn of the style.
void placeStrokeGlyphs(const Style& style, const gdi::Rect& box, std::string_view s,
                       const StrokeMasks& masks, std::vector<gdi::PlacedRuns>& out);

}  // namespace gravo::draw::text
