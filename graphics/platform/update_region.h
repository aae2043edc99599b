// The part of a window that needs painting: a set of client rectangles. Requests
// merge; what was asked is painted exactly (overlaps are harmless, since painting
// copies the same pixels twice). Many scattered requests collapse into their
// bounding box.
//
// Not thread-safe: the window keeps it under its own lock.
#pragma once

#include <optional>
#include <vector>

#include "gdi/geometry.h"

namespace gravo::platform {

class UpdateRegion {
public:
    static constexpr std::size_t kMaxParts = 32;

    explicit UpdateRegion(gdi::Size bounds = {}) : bounds_{0, 0, bounds.width, bounds.height} {}

    // Adds r clipped to the bounds; nothing for an empty result.
    void add(const gdi::Rect& r);
    void addAll() { add(bounds_); }
    bool empty() const { return parts_.empty(); }
    const std::vector<gdi::Rect>& parts() const { return parts_; }
    std::optional<gdi::Rect> boundingBox() const;
    // Hands over the parts and leaves the region empty.
    std::vector<gdi::Rect> take();

private:
    gdi::Rect bounds_;
    std::vector<gdi::Rect> parts_;
};

}  // namespace gravo::platform
