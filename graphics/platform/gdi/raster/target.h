// Where a primitive draws: the selected bitmap's pixels, the one clip rectangle
// (the context's clip cut to the bitmap, in device pixels) and the viewport origin
// that turns logical points into device points. Built once per primitive; every
// span sink clips against target.clip and nothing else.
#pragma once

#include <optional>

#include "platform/gdi/pixel_view.h"
#include "platform/gdi/raster/wide.h"

namespace gravo::gdi::raster {

struct Target {
    PixelView view;
    Rect clip;  // inside view.bounds(); empty when nothing may be drawn
    WidePoint origin;

    static Target of(const PixelView& view, const std::optional<Rect>& clip, Point origin) {
        Rect visible = view.data ? view.bounds() : Rect{};
        if (clip) visible = intersect(visible, *clip);
        if (visible.empty()) visible = {};
        return {view, visible, widen(origin)};
    }

    bool hidden() const { return clip.empty(); }
    WidePoint toDevice(Point logical) const {
        return {std::int64_t{logical.x} + origin.x, std::int64_t{logical.y} + origin.y};
    }
};

}  // namespace gravo::gdi::raster
