// Active-edge scanline fill with exact integer crossings.
#include "platform/gdi/raster/edges.h"

#include "platform/gdi/raster/edge_step.h"

#include <algorithm>

namespace gravo::gdi::raster {
namespace {

struct Active {
    EdgeStep x;
    std::int64_t lastRow;
    int wind;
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
        const RowSpan rows = rowsOf(e.y0, e.y1, unit);
        const std::int64_t first = std::max<std::int64_t>(rows.first, clip.top);
        const std::int64_t last = std::min<std::int64_t>(rows.last, clip.bottom - 1);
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
            active.push_back(
                {EdgeStep::at(e.x0, e.y0, e.x1, e.y1, unit, row), pending[next].lastRow, e.wind});
        }

        crossings.clear();
        for (const Active& a : active) crossings.push_back({a.x.pixel, a.wind});
        // Crossings keep their order from row to row but for where edges cross:
        // insertion sort is close to linear.
        for (std::size_t i = 1; i < crossings.size(); ++i) {
            const Crossing c = crossings[i];
            std::size_t j = i;
            for (; j > 0 && crossings[j - 1].x > c.x; --j) crossings[j] = crossings[j - 1];
            crossings[j] = c;
        }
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
                a.x.step();
                active[kept++] = a;
            }
        }
        active.resize(kept);
        ++row;
    }
}

}  // namespace gravo::gdi::raster
