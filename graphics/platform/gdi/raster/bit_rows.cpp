// One-bit pictures as runs of ink: each row's runs of set bits become rows of
// pixels (scale rows high, or scale columns wide once turned).
#include "platform/gdi/raster/bit_rows.h"

#include "platform/gdi/raster/mix.h"
#include "platform/gdi/raster/span_sink.h"

namespace gravo::gdi::raster {
namespace {

template <class Op>
void paintRun(const Target& target, std::int64_t y, std::int64_t x0, std::int64_t x1, Pixel color) {
    if (!clipRun(target.clip, y, x0, x1)) return;
    Pixel* row = target.view.row(static_cast<int>(y));
    for (auto x = x0; x < x1; ++x) row[x] = Op{}(color, row[x]);
}

// Calls run(a, b) for each run [a, b) of set bits of a row, left to right.
template <class Run>
void forEachRun(const std::uint8_t* row, int width, Run&& run) {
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
                std::int64_t y0 = bottom - b, y1 = bottom - a;
                if (y0 < clip.top) y0 = clip.top;
                if (y1 > clip.bottom) y1 = clip.bottom;
                for (std::int64_t y = y0; y < y1; ++y) paintRun<Op>(target, y, x, x + s, color);
            }
        });
    }
}

}  // namespace

void paintGlyphs(const Target& target, std::span<const PlacedGlyph> glyphs, int scale, Turn turn,
                 Pixel color, MixMode mix) {
    if (target.hidden() || scale < 1) return;
    const bool turned = turn == Turn::QuarterCounterClockwise;
    withMix(mix, [&](auto op) {
        for (const PlacedGlyph& g : glyphs) {
            if (g.glyph.width < 1 || g.glyph.stride * 8 < g.glyph.width) continue;
            paintGlyph<decltype(op)>(target, target.toDevice(g.topLeft), g.glyph, scale, turned,
                                     color);
        }
    });
}

}  // namespace gravo::gdi::raster
