// Scanline filling of closed outlines made of straight edges: polygons with integer
// vertices (even-odd) and strokes built from sub-pixel pieces (non-zero union).
// Exact: crossings are kept as integer fractions, never as floating point. Rows
// outside the sink's clip are never visited. Rule: see rules.h.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/gdi/raster/edge_step.h"
#include "platform/gdi/raster/small_vector.h"
#include "platform/gdi/raster/span_sink.h"
#include "platform/gdi/raster/wide.h"

namespace gravo::gdi::raster {

enum class FillRule { EvenOdd, NonZero };

class EdgeList {
public:
    // Vertex coordinates carry fracBits binary places (0: whole pixels).
    explicit EdgeList(int fracBits = 0) : fracBits_(fracBits) {}

    // The closed outline through the points (the last joins the first).
    void addClosed(std::span<const WidePoint> points);
    bool empty() const { return chains_.empty(); }
    // Whether every run lies between the clip's left and right sides.
    bool within(const Rect& clip) const;
    // How many pixels of the clip the outline's bounding box holds at most.
    std::int64_t boxArea(const Rect& clip) const;

    void fill(FillRule rule, SpanSink& sink) const;

    // emit(y, x0, x1) for every run of the fill within the clip's rows (the runs
    // are not cut to its sides): the loop itself, for callers that paint directly.
    template <class Emit>
    void scan(FillRule rule, const Rect& clip, Emit&& emit) const;

    struct Edge {
        std::int64_t x0, y0, x1, y1;  // y0 < y1
    };
    // Edges of the outline that follow each other in one direction, horizontal
    // ones between them left out: edges [first, end), top to bottom, each starting
    // in the row after the one before ends. The scan walks a chain as one edge, so
    // the many short edges of a large round outline cost no sorting.
    struct Chain {
        std::size_t first, end;
        int wind;
    };

private:
    int fracBits_;
    SmallVector<Edge, 16> edges_;
    SmallVector<Chain, 8> chains_;
    std::int64_t minX_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxX_ = std::numeric_limits<std::int64_t>::min();
    std::int64_t minY_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxY_ = std::numeric_limits<std::int64_t>::min();
};

// A chain while rows cross it, at its edge that holds the row; and a chain
// waiting for its first row.
struct ActiveEdge {
    EdgeStep x;
    std::int64_t lastRow;  // of the edge, or of the clip when that comes first
    const EdgeList::Edge* edge;
    std::uint32_t left;  // edges of the chain after this one
    int wind;

    // Moves on to the chain's edge that holds row, the row after the last of this
    // one; false when the chain ends before it.
    bool advance(std::int64_t row, std::int64_t clipLast, int bits) {
        if (row > clipLast) return false;
        while (left > 0) {
            ++edge;
            --left;
            const std::int64_t last = rowsOf(edge->y0, edge->y1, bits).last;
            if (last < row) continue;  // crosses no row
            x = EdgeStep::at(edge->x0, edge->y0, edge->x1, edge->y1, bits, row);
            lastRow = std::min(last, clipLast);
            return true;
        }
        return false;
    }
};

struct PendingEdge {
    std::int64_t firstRow;
    std::size_t chain;  // index in the list
};

// Working memory of the scan, kept per thread so that drawing allocates nothing
// once warm.
struct ScanScratch {
    std::vector<PendingEdge> pending;
    std::vector<PendingEdge> sorted;           // pending, by first row
    std::vector<std::uint32_t> rowCounts;      // chains starting in each row of the clip
    std::vector<ActiveEdge> active;    // in the order of their crossings
    std::vector<ActiveEdge> incoming;  // chains whose first row has come
    std::vector<ActiveEdge> sorting;   // room for the full sort of the crossings
    void release();
};
ScanScratch& scanScratch();

// Orders the chains by their first row (all within the clip's rows): a comparison
// sort for a few, one counting pass over the rows for many.
inline void sortByFirstRow(std::vector<PendingEdge>& pending, std::vector<PendingEdge>& sorted,
                           std::vector<std::uint32_t>& counts, const Rect& clip) {
    const auto rows = static_cast<std::size_t>(clip.height());
    if (pending.size() < 64 || rows > 4 * pending.size()) {
        std::sort(pending.begin(), pending.end(), [](const PendingEdge& a, const PendingEdge& b) {
            return a.firstRow < b.firstRow;
        });
        return;
    }
    counts.assign(rows + 1, 0);
    for (const PendingEdge& e : pending) ++counts[static_cast<std::size_t>(e.firstRow - clip.top) + 1];
    for (std::size_t r = 1; r <= rows; ++r) counts[r] += counts[r - 1];
    sorted.resize(pending.size());
    for (const PendingEdge& e : pending) sorted[counts[static_cast<std::size_t>(e.firstRow - clip.top)]++] = e;
    pending.swap(sorted);
}

inline bool crossesBefore(const ActiveEdge& l, const ActiveEdge& r) {
    return l.x.pixel < r.x.pixel;
}

// Orders the edges by their crossing, pixels within 2^16 of each other: two
// counting passes over a byte of the pixel each, through out.
inline void radixSortCrossings(ActiveEdge* a, std::size_t n, std::int64_t least,
                               std::vector<ActiveEdge>& out) {
    out.resize(n);
    ActiveEdge* from = a;
    ActiveEdge* to = out.data();
    for (int shift = 0; shift < 16; shift += 8) {
        std::size_t counts[257] = {};
        for (std::size_t i = 0; i < n; ++i)
            ++counts[static_cast<std::size_t>((from[i].x.pixel - least) >> shift & 0xFF) + 1];
        for (std::size_t b = 1; b < 257; ++b) counts[b] += counts[b - 1];
        for (std::size_t i = 0; i < n; ++i)
            to[counts[static_cast<std::size_t>((from[i].x.pixel - least) >> shift & 0xFF)]++] = from[i];
        std::swap(from, to);
    }
    // Two passes: the list is back in a.
}

// Orders the edges by their crossing. The list comes ordered from the row before,
// so it is out of order only where edges cross each other between the two rows:
// insertion sort costs one move per such crossing. When more cross than a full
// sort would cost (many long edges meeting in a few rows), the full sort takes
// over: by counting when the crossings lie close together, as on any page.
inline void sortCrossings(ActiveEdge* a, std::size_t n, std::vector<ActiveEdge>& scratch) {
    const std::size_t budget = n * std::max<std::size_t>(8, std::bit_width(n));
    std::size_t moves = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (!crossesBefore(a[i], a[i - 1])) continue;
        const ActiveEdge moving = a[i];
        std::size_t j = i;
        for (; j > 0 && crossesBefore(moving, a[j - 1]); --j) a[j] = a[j - 1];
        a[j] = moving;
        moves += i - j;
        if (moves > budget) {
            const auto [low, high] = std::minmax_element(a, a + n, crossesBefore);
            if (high->x.pixel - low->x.pixel < (std::int64_t{1} << 16))
                radixSortCrossings(a, n, low->x.pixel, scratch);
            else
                std::sort(a, a + n, crossesBefore);
            return;
        }
    }
}

// Puts the edges that start in this row into the ordered list at their places
// (a merge from the back), instead of appending them for the sort to carry across.
inline void mergeIncoming(std::vector<ActiveEdge>& active, std::vector<ActiveEdge>& incoming) {
    std::sort(incoming.begin(), incoming.end(), crossesBefore);
    std::size_t i = active.size(), j = incoming.size();
    active.resize(i + j);
    for (std::size_t k = i + j; j > 0;) {
        if (i > 0 && crossesBefore(incoming[j - 1], active[i - 1]))
            active[--k] = active[--i];
        else
            active[--k] = incoming[--j];
    }
    incoming.clear();
}

template <class Emit>
void EdgeList::scan(FillRule rule, const Rect& clip, Emit&& emit) const {
    if (clip.empty() || chains_.empty()) return;
    const int bits = fracBits_;
    const std::int64_t clipLast = clip.bottom - 1;
    ScanScratch& scratch = scanScratch();
    std::vector<PendingEdge>& pending = scratch.pending;
    std::vector<ActiveEdge>& active = scratch.active;
    std::vector<ActiveEdge>& incoming = scratch.incoming;
    pending.clear();
    active.clear();
    incoming.clear();

    for (std::size_t i = 0; i < chains_.size(); ++i) {
        const Chain& c = chains_[i];
        const std::int64_t first = std::max<std::int64_t>(ceilShift(edges_[c.first].y0, bits), clip.top);
        const std::int64_t last = std::min(ceilShift(edges_[c.end - 1].y1, bits) - 1, clipLast);
        if (first <= last) pending.push_back({first, i});
    }
    sortByFirstRow(pending, scratch.sorted, scratch.rowCounts, clip);

    std::size_t next = 0;
    std::int64_t row = pending.empty() ? 0 : pending.front().firstRow;
    while (next < pending.size() || !active.empty()) {
        if (active.empty() && pending[next].firstRow > row) row = pending[next].firstRow;
        for (; next < pending.size() && pending[next].firstRow == row; ++next) {
            // The chain's edge that holds the row: past those above the clip and
            // those that cross no row.
            const Chain& c = chains_[pending[next].chain];
            const Edge* e = edges_.data() + c.first;
            std::int64_t last = rowsOf(e->y0, e->y1, bits).last;
            while (last < row) {
                ++e;
                last = rowsOf(e->y0, e->y1, bits).last;
            }
            const auto left = static_cast<std::uint32_t>(edges_.data() + c.end - 1 - e);
            incoming.push_back({EdgeStep::at(e->x0, e->y0, e->x1, e->y1, bits, row),
                                std::min(last, clipLast), e, left, c.wind});
        }
        if (!incoming.empty()) mergeIncoming(active, incoming);
        // Until the next chain starts or an edge ends, the same edges cross every row.
        std::int64_t until = next < pending.size() ? pending[next].firstRow - 1
                                                   : std::numeric_limits<std::int64_t>::max();
        for (const ActiveEdge& e : active) until = std::min(until, e.lastRow);

        ActiveEdge* const a = active.data();
        const std::size_t n = active.size();
        if (n == 2 && (rule == FillRule::EvenOdd || a[0].wind != a[1].wind)) {
            // Two edges: one run between them, kept in registers.
            EdgeStep l = a[0].x, r = a[1].x;
            for (;; ++row) {
                emit(row, std::min(l.pixel, r.pixel), std::max(l.pixel, r.pixel));
                if (row == until) break;
                l.step();
                r.step();
            }
            a[0].x = l;
            a[1].x = r;
        } else {
            for (;; ++row) {
                sortCrossings(a, n, scratch.sorting);
                if (rule == FillRule::EvenOdd) {
                    for (std::size_t i = 0; i + 1 < n; i += 2)
                        emit(row, a[i].x.pixel, a[i + 1].x.pixel);
                } else {
                    int winding = 0;
                    std::int64_t start = 0;
                    for (std::size_t i = 0; i < n; ++i) {
                        const int before = winding;
                        winding += a[i].wind;
                        if (before == 0 && winding != 0)
                            start = a[i].x.pixel;
                        else if (before != 0 && winding == 0)
                            emit(row, start, a[i].x.pixel);
                    }
                }
                if (row == until) break;
                for (std::size_t i = 0; i < n; ++i) a[i].x.step();
            }
        }
        // Row `until` is done: edges ending there hand over to the next edge of
        // their chain or leave; the others step.
        const std::int64_t done = row++;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < n; ++i) {
            ActiveEdge& e = a[i];
            if (e.lastRow > done)
                e.x.step();
            else if (!e.advance(row, clipLast, bits))
                continue;
            if (kept != i) a[kept] = e;
            ++kept;
        }
        active.resize(kept);
    }
    scratch.release();
}

}  // namespace gravo::gdi::raster
