// The 8 x 8 font as runs of ink, read out of its bits once per charsize and
// direction and kept for the process, so that bitmap text is painted from lists.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "draw/text_layout.h"
#include "platform/gdi/glyph_runs.h"

namespace gravo::draw::text {

using BitmapRuns = std::array<gdi::GlyphRuns, 256>;  // by byte

// The font at a whole multiple (1 to kMaxCharSize) in a turn. Safe from any thread;
// at most kMaxCharSize x 2 sets are ever made, a few hundred KiB in all.
const BitmapRuns& bitmapRuns(int scale, gdi::Turn turn);

// The cells of bitmap text laid in its box, one per byte, in the turn of the style,
// as runs of that size and turn.
void placeBitmapGlyphs(const Style& style, const gdi::Rect& box, std::string_view s,
                       const BitmapRuns& runs, std::vector<gdi::PlacedRuns>& out);

}  // namespace gravo::draw::text
