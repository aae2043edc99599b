// Glyphs as runs of ink, made once from their one-bit pictures at a scale and turn
// and kept by whoever draws text, so that painting walks a list instead of the bits.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "bit_glyph.h"
#include "geometry.h"

namespace gravo::gdi {

// Pixels [x0, x1) of row y of a glyph's box. Glyphs kept as runs are small: a box
// is at most kMaxRunBox pixels a side.
inline constexpr int kMaxRunBox = 32767;
struct InkRun {
    std::int16_t y;
    std::int16_t x0;
    std::int16_t x1;
};

// A glyph's runs; each covers rowHeight rows from its own down. The box is width x
// height. No two runs share a pixel, so their order does not change what is drawn:
// they come by length, the shortRuns of fewer than 4 pixels first, then the
// quadRuns of 4 to 8, then the longer ones, so that painting can take each kind
// in a loop of its own.
struct RunGlyph {
    std::span<const InkRun> runs;
    int width = 0;
    int height = 0;
    int rowHeight = 1;
    int shortRuns = 0;
    int quadRuns = 0;
};

// A glyph and the logical point where its box's top left pixel goes.
struct PlacedRuns {
    Point topLeft;
    RunGlyph glyph;
};

struct GlyphRuns {
    std::vector<InkRun> runs;
    int width = 0;
    int height = 0;
    int rowHeight = 1;
    int shortRuns = 0;
    int quadRuns = 0;

    RunGlyph view() const { return {runs, width, height, rowHeight, shortRuns, quadRuns}; }
};

// The runs of a one-bit picture whose every set bit is a scale x scale block, turned
// as asked around its box's top left: the pixels that drawing the glyph covers.
// Nothing for a picture of no width, rows too short for it, or a box larger than
// kMaxRunBox.
GlyphRuns glyphRuns(const BitGlyph& glyph, int scale, Turn turn);

}  // namespace gravo::gdi
