// Sorting, merging and subtracting runs of a SpanSet.
#include "platform/gdi/raster/span_set.h"

#include <algorithm>

namespace gravo::gdi::raster {

void SpanSet::finish() {
    std::sort(runs_.begin(), runs_.end(),
              [](const Run& a, const Run& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        // Touching runs merge as well as overlapping ones: [2, 5) and [5, 9) become [2, 9). The
        // max keeps the longer end when one run contains the next.
        if (out > 0 && runs_[out - 1].y == runs_[i].y && runs_[i].x0 <= runs_[out - 1].x1)
            runs_[out - 1].x1 = std::max(runs_[out - 1].x1, runs_[i].x1);
        else
            runs_[out++] = runs_[i];
    }
    runs_.resize(out);
}

void SpanSet::paintTo(SpanSink& out) const {
    for (const Run& r : runs_) out.span(r.y, r.x0, r.x1);
}

void SpanSet::subtract(int y, int x0, int x1, SpanSink& out) const {
    // First run of row y that ends after x0.
    auto it = std::lower_bound(
        runs_.begin(), runs_.end(), Run{y, x0, x0},
        [](const Run& a, const Run& b) { return a.y != b.y ? a.y < b.y : a.x1 <= b.x0; });
    for (; it != runs_.end() && it->y == y && it->x0 < x1; ++it) {
        if (it->x0 > x0) out.span(y, x0, it->x0);
        x0 = std::max(x0, it->x1);
        if (x0 >= x1) return;
    }
    if (x0 < x1) out.span(y, x0, x1);
}

}  // namespace gravo::gdi::raster
