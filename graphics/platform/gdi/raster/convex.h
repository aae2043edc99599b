// Filling a convex polygon given in fixed point, row by row, with exactly the
// pixels the general scanline fill (edges.h) would give it, but without its
// bookkeeping: one edge on each side is active in every row. This is how a wide
// solid line, one rectangle with its caps, is drawn. The caller makes sure the
// polygon is convex.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "platform/gdi/raster/edge_step.h"
#include "platform/gdi/raster/span_sink.h"

namespace gravo::gdi::raster {

// emit(y, x0, x1) for every row of the clip the polygon (at most 8 vertices, with
// fracBits binary places) covers; the runs are not yet clipped across.
template <class Emit>
void fillConvex(std::span<const WidePoint> pts, int fracBits, const Rect& clip, Emit&& emit) {
    struct Edge {
        std::int64_t x0, y0, x1, y1;
        RowSpan rows;
    };
    constexpr std::size_t kMax = 8;
    if (pts.size() < 3 || pts.size() > kMax || clip.empty()) return;
    // Edges going down form one side, edges going up the other.
    std::array<Edge, kMax> down{}, up{};
    std::size_t downs = 0, ups = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const WidePoint a = pts[i], b = pts[(i + 1) % pts.size()];
        if (a.y < b.y)
            down[downs++] = {a.x, a.y, b.x, b.y, rowsOf(a.y, b.y, fracBits)};
        else if (a.y > b.y)
            up[ups++] = {b.x, b.y, a.x, a.y, rowsOf(b.y, a.y, fracBits)};
    }
    // By top, with an insertion sort: a handful of edges, and std::sort's unguarded
    // inner loop over a fixed array is what GCC's bounds check trips on at -O3.
    auto sortByTop = [](std::array<Edge, kMax>& edges, std::size_t count) {
        for (std::size_t i = 1; i < count; ++i)
            for (std::size_t j = i; j > 0 && edges[j].y0 < edges[j - 1].y0; --j)
                std::swap(edges[j], edges[j - 1]);
    };
    sortByTop(down, downs);
    sortByTop(up, ups);

    // Each side walks its edges in order; `at` finds the edge holding a row.
    struct Side {
        const Edge* edges;
        std::size_t count, index = 0;
        EdgeStep x{};
        int bits;
        bool at(std::int64_t row) {
            while (index < count && edges[index].rows.last < row) ++index;
            if (index == count || edges[index].rows.first > row) return false;
            const Edge& e = edges[index];
            x = EdgeStep::at(e.x0, e.y0, e.x1, e.y1, bits, row);
            return true;
        }
    };
    Side right{down.data(), downs, 0, {}, fracBits}, left{up.data(), ups, 0, {}, fracBits};
    if (downs == 0 || ups == 0) return;
    const std::int64_t top = std::max<std::int64_t>(down[0].rows.first, clip.top);
    const std::int64_t bottom = std::min<std::int64_t>(down[downs - 1].rows.last, clip.bottom - 1);
    if (top > bottom || !left.at(top) || !right.at(top)) return;
    for (std::int64_t row = top;;) {
        // Rows where neither side changes edge: two steps and a run each.
        const std::int64_t last = std::min(
            {bottom, left.edges[left.index].rows.last, right.edges[right.index].rows.last});
        EdgeStep l = left.x, r = right.x;  // in registers for the run of rows
        for (;; ++row) {
            emit(row, std::min(l.pixel, r.pixel), std::max(l.pixel, r.pixel));
            if (row == last) break;
            l.step();
            r.step();
        }
        left.x = l;
        right.x = r;
        if (row == bottom) return;
        ++row;
        for (Side* side : {&left, &right}) {
            if (row > side->edges[side->index].rows.last) {
                if (!side->at(row)) return;
            } else {
                side->x.step();
            }
        }
    }
}

}  // namespace gravo::gdi::raster
