// Scanline flood fill over whole runs, each filled run marked by its first column.
#include "platform/gdi/raster/flood_fill.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "platform/gdi/compiler_types.h"
#include "platform/gdi/raster/mix.h"

namespace gravo::gdi::raster {
namespace {

// Four pixels read from any address, as one load (an unaligned one: a type of
// lowered alignment is not honoured by every compiler).
PixelLanes load(const Pixel* p) {
    PixelLanes lanes;
    std::memcpy(&lanes, p, sizeof lanes);
    return lanes;
}

// Lane i set when lane i of hits is; the lanes of one comparison are all ones or zeros.
unsigned laneBits(PixelLanes hits) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_ps(std::bit_cast<__m128>(hits)));
#else
    unsigned out = 0;
    for (int i = 0; i < 4; ++i) out |= (hits[i] ? 1u : 0u) << i;
    return out;
#endif
}

// The border colour, and the test of pixels against it eight at a time.
struct BorderColor {
    Pixel value;  // colour bits only
    PixelLanes mask = {kColorMask, kColorMask, kColorMask, kColorMask};
    PixelLanes wanted = {value, value, value, value};

    bool at(Pixel p) const { return (p & kColorMask) == value; }

    // Lanes set where p[0..4) have the border colour.
    PixelLanes hitsOf4(const Pixel* p) const { return (load(p) & mask) == wanted; }
    // Lanes set where p[i] or p[i + 4] has the border colour, for i in [0, 4).
    PixelLanes hitsOf8(const Pixel* p) const { return hitsOf4(p) | hitsOf4(p + 4); }

    // Which of the eight pixels p[0..8) have the border colour: bit i for p[i].
    unsigned bits(const Pixel* p) const {
        return laneBits(hitsOf4(p)) | laneBits(hitsOf4(p + 4)) << 4;
    }
    template <bool isBorder>
    unsigned where(const Pixel* p) const {
        return isBorder ? bits(p) : ~bits(p) & 0xFFu;
    }

    // Whether any of the 16 pixels p[0..16) has the border colour.
    bool anyOf16(const Pixel* p) const { return laneBits(hitsOf8(p) | hitsOf8(p + 8)) != 0; }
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

// Whether columns [left, right] of a row are one whole run: no border pixel among
// them, and a border pixel or the clip's side on either hand.
bool wholeRun(const Pixel* row, int left, int right, const Rect& clip, const BorderColor& border) {
    if ((left != clip.left && !border.at(row[left - 1])) ||
        (right + 1 != clip.right && !border.at(row[right + 1])))
        return false;
    const int end = right + 1;
    if (end - left < 8) return firstWhere<true>(row, left, end, border) == end;
    // Eight pixels a test, the last one ending at the run's end; only whether
    // any is a border pixel counts, not where.
    PixelLanes hits = border.hitsOf8(row + end - 8);
    for (int x = left; x + 8 < end; x += 8) hits |= border.hitsOf8(row + x);
    return laneBits(hits) == 0;
}

// Which runs have been filled. A run is known by its first column, so one bit a
// run tells it, in one 64-bit word per 64 columns of a row. Each word carries the
// number of the fill that last wrote it, so a new fill starts empty without
// clearing anything and touches only the words where it goes: its cost follows
// the filled rows, not the page.
struct MarkWord {
    std::uint64_t bits = 0;
    std::uint32_t fill = 0;
};

// One fill's marks over the clip: a view of words kept elsewhere, held by the
// fill itself so that its loops reach them without going through the thread's
// storage.
class RunMarks {
public:
    RunMarks(MarkWord* words, std::size_t across, const Rect& clip, std::uint32_t fill)
        : words_(words), across_(across), left_(clip.left), top_(clip.top), fill_(fill) {}

    // Marks the run of row y that starts at column left; false when it was marked.
    bool claim(int y, int left) const { return column(y, left, 0).claim(); }

    // The marks of runs starting at column left, from row y on by steps of dy
    // rows: a straight side walked down or up.
    class Column {
    public:
        Column(MarkWord* words, std::ptrdiff_t at, std::ptrdiff_t step, std::uint64_t bit,
               std::uint32_t fill)
            : words_(words), at_(at), step_(step), bit_(bit), fill_(fill) {}
        // Marks the run of this row, then moves to the next; false when it was marked.
        bool claim() {
            MarkWord& w = words_[at_];
            at_ += step_;  // an index, which may leave the clip after its last row
            if (w.fill != fill_) {
                w = {bit_, fill_};
                return true;
            }
            if (w.bits & bit_) return false;
            w.bits |= bit_;
            return true;
        }

    private:
        MarkWord* words_;
        std::ptrdiff_t at_, step_;
        std::uint64_t bit_;
        std::uint32_t fill_;
    };
    Column column(int y, int left, int dy) const {
        const auto c = static_cast<unsigned>(left - left_);  // at least 0
        const auto across = static_cast<std::ptrdiff_t>(across_);
        return {words_, (y - top_) * across + static_cast<std::ptrdiff_t>(c / 64), dy * across, std::uint64_t{1} << (c & 63),
                fill_};
    }

private:
    MarkWord* words_;
    std::size_t across_;
    int left_, top_;
    std::uint32_t fill_;
};

// The words behind the marks, kept from fill to fill.
class MarkStore {
public:
    RunMarks start(const Rect& clip) {
        const auto across = static_cast<std::size_t>(clip.width() + 63) / 64;
        const std::size_t words = across * static_cast<std::size_t>(clip.height());
        // The words only grow, so that fills in clips of other sizes by turns do
        // not remake them. Out of memory leaves the old ones as they were.
        if (words > words_.size() || ++fill_ == 0) {
            std::vector<MarkWord> fresh(std::max(words, words_.size()));
            words_.swap(fresh);
            fill_ = 1;
        }
        return {words_.data(), across, clip, fill_};
    }

    // Keeps a huge page's marks no longer than its fill.
    void release() {
        if (words_.size() > kKeepWords) {
            words_ = {};
            fill_ = 0;
        }
    }

private:
    static constexpr std::size_t kKeepWords = std::size_t{1} << 18;  // 4 MiB

    std::uint32_t fill_ = 0;
    std::vector<MarkWord> words_;
};

// Row y, columns [left, right], reached from row y - dy.
struct Segment {
    int y, left, right, dy;
};

struct FloodScratch {
    MarkStore marks;
    std::vector<Segment> pending;
};

}  // namespace

bool floodFill(const Target& target, WidePoint seed, Pixel borderColor, SpanPainter& painter) {
    const Rect& clip = target.clip;
    if (seed.x < clip.left || seed.x >= clip.right || seed.y < clip.top || seed.y >= clip.bottom)
        return false;
    const BorderColor border{borderColor & kColorMask};
    const int sx = static_cast<int>(seed.x), sy = static_cast<int>(seed.y);
    const PixelView& view = target.view;
    if (border.at(view.row(sy)[sx])) return false;

    thread_local FloodScratch scratch;
    const RunMarks filled = scratch.marks.start(clip);
    std::vector<Segment>& pending = scratch.pending;
    pending.clear();

    auto paint = [&](int y, int left, int right) { painter.paintWithin(y, left, right + 1); };
    auto inside = [&](int y) { return y >= clip.top && y < clip.bottom; };
    auto queue = [&](int y, int left, int right, int dy) {
        if (inside(y) && left <= right) pending.push_back({y, left, right, dy});
    };

    const Pixel* seedRow = view.row(sy);
    const int firstLeft = lastBorder(seedRow, clip.left, sx, border) + 1;
    const int firstRight = firstWhere<true>(seedRow, sx, clip.right, border) - 1;
    filled.claim(sy, firstLeft);
    paint(sy, firstLeft, firstRight);
    queue(sy - 1, firstLeft, firstRight, -1);
    // The segment in hand: row y, columns [left, right], reached from row y - dy.
    // The first onward segment of each row is taken up next without the round trip
    // through the stack: most regions are one run a row.
    int y = sy + 1, left = firstLeft, right = firstRight, dy = 1;
    bool inHand = inside(y);
    while (inHand || !pending.empty()) {
        if (!inHand) {
            const Segment s = pending.back();
            pending.pop_back();
            y = s.y, left = s.left, right = s.right, dy = s.dy;
        }
        inHand = false;
        // Straight sides: while the segment is itself a whole run, walled on both
        // sides, it is filled and carried on as it is, with no search and nothing
        // to send back.
        const int beyond = dy > 0 ? clip.bottom : clip.top - 1;  // the first row outside
        bool done = false;
        RunMarks::Column marks = filled.column(y, left, dy);
        while (y != beyond && wholeRun(view.row(y), left, right, clip, border)) {
            if (!marks.claim()) {
                done = true;
                break;
            }
            paint(y, left, right);
            y += dy;
        }
        if (done || y == beyond) continue;
        const Pixel* row = view.row(y);
        const int ahead = y + dy;
        int nextLeft = 0, nextRight = 0;
        for (int x = left; x <= right;) {
            // The next run: its first pixel that is no border pixel, and its ends.
            // Left of a pixel found past the segment's start lies a border pixel.
            x = firstWhere<false>(row, x, right + 1, border);
            if (x > right) break;
            const int runLeft = x == left ? lastBorder(row, clip.left, x, border) + 1 : x;
            const int runRight = firstWhere<true>(row, x, clip.right, border) - 1;
            x = runRight + 2;  // the pixel after a run is a border pixel
            if (!filled.claim(y, runLeft)) continue;
            paint(y, runLeft, runRight);
            // Onward over all its columns; back, to the row it was reached from,
            // only where it reaches past the columns it was reached through (the
            // pixels beside those are border or filled).
            if (!inHand && inside(ahead)) {
                nextLeft = runLeft, nextRight = runRight;
                inHand = true;
            } else {
                queue(ahead, runLeft, runRight, dy);
            }
            queue(y - dy, runLeft, left - 2, -dy);
            queue(y - dy, right + 2, runRight, -dy);
        }
        y = ahead, left = nextLeft, right = nextRight;
    }
    scratch.marks.release();
    return true;
}

}  // namespace gravo::gdi::raster
