// Scanline flood fill over whole runs, with the filled pixels marked in sparse
// tiles of 64 x 16 bits.
#include "platform/gdi/raster/flood_fill.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "platform/gdi/raster/mix.h"

namespace gravo::gdi::raster {
namespace {

using Lanes = Pixel __attribute__((vector_size(16)));
// Four pixels read from any address, as one load.
using UnalignedLanes = Pixel __attribute__((vector_size(16), aligned(4), may_alias));

Lanes load(const Pixel* p) {
    return *reinterpret_cast<const UnalignedLanes*>(p);
}

// The border colour, and the test of pixels against it eight at a time.
struct BorderColor {
    Pixel value;  // colour bits only
    Lanes mask = {kColorMask, kColorMask, kColorMask, kColorMask};
    Lanes wanted = {value, value, value, value};

    bool at(Pixel p) const { return (p & kColorMask) == value; }

    // Which of the eight pixels p[0..8) have the border colour: bit i for p[i].
    unsigned bits(const Pixel* p) const {
        const auto lo = (load(p) & mask) == wanted, hi = (load(p + 4) & mask) == wanted;
#if defined(__SSE2__)
        return static_cast<unsigned>(_mm_movemask_ps(std::bit_cast<__m128>(lo)) |
                                     _mm_movemask_ps(std::bit_cast<__m128>(hi)) << 4);
#else
        unsigned out = 0;
        for (int i = 0; i < 4; ++i) out |= (lo[i] ? 1u : 0u) << i | (hi[i] ? 1u : 0u) << (i + 4);
        return out;
#endif
    }
    template <bool isBorder>
    unsigned where(const Pixel* p) const {
        return isBorder ? bits(p) : ~bits(p) & 0xFFu;
    }

    // Whether any of the 16 pixels p[0..16) has the border colour.
    bool anyOf16(const Pixel* p) const {
        const auto any = ((load(p) & mask) == wanted) | ((load(p + 4) & mask) == wanted) |
                         ((load(p + 8) & mask) == wanted) | ((load(p + 12) & mask) == wanted);
#if defined(__SSE2__)
        return _mm_movemask_ps(std::bit_cast<__m128>(any)) != 0;
#else
        return any[0] | any[1] | any[2] | any[3];
#endif
    }
};

// Columns [x, end) of a row: the first one that is (isBorder true) or is not of
// the border colour, or end. Eight pixels a step, the last step overlapping the
// one before, so no loop runs pixel by pixel.
template <bool isBorder>
int firstWhere(const Pixel* row, int x, int end, const BorderColor& border) {
    for (int step = 0; x + 8 <= end; x += 8, ++step) {
        const unsigned hits = border.where<isBorder>(row + x);
        if (hits) return x + std::countr_zero(hits);
        // A long run: sixteen pixels a test, without finding out where, then
        // eight at a time again to find the end.
        if (isBorder && step == 1) {
            while (x + 24 <= end && !border.anyOf16(row + x + 8)) x += 16;
        }
    }
    if (x >= end) return end;
    if (end >= 8) {
        const int from = end - 8;  // pixels before x are read and dropped
        const unsigned hits = border.where<isBorder>(row + from) >> (x - from);
        return hits ? x + std::countr_zero(hits) : end;
    }
    for (; x < end; ++x)
        if (border.at(row[x]) == isBorder) return x;
    return end;
}

// Columns [begin, x] of a row, walking left from x: the first one of the border
// colour, or begin - 1.
int lastBorder(const Pixel* row, int begin, int x, const BorderColor& border) {
    for (; x - 7 >= begin; x -= 8) {
        const unsigned hits = border.bits(row + x - 7);
        if (hits) return x - 7 + (31 - std::countl_zero(hits));
    }
    if (x < begin) return begin - 1;
    if (x >= 7) {
        const int from = x - 7;  // pixels before begin are read and dropped
        const unsigned hits = border.bits(row + from) & (0xFFu << (begin - from)) & 0xFFu;
        return hits ? from + (31 - std::countl_zero(hits)) : begin - 1;
    }
    for (; x >= begin; --x)
        if (border.at(row[x])) return x;
    return begin - 1;
}

// Which pixels have been filled, one bit each, in tiles of 16 rows of one 64-bit
// word, made on first use. The directory of tiles covers the clip; its entries
// carry the number of the fill that made them, so a new fill starts empty without
// clearing anything.
class FilledPixels {
public:
    void start(const Rect& clip) {
        clip_ = clip;
        const int across = (clip.width() + 63) / 64;
        const int down = (clip.height() + static_cast<int>(kTileRows) - 1) / static_cast<int>(kTileRows);
        // The directory only grows, so that fills in clips of other sizes by turns
        // do not remake it.
        if (across > across_ || down > down_ || ++fill_ == 0) {
            across_ = std::max(across, across_);
            down_ = std::max(down, down_);
            directory_.assign(static_cast<std::size_t>(across_) * static_cast<std::size_t>(down_),
                              {});
            fill_ = 1;
        }
        tiles_.clear();
    }

    // Columns [x0, x1] of row y.
    void mark(int y, int x0, int x1) {
        const int row = y - clip_.top;
        int c0 = x0 - clip_.left;
        const int c1 = x1 - clip_.left;
        while (c0 <= c1) {
            const int last = std::min(c1, (c0 | 63));
            // Bits c0 .. last of the word.
            tileRow(row, c0) |= (~std::uint64_t{0} >> (63 - (last - c0))) << (c0 & 63);
            c0 = last + 1;
        }
    }

    // The first column of [x, end] in row y that is not filled, or end + 1.
    int firstUnfilled(int y, int x, int end) {
        const int row = y - clip_.top;
        for (int c = x - clip_.left; c <= end - clip_.left; c = (c | 63) + 1) {
            const std::uint64_t free = ~marks(row, c) >> (c & 63);
            if (free) return std::min(end + 1, clip_.left + c + std::countr_zero(free));
        }
        return end + 1;
    }

    bool filled(int y, int x) {
        const int c = x - clip_.left;
        return marks(y - clip_.top, c) >> (c & 63) & 1u;
    }

    // Keeps a huge fill's memory no longer than the fill.
    void release() {
        if (tiles_.capacity() > kKeepTiles) tiles_ = {};
    }

private:
    static constexpr unsigned kTileRows = 16;
    using Tile = std::array<std::uint64_t, kTileRows>;
    struct Entry {
        std::uint32_t fill = 0;
        std::uint32_t tile = 0;
    };
    static constexpr std::size_t kKeepTiles = 1024;

    // Row and column relative to the clip's corner.
    Entry& entry(int row, int column) {
        // Both are at least 0: unsigned division is a shift.
        return directory_[static_cast<unsigned>(row) / kTileRows * static_cast<std::size_t>(across_) +
                          static_cast<unsigned>(column) / 64];
    }
    std::uint64_t marks(int row, int column) {
        const Entry& e = entry(row, column);
        return e.fill == fill_ ? tiles_[e.tile][static_cast<unsigned>(row) % kTileRows] : 0;
    }
    std::uint64_t& tileRow(int row, int column) {
        Entry& e = entry(row, column);
        if (e.fill != fill_) {
            e = {fill_, static_cast<std::uint32_t>(tiles_.size())};
            tiles_.emplace_back();
        }
        return tiles_[e.tile][static_cast<unsigned>(row) % kTileRows];
    }

    Rect clip_;
    int across_ = 0, down_ = 0;
    std::uint32_t fill_ = 0;
    std::vector<Entry> directory_;
    std::vector<Tile> tiles_;
};

// Row y, columns [left, right], reached from row y - dy.
struct Segment {
    int y, left, right, dy;
};

struct FloodScratch {
    FilledPixels filled;
    std::vector<Segment> pending;
};

}  // namespace

bool floodFill(const Target& target, WidePoint seed, Pixel borderColor, SpanSink& painter) {
    const Rect& clip = target.clip;
    if (seed.x < clip.left || seed.x >= clip.right || seed.y < clip.top || seed.y >= clip.bottom)
        return false;
    const BorderColor border{borderColor & kColorMask};
    const int sx = static_cast<int>(seed.x), sy = static_cast<int>(seed.y);
    const PixelView& view = target.view;
    if (border.at(view.row(sy)[sx])) return false;

    thread_local FloodScratch scratch;
    FilledPixels& filled = scratch.filled;
    std::vector<Segment>& pending = scratch.pending;
    filled.start(clip);
    pending.clear();

    // Fills the whole run around (x, y): its columns.
    auto fillRun = [&](int y, int x) {
        const Pixel* row = view.row(y);
        const Segment run{y, lastBorder(row, clip.left, x, border) + 1,
                          firstWhere<true>(row, x, clip.right, border) - 1, 0};
        filled.mark(y, run.left, run.right);
        painter.span(y, run.left, run.right + 1);
        return run;
    };
    auto queue = [&](int y, int left, int right, int dy) {
        if (y >= clip.top && y < clip.bottom && left <= right) pending.push_back({y, left, right, dy});
    };

    const Segment first = fillRun(sy, sx);
    queue(sy + 1, first.left, first.right, 1);
    queue(sy - 1, first.left, first.right, -1);
    // The first onward segment of a row is taken up next without the round trip
    // through the stack: most regions are one run a row.
    Segment next{};
    bool haveNext = false;
    while (haveNext || !pending.empty()) {
        Segment s = next;
        if (!haveNext) {
            s = pending.back();
            pending.pop_back();
        }
        haveNext = false;
        const Pixel* row = view.row(s.y);
        for (int x = s.left; x <= s.right;) {
            // The next pixel that is neither border nor filled. Filled pixels may
            // show any colour now, the border's too: their marks say what they are.
            x = firstWhere<false>(row, x, s.right + 1, border);
            if (x > s.right) break;
            if (filled.filled(s.y, x)) {
                x = filled.firstUnfilled(s.y, x, s.right);
                continue;
            }
            const Segment run = fillRun(s.y, x);
            // Onward over all its columns; back, to the row it was reached from,
            // only where it reaches past the columns it was reached through (the
            // pixels beside those are border or filled).
            const int ahead = s.y + s.dy;
            if (!haveNext && ahead >= clip.top && ahead < clip.bottom) {
                next = {ahead, run.left, run.right, s.dy};
                haveNext = true;
            } else {
                queue(ahead, run.left, run.right, s.dy);
            }
            queue(s.y - s.dy, run.left, s.left - 2, -s.dy);
            queue(s.y - s.dy, s.right + 2, run.right, -s.dy);
            x = run.right + 2;  // the pixel after a run is a border pixel
        }
    }
    filled.release();
    return true;
}

}  // namespace gravo::gdi::raster
