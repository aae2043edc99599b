// Line set-up and exact clipping of the pixel sequence.
#include "platform/gdi/raster/line.h"

#include <algorithm>

namespace gravo::gdi::raster {

LinePixels::LinePixels(WidePoint from, WidePoint to) {
    const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    xMajor_ = adx >= ady;
    const std::int64_t dMajor = xMajor_ ? dx : dy;
    const std::int64_t dMinor = xMajor_ ? dy : dx;
    reversed_ = dMajor < 0;
    start_ = reversed_ ? to : from;
    major_ = xMajor_ ? adx : ady;
    minor_ = xMajor_ ? ady : adx;
    minorStep_ = ((reversed_ ? -dMinor : dMinor) < 0) ? -1 : 1;
}

std::int64_t LinePixels::offsetAt(std::int64_t j) const {
    if (major_ == 0) return 0;
    if (major_ < kNarrow) return (2 * j * minor_ + major_ - 1) / (2 * major_);
    return static_cast<std::int64_t>((Int128{2} * j * minor_ + major_ - 1) / (Int128{2} * major_));
}

IndexRange LinePixels::visible(const Rect& clip) const {
    if (clip.empty()) return {};
    const std::int64_t sM = xMajor_ ? start_.x : start_.y;
    const std::int64_t sm = xMajor_ ? start_.y : start_.x;
    const std::int64_t loM = xMajor_ ? clip.left : clip.top;
    const std::int64_t hiM = (xMajor_ ? clip.right : clip.bottom) - 1;
    const std::int64_t lom = xMajor_ ? clip.top : clip.left;
    const std::int64_t him = (xMajor_ ? clip.bottom : clip.right) - 1;

    // Major axis: one pixel per index.
    std::int64_t j0 = std::max<std::int64_t>(0, loM - sM);
    std::int64_t j1 = std::min<std::int64_t>(major_, hiM - sM);
    if (j0 > j1) return {};

    // Minor axis: nothing to cut when the whole line lies within the clip's range.
    const std::int64_t offLo = minorStep_ > 0 ? lom - sm : sm - him;
    const std::int64_t offHi = minorStep_ > 0 ? him - sm : sm - lom;
    if (offLo <= 0 && offHi >= minor_)
        return reversed_ ? IndexRange{major_ - j1, major_ - j0} : IndexRange{j0, j1};
    // Otherwise: the offset never decreases with j, so binary search finds the
    // first index at or past the low bound and the last one at or before the high.
    auto firstAtLeast = [&](std::int64_t lo, std::int64_t hi, std::int64_t bound) {
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (offsetAt(mid) >= bound)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    if (offsetAt(j1) < offLo || offsetAt(j0) > offHi) return {};
    j0 = firstAtLeast(j0, j1, offLo);
    // Last index with offset <= offHi: one before the first with offset > offHi.
    if (offsetAt(j1) > offHi) j1 = firstAtLeast(j0, j1, offHi + 1) - 1;
    if (j0 > j1) return {};

    if (reversed_) return {major_ - j1, major_ - j0};
    return {j0, j1};
}

}  // namespace gravo::gdi::raster
