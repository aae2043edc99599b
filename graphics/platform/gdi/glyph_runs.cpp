// Reading the runs out of a glyph's bits, once.
#include "glyph_runs.h"

#include <algorithm>

namespace gravo::gdi {

// Turns a glyph's bits into a list of runs already scaled and turned. The box is scanned in its
// final orientation, ink maps each box pixel back to its source bit, and unbroken ink in a row
// becomes one run. A run stores only its top row, since rowHeight stands for the other scale - 1
// rows.
GlyphRuns glyphRuns(const BitGlyph& glyph, int scale, Turn turn) {
    GlyphRuns out;
    const int w = glyph.width, h = glyph.height();
    // The scale test must precede the division, which would fail on 0. The limit keeps each
    // product below within 16 bits: at scale 3 a side may be 10922, giving 32766.
    if (w < 1 || glyph.stride * 8 < w || scale < 1 || std::max(w, h) > kMaxRunBox / scale) return out;
    const bool turned = turn == Turn::QuarterCounterClockwise;
    // Turned, glyph bit (u, v) lands on (v, w - 1 - u) of the box.
    auto ink = [&](int x, int y) {
        const int u = turned ? w - 1 - y : x, v = turned ? x : y;
        const std::size_t at = static_cast<std::size_t>(v) * static_cast<std::size_t>(glyph.stride) +
                               static_cast<std::size_t>(u / 8);
        return (glyph.rows[at] >> (7 - u % 8) & 1u) != 0;
    };
    const int across = turned ? h : w, down = turned ? w : h;
    for (int y = 0; y < down; ++y) {
        for (int x = 0; x < across;) {
            if (!ink(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < across && ink(x, y)) ++x;
            out.runs.push_back({static_cast<std::int16_t>(y * scale),
                                static_cast<std::int16_t>(start * scale),
                                static_cast<std::int16_t>(x * scale)});
        }
    }
    out.width = across * scale;
    out.height = down * scale;
    out.rowHeight = scale;
    const auto length = [](const InkRun& r) { return r.x1 - r.x0; };
    // Lengths are measured after scaling. Runs of 9, 2, 5 and 3 pixels end up as 2, 3, 5, 9 with
    // shortRuns 2 and quadRuns 1.
    const auto quads = std::stable_partition(out.runs.begin(), out.runs.end(),
                                             [&](const InkRun& r) { return length(r) < 4; });
    const auto longer = std::stable_partition(quads, out.runs.end(),
                                              [&](const InkRun& r) { return length(r) <= 8; });
    out.shortRuns = static_cast<int>(quads - out.runs.begin());
    out.quadRuns = static_cast<int>(longer - quads);
    return out;
}

}  // namespace gravo::gdi
