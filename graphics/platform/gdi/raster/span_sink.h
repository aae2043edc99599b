// The one clipping routine: every rasterizer hands its horizontal runs of pixels
// (device row y, columns [x0, x1), any 64-bit values) to a SpanSink, which drops
// what lies outside the clip (clipRun) before anything else sees it. Subclasses
// receive only visible runs, as ints. The few loops that paint without a sink cut
// their runs with the same clipRun.
#pragma once

#include <cstdint>

#include "platform/gdi/geometry.h"
#include "platform/gdi/saturate.h"

namespace gravo::gdi::raster {

// Cuts the run of row y, [x0, x1), to the clip; false when nothing is left.
inline bool clipRun(const Rect& clip, std::int64_t y, std::int64_t& x0, std::int64_t& x1) {
    if (y < clip.top || y >= clip.bottom) return false;
    if (x0 < clip.left) x0 = clip.left;
    if (x1 > clip.right) x1 = clip.right;
    return x0 < x1;
}

// The rectangle [left, right) x [top, bottom) cut to the clip; empty when nothing
// is left.
inline Rect clipBox(const Rect& clip, std::int64_t left, std::int64_t top, std::int64_t right,
                    std::int64_t bottom) {
    const Rect box{saturate(left, clip.left, clip.right), saturate(top, clip.top, clip.bottom),
                   saturate(right, clip.left, clip.right), saturate(bottom, clip.top, clip.bottom)};
    return box.empty() ? Rect{} : box;
}

class SpanSink {
public:
    explicit SpanSink(const Rect& clip) : clip_(clip) {}
    virtual ~SpanSink() = default;
    SpanSink(const SpanSink&) = delete;
    SpanSink& operator=(const SpanSink&) = delete;

    void span(std::int64_t y, std::int64_t x0, std::int64_t x1) {
        if (clipRun(clip_, y, x0, x1))
            emit(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
    }

    const Rect& clip() const { return clip_; }

protected:
    virtual void emit(int y, int x0, int x1) = 0;

private:
    Rect clip_;
};

}  // namespace gravo::gdi::raster
