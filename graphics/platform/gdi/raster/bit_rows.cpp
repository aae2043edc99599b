// One-bit pictures as runs of ink: each row's runs of set bits become rows of
// pixels (scale rows high, or scale columns wide once turned).
#include "platform/gdi/raster/bit_rows.h"

#include <cstring>

#include "platform/gdi/raster/mix.h"
#include "platform/gdi/raster/pixel_fill.h"
#include "platform/gdi/raster/span_sink.h"

namespace gravo::gdi::raster {
namespace {

// Draws one-bit glyphs on a target by one of two routes. paintGlyphs finds the runs in the bits on
// every call and sends each pixel row through paintRun, which clips it. paintRunGlyphs and
// paintRunGlyphLine take runs made beforehand and compare each glyph's box with the clip, so
// paintVisible can write without clipping when the box lies wholly inside. All three return early
// on a hidden target, convert to device coordinates before painting and let withMix pick the mode
// outside the glyph loop, which hands the mode down as the type Op.
template <class Op>
void paintRun(const Target& target, std::int64_t y, std::int64_t x0, std::int64_t x1, Pixel color) {
    if (!clipRun(target.clip, y, x0, x1)) return;
    Pixel* row = target.view.row(static_cast<int>(y));
    for (auto x = x0; x < x1; ++x) row[x] = Op{}(color, row[x]);
}

// Calls run(a, b) for each run [a, b) of set bits of a row, left to right.
template <class Run>
void forEachRun(const std::uint8_t* row, int width, Run&& run) {
    // Needs width >= 1. For width 5 the mask is 0xF8, so a row of 0xB7 becomes 0xB0 and yields the
    // runs [0, 1) and [2, 4). Zeros shifted in from the right end the inner loop at the last
    // column.
    if (width <= 8) {
        // One byte: shift the runs out of it.
        unsigned bits = row[0] & (0xFFu << (8 - width) & 0xFFu);
        int column = 0;
        while (bits != 0) {
            while ((bits & 0x80u) == 0) {
                bits = bits << 1 & 0xFFu;
                ++column;
            }
            const int start = column;
            while ((bits & 0x80u) != 0) {
                bits = bits << 1 & 0xFFu;
                ++column;
            }
            run(start, column);
        }
        return;
    }
    int x = 0;
    while (x < width) {
        const std::uint8_t byte = row[x >> 3];
        // Skip clear bytes whole; most of a large glyph's row is clear.
        if ((x & 7) == 0 && byte == 0) {
            // This may step past width, as with 12 columns and a clear second byte, where x goes
            // from 8 to 16; the loop then ends without a run.
            x += 8;
            continue;
        }
        if ((byte >> (7 - (x & 7)) & 1u) == 0) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && (row[x >> 3] >> (7 - (x & 7)) & 1u) != 0) ++x;
        run(start, x);
    }
}

// Expects a width of at least 1 that fits the stride, which paintGlyphs checks first. A box that
// misses the clip is dropped before its bits are read.
template <class Op>
void paintGlyph(const Target& target, WidePoint topLeft, const BitGlyph& glyph, std::int64_t s,
                bool turned, Pixel color) {
    const std::int64_t rowCount = glyph.height();
    const std::int64_t boxWidth = (turned ? rowCount : glyph.width) * s;
    const std::int64_t boxHeight = (turned ? glyph.width : rowCount) * s;
    const Rect& clip = target.clip;
    if (topLeft.x >= clip.right || topLeft.y >= clip.bottom || topLeft.x + boxWidth <= clip.left ||
        topLeft.y + boxHeight <= clip.top)
        return;
    // Upright glyphs of one byte a row at scale 1 (the 8 x 8 font as programs mostly
    // use it) take the shortest loop.
    if (!turned && s == 1 && glyph.stride == 1) {
        // With a stride of 1 the width is 1 to 8, so the shift stays in range; the mask drops
        // padding bits right of the glyph.
        const unsigned mask = 0xFFu << (8 - glyph.width) & 0xFFu;
        for (std::int64_t r = 0; r < rowCount; ++r) {
            unsigned bits = glyph.rows[static_cast<std::size_t>(r)] & mask;
            const std::int64_t y = topLeft.y + r;
            std::int64_t x = topLeft.x;
            while (bits != 0) {
                while ((bits & 0x80u) == 0) {
                    bits = bits << 1 & 0xFFu;
                    ++x;
                }
                const std::int64_t start = x;
                while ((bits & 0x80u) != 0) {
                    bits = bits << 1 & 0xFFu;
                    ++x;
                }
                paintRun<Op>(target, y, start, x, color);
            }
        }
        return;
    }
    for (std::int64_t r = 0; r < rowCount; ++r) {
        const std::uint8_t* row = glyph.rows.data() + r * glyph.stride;
        forEachRun(row, glyph.width, [&](int runStart, int runEnd) {
            const std::int64_t a = runStart * s, b = runEnd * s;
            if (!turned) {
                const std::int64_t y = topLeft.y + r * s;
                for (std::int64_t k = 0; k < s; ++k)
                    paintRun<Op>(target, y + k, topLeft.x + a, topLeft.x + b, color);
            } else {
                // Glyph (u, v) lands on (v, width - 1 - u) of the turned box.
                const std::int64_t x = topLeft.x + r * s, bottom = topLeft.y + boxHeight;
                // The vertical flip swaps the run's ends. With width 8 and s = 2, the run [1, 3)
                // gives a = 2 and b = 6, so it covers rows 10 to 13 of the 16-row box, each s
                // pixels wide.
                std::int64_t y0 = bottom - b, y1 = bottom - a;
                // Cutting the rows here keeps the loop to those inside the clip; paintRun still
                // cuts each one across.
                if (y0 < clip.top) y0 = clip.top;
                if (y1 > clip.bottom) y1 = clip.bottom;
                for (std::int64_t y = y0; y < y1; ++y) paintRun<Op>(target, y, x, x + s, color);
            }
        });
    }
}

// n >= 1 pixels of a glyph's run cut by the clip.
template <class Op>
inline void paintInk(Pixel* p, std::int64_t n, Pixel color) {
    // A mode that overwrites ignores the old pixel, so 0 can stand in for it and one value fills
    // the run.
    if constexpr (Op::overwrites) {
        fillPixels(p, static_cast<std::size_t>(n), Op{}(color, 0));
    } else {
        for (std::int64_t x = 0; x < n; ++x) p[x] = Op{}(color, p[x]);
    }
}

// paint(p, n) for each row of each run in part, p its first pixel.
template <bool OneRow, class Paint>
inline void eachRow(Pixel* box, std::ptrdiff_t stride, std::span<const InkRun> part, int rowHeight,
                    Paint&& paint) {
    for (const InkRun& run : part) {
        Pixel* p = box + stride * run.y + run.x0;
        const int n = run.x1 - run.x0;
        if constexpr (OneRow) {
            paint(p, n);
        } else {
            for (int k = 0; k < rowHeight; ++k, p += stride) paint(p, n);
        }
    }
}

// A glyph wholly inside the clip, box its top left pixel. Runs of text are mostly a
// few pixels long: the modes that only write paint each kind of run without a
// loop, by stores that may overlap.
template <class Op, bool OneRow>
void paintVisible(Pixel* box, std::ptrdiff_t stride, const RunGlyph& glyph, Pixel color) {
    // The counts must match the order glyphRuns leaves. A run counted in the wrong group would be
    // painted with gaps or beyond its ends.
    const std::span<const InkRun> runs = glyph.runs;
    const auto shortRuns = static_cast<std::size_t>(glyph.shortRuns);
    const auto quadRuns = static_cast<std::size_t>(glyph.quadRuns);
    const int h = glyph.rowHeight;
    if constexpr (Op::overwrites) {
        const Pixel v = Op{}(color, 0);
        const Pixel quad[4] = {v, v, v, v};
        // Three stores cover 1 to 3 pixels: n = 1 writes index 0 three times, n = 2 writes 0, 1, 1
        // and n = 3 writes 0, 1, 2.
        eachRow<OneRow>(box, stride, runs.first(shortRuns), h, [v](Pixel* p, int n) {
            p[0] = v;
            p[n >> 1] = v;
            p[n - 1] = v;
        });
        // Two blocks of four cover 4 to 8 pixels. For n = 6 they write 0 to 3 and 2 to 5, and the
        // overlap is harmless because both store the same value.
        eachRow<OneRow>(box, stride, runs.subspan(shortRuns, quadRuns), h, [&quad](Pixel* p, int n) {
            std::memcpy(p, quad, sizeof quad);
            std::memcpy(p + n - 4, quad, sizeof quad);
        });
        eachRow<OneRow>(box, stride, runs.subspan(shortRuns + quadRuns), h, [v](Pixel* p, int n) {
            fillPixels(p, static_cast<std::size_t>(n), v);
        });
    } else {
        // Here the result depends on the old pixel, so each must be combined exactly once;
        // overlapping stores would make XorPen undo itself.
        eachRow<OneRow>(box, stride, runs, h, [color](Pixel* p, int n) {
            for (int x = 0; x < n; ++x) p[x] = Op{}(color, p[x]);
        });
    }
}

template <class Op>
void paintRunGlyph(const Target& target, WidePoint topLeft, const RunGlyph& glyph, Pixel color) {
    const Rect& clip = target.clip;
    const std::int64_t right = topLeft.x + glyph.width, bottom = topLeft.y + glyph.height;
    if (topLeft.x >= clip.right || topLeft.y >= clip.bottom || right <= clip.left || bottom <= clip.top)
        return;
    const std::ptrdiff_t stride = target.view.stride;
    // Only a box wholly inside the clip may skip clipping, and this relies on the runs staying
    // within the glyph's width and height.
    if (topLeft.x >= clip.left && topLeft.y >= clip.top && right <= clip.right && bottom <= clip.bottom) {
        Pixel* const box = target.view.row(static_cast<int>(topLeft.y)) + topLeft.x;
        if (glyph.rowHeight == 1)
            return paintVisible<Op, true>(box, stride, glyph, color);
        return paintVisible<Op, false>(box, stride, glyph, color);
    }
    for (const InkRun& run : glyph.runs) {
        for (int k = 0; k < glyph.rowHeight; ++k) {
            // Both ends are computed afresh for each row because clipRun trims them in place.
            std::int64_t x0 = topLeft.x + run.x0, x1 = topLeft.x + run.x1;
            const std::int64_t y = topLeft.y + run.y + k;
            if (clipRun(clip, y, x0, x1))
                paintInk<Op>(target.view.row(static_cast<int>(y)) + x0, x1 - x0, color);
        }
    }
}

}  // namespace

void paintRunGlyphs(const Target& target, std::span<const PlacedRuns> glyphs, Pixel color,
                    MixMode mix) {
    if (target.hidden()) return;
    withMix(mix, [&](auto op) {
        for (const PlacedRuns& g : glyphs)
            paintRunGlyph<decltype(op)>(target, target.toDevice(g.topLeft), g.glyph, color);
    });
}

// A byte can't exceed 255, so any text value is a valid index into the 256 glyphs.
void paintRunGlyphLine(const Target& target, Point first, Point step,
                       std::span<const std::uint8_t> text, std::span<const RunGlyph, 256> glyphs,
                       Pixel color, MixMode mix) {
    if (target.hidden()) return;
    const WidePoint start = target.toDevice(first);
    withMix(mix, [&](auto op) {
        // The origin is added once, and step is then summed in device pixels. Adding to a
        // WidePoint avoids the int overflow that i * step could hit in a long line.
        WidePoint at = start;
        for (const std::uint8_t c : text) {
            paintRunGlyph<decltype(op)>(target, at, glyphs[c], color);
            at.x += step.x;
            at.y += step.y;
        }
    });
}

void paintGlyphs(const Target& target, std::span<const PlacedGlyph> glyphs, int scale, Turn turn,
                 Pixel color, MixMode mix) {
    if (target.hidden() || scale < 1) return;
    const bool turned = turn == Turn::QuarterCounterClockwise;
    withMix(mix, [&](auto op) {
        for (const PlacedGlyph& g : glyphs) {
            // A malformed glyph is skipped alone and the rest are still drawn. This check also
            // keeps the mask shifts in paintGlyph and forEachRun from going negative or reaching
            // past a row's bytes.
            if (g.glyph.width < 1 || g.glyph.stride * 8 < g.glyph.width) continue;
            paintGlyph<decltype(op)>(target, target.toDevice(g.topLeft), g.glyph, scale, turned,
                                     color);
        }
    });
}

}  // namespace gravo::gdi::raster
