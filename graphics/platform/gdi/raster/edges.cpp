// Active-edge scanline fill with exact integer crossings.
#include "platform/gdi/raster/edges.h"

#include <algorithm>

namespace gravo::gdi::raster {
namespace {

// One edge while it crosses the rows being filled. The crossing with row Y lies at
// N / D pixels (an exact fraction); the first pixel whose centre is at or right of
// it is P = ceil(N / D), kept with the error e = P * D - N in [0, D).
struct Active {
    std::int64_t pixel;  // P
    std::int64_t error;  // e
    std::int64_t denom;  // D
    std::int64_t whole;  // per row: P grows by `whole` ...
    std::int64_t part;   // ... and e shrinks by `part` (with carry)
    std::int64_t lastRow;
    int wind;

    void step() {
        pixel += whole;
        error -= part;
        if (error < 0) {
            error += denom;
            ++pixel;
        }
    }
};

struct Crossing {
    std::int64_t x;
    int wind;
};

}  // namespace

void EdgeList::add(WidePoint a, WidePoint b) {
    if (a.y == b.y) return;
    if (a.y < b.y)
        edges_.push_back({a.x, a.y, b.x, b.y, 1});
    else
        edges_.push_back({b.x, b.y, a.x, a.y, -1});
}

void EdgeList::addClosed(std::span<const WidePoint> points) {
    if (points.size() < 2) return;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) add(points[i], points[i + 1]);
    add(points.back(), points.front());
}

void EdgeList::fill(FillRule rule, SpanSink& sink) const {
    const Rect& clip = sink.clip();
    if (clip.empty() || edges_.empty()) return;
    const std::int64_t unit = std::int64_t{1} << fracBits_;

    // Row range of each edge: rows Y whose centre Y * unit lies in [y0, y1).
    struct Pending {
        std::int64_t firstRow, lastRow;
        const Edge* edge;
    };
    std::vector<Pending> pending;
    pending.reserve(edges_.size());
    for (const Edge& e : edges_) {
        std::int64_t first = ceilDiv(e.y0, unit);
        std::int64_t last = ceilDiv(e.y1, unit) - 1;
        first = std::max<std::int64_t>(first, clip.top);
        last = std::min<std::int64_t>(last, clip.bottom - 1);
        if (first <= last) pending.push_back({first, last, &e});
    }
    if (pending.empty()) return;
    std::sort(pending.begin(), pending.end(),
              [](const Pending& a, const Pending& b) { return a.firstRow < b.firstRow; });

    std::vector<Active> active;
    std::vector<Crossing> crossings;
    std::size_t next = 0;
    std::int64_t row = pending.front().firstRow;
    while (next < pending.size() || !active.empty()) {
        if (active.empty() && pending[next].firstRow > row) row = pending[next].firstRow;
        for (; next < pending.size() && pending[next].firstRow == row; ++next) {
            const Edge& e = *pending[next].edge;
            const std::int64_t dy = e.y1 - e.y0, dx = e.x1 - e.x0;
            // N(Y) = x0 * dy + (Y * unit - y0) * dx over D = dy * unit.
            const std::int64_t denom = dy * unit;
            const Int128 n = Int128{e.x0} * dy + (Int128{row} * unit - e.y0) * dx;
            const Int128 p = ceilDiv<Int128>(n, denom);
            const std::int64_t stepN = dx * unit;
            const std::int64_t whole = floorDiv(stepN, denom);
            active.push_back({static_cast<std::int64_t>(p),
                              static_cast<std::int64_t>(p * denom - n), denom, whole,
                              stepN - whole * denom, pending[next].lastRow, e.wind});
        }

        crossings.clear();
        for (const Active& a : active) crossings.push_back({a.pixel, a.wind});
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        if (rule == FillRule::EvenOdd) {
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                sink.span(row, crossings[i].x, crossings[i + 1].x);
        } else {
            int winding = 0;
            std::int64_t start = 0;
            for (const Crossing& c : crossings) {
                const int before = winding;
                winding += c.wind;
                if (before == 0 && winding != 0)
                    start = c.x;
                else if (before != 0 && winding == 0)
                    sink.span(row, start, c.x);
            }
        }

        // Drop edges that end on this row, step the rest to the next.
        std::size_t kept = 0;
        for (Active& a : active) {
            if (a.lastRow > row) {
                a.step();
                active[kept++] = a;
            }
        }
        active.resize(kept);
        ++row;
    }
}

}  // namespace gravo::gdi::raster
