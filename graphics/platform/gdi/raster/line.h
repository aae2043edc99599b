// The pixels of a one-pixel line between two device points, both ends included,
// as a sequence indexed from the first point; which part of it lies inside a clip
// rectangle (found once, exactly, without walking the rest); and a walk over any
// index range. The pixel rule is in rules.h. Knows nothing of colours.
#pragma once

#include <cstdint>

#include "platform/gdi/geometry.h"
#include "platform/gdi/raster/wide.h"

namespace gravo::gdi::raster {

struct IndexRange {
    std::int64_t first = 0;
    std::int64_t last = -1;  // inclusive; empty when last < first
    bool empty() const { return last < first; }
};

class LinePixels {
public:
    LinePixels(WidePoint from, WidePoint to);

    std::int64_t steps() const { return major_; }  // pixels - 1
    // Indices (counted from `from`) of the pixels inside clip.
    IndexRange visible(const Rect& clip) const;

    // plot(x, y) for every pixel whose index lies in range.
    template <class Plot>
    void walk(IndexRange range, Plot&& plot) const;

private:
    std::int64_t offsetAt(std::int64_t j) const;  // minor-axis offset of canonical index j

    WidePoint start_;         // canonical start: the end with the smaller major coordinate
    std::int64_t major_ = 0;  // |delta| along the major axis
    std::int64_t minor_ = 0;  // |delta| along the minor axis
    int minorStep_ = 1;       // +1 or -1
    bool xMajor_ = true;
    bool reversed_ = false;  // canonical start is `to`
};

template <class Plot>
void LinePixels::walk(IndexRange range, Plot&& plot) const {
    if (range.first < 0) range.first = 0;
    if (range.last > major_) range.last = major_;
    if (range.empty()) return;
    std::int64_t j0 = range.first, j1 = range.last;
    if (reversed_) {
        j0 = major_ - range.last;
        j1 = major_ - range.first;
    }
    if (major_ == 0) {
        plot(start_.x, start_.y);
        return;
    }
    // Minor offset of j is floor((2 j minor + major - 1) / (2 major)); keep the
    // remainder of that division as the error term.
    const std::int64_t twoMajor = 2 * major_, twoMinor = 2 * minor_;
    const Int128 num = Int128{2} * j0 * minor_ + major_ - 1;
    std::int64_t rem = static_cast<std::int64_t>(num % twoMajor);
    std::int64_t m =
        (xMajor_ ? start_.y : start_.x) + minorStep_ * static_cast<std::int64_t>(num / twoMajor);
    std::int64_t M = (xMajor_ ? start_.x : start_.y) + j0;
    const std::int64_t end = (xMajor_ ? start_.x : start_.y) + j1;
    if (xMajor_) {
        for (; M <= end; ++M) {
            plot(M, m);
            rem += twoMinor;
            if (rem >= twoMajor) {
                rem -= twoMajor;
                m += minorStep_;
            }
        }
    } else {
        for (; M <= end; ++M) {
            plot(m, M);
            rem += twoMinor;
            if (rem >= twoMajor) {
                rem -= twoMajor;
                m += minorStep_;
            }
        }
    }
}

}  // namespace gravo::gdi::raster
