// The 8 x 8 font as runs of ink, read out of its bits once per charsize and
// direction and kept for the process, so that bitmap text is painted from lists.
#pragma once

#include <array>

#include "draw/text_layout.h"
#include "platform/gdi/glyph_runs.h"

namespace gravo::draw::text {

// By byte: the runs, and views of them ready to place.
struct BitmapRuns {
    std::array<gdi::GlyphRuns, 256> runs;
    std::array<gdi::RunGlyph, 256> glyphs;
};

// The font at a whole multiple (1 to kMaxCharSize) in a turn. Safe from any thread;
// at most kMaxCharSize x 2 sets are ever made, a few hundred KiB in all.
const BitmapRuns& bitmapRuns(int scale, gdi::Turn turn);

}  // namespace gravo::draw::text
