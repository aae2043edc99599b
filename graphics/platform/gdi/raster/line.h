// The pixels of a one-pixel line between two device points, both ends included,
// as a sequence indexed from the first point; which part of it lies inside a clip
// rectangle (found once, exactly, without walking the rest); and a walk over any
// index range. The pixel rule is in rules.h. Knows nothing of colours.
#pragma once

#include <cstdint>

#include "platform/gdi/geometry.h"
#include "platform/gdi/pixel_view.h"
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

    // The same pixels combined with one colour by the mix Op, stepping a pointer;
    // range must lie within visible() of the view's bounds.
    template <class Op>
    void paint(IndexRange range, const PixelView& view, Pixel color) const;

private:
    // Below this length every product of the stepping fits 64 bits.
    static constexpr std::int64_t kNarrow = std::int64_t{1} << 30;

    std::int64_t offsetAt(std::int64_t j) const;  // minor-axis offset of canonical index j
    // The canonical index range for a range counted from `from`, clamped to the line.
    bool canonical(IndexRange range, std::int64_t& j0, std::int64_t& j1) const;
    // Minor offset and error term at canonical index j.
    void startAt(std::int64_t j, std::int64_t& offset, std::int64_t& rem) const;

    WidePoint start_;         // canonical start: the end with the smaller major coordinate
    std::int64_t major_ = 0;  // |delta| along the major axis
    std::int64_t minor_ = 0;  // |delta| along the minor axis
    int minorStep_ = 1;       // +1 or -1
    bool xMajor_ = true;
    bool reversed_ = false;  // canonical start is `to`
};

inline bool LinePixels::canonical(IndexRange range, std::int64_t& j0, std::int64_t& j1) const {
    if (range.first < 0) range.first = 0;
    if (range.last > major_) range.last = major_;
    if (range.empty()) return false;
    j0 = reversed_ ? major_ - range.last : range.first;
    j1 = reversed_ ? major_ - range.first : range.last;
    return true;
}

// Minor offset of j is floor((2 j minor + major - 1) / (2 major)); the remainder of
// that division is the error term that the walk carries.
inline void LinePixels::startAt(std::int64_t j, std::int64_t& offset, std::int64_t& rem) const {
    if (major_ == 0) {
        offset = rem = 0;
        return;
    }
    if (major_ < kNarrow) {
        const std::int64_t num = 2 * j * minor_ + major_ - 1;
        offset = num / (2 * major_);
        rem = num % (2 * major_);
        return;
    }
    const Int128 num = Int128{2} * j * minor_ + major_ - 1;
    offset = static_cast<std::int64_t>(num / (Int128{2} * major_));
    rem = static_cast<std::int64_t>(num % (Int128{2} * major_));
}

template <class Plot>
void LinePixels::walk(IndexRange range, Plot&& plot) const {
    std::int64_t j0 = 0, j1 = 0;
    if (!canonical(range, j0, j1)) return;
    std::int64_t offset = 0, rem = 0;
    startAt(j0, offset, rem);
    const std::int64_t twoMajor = 2 * major_, twoMinor = 2 * minor_;
    std::int64_t m = (xMajor_ ? start_.y : start_.x) + minorStep_ * offset;
    std::int64_t M = (xMajor_ ? start_.x : start_.y) + j0;
    const std::int64_t end = (xMajor_ ? start_.x : start_.y) + j1;
    for (; M <= end; ++M) {
        if (xMajor_)
            plot(M, m);
        else
            plot(m, M);
        rem += twoMinor;
        if (rem >= twoMajor) {
            rem -= twoMajor;
            m += minorStep_;
        }
    }
}

template <class Op>
void LinePixels::paint(IndexRange range, const PixelView& view, Pixel color) const {
    std::int64_t j0 = 0, j1 = 0;
    if (!canonical(range, j0, j1)) return;
    std::int64_t offset = 0, rem = 0;
    startAt(j0, offset, rem);
    const std::int64_t m = (xMajor_ ? start_.y : start_.x) + minorStep_ * offset;
    const std::int64_t M = (xMajor_ ? start_.x : start_.y) + j0;
    Pixel* p = xMajor_ ? view.row(static_cast<int>(m)) + M : view.row(static_cast<int>(M)) + m;
    const std::ptrdiff_t majorStep = xMajor_ ? 1 : view.stride;
    const std::ptrdiff_t minorStep = xMajor_ ? minorStep_ * view.stride : minorStep_;
    const std::int64_t twoMajor = 2 * major_, twoMinor = 2 * minor_;
    for (std::int64_t n = j1 - j0;; --n) {
        *p = Op{}(color, *p);
        if (n == 0) break;  // never step past the last pixel, it may be the bitmap's
        p += majorStep;
        rem += twoMinor;
        if (rem >= twoMajor) {
            rem -= twoMajor;
            p += minorStep;
        }
    }
}

}  // namespace gravo::gdi::raster
