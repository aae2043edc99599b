// Merging of paint requests into a small set of rectangles.
#include "update_region.h"

#include <algorithm>

namespace gravo::platform {

namespace {
// Equal rectangles cover each other, so a repeated request adds nothing.
bool covers(const gdi::Rect& outer, const gdi::Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}
}  // namespace

void UpdateRegion::add(const gdi::Rect& r) {
    const gdi::Rect c = gdi::intersect(r, bounds_);
    if (c.empty()) return;
    for (const auto& p : parts_)
        if (covers(p, c)) return;
    // Parts that lie wholly inside the new one go; partial overlaps stay as separate parts.
    std::erase_if(parts_, [&](const gdi::Rect& p) { return covers(c, p); });
    parts_.push_back(c);
    // The 33rd part folds all of them into one box, so the list never stays above kMaxParts. The
    // box is computed before assign replaces the parts it is made from.
    if (parts_.size() > kMaxParts) {
        const gdi::Rect box = *boundingBox();
        parts_.assign(1, box);
    }
}

std::optional<gdi::Rect> UpdateRegion::boundingBox() const {
    if (parts_.empty()) return std::nullopt;
    gdi::Rect box = parts_.front();
    for (const auto& p : parts_)
        box = {std::min(box.left, p.left), std::min(box.top, p.top), std::max(box.right, p.right),
               std::max(box.bottom, p.bottom)};
    return box;
}

std::vector<gdi::Rect> UpdateRegion::take() {
    std::vector<gdi::Rect> out;
    // The swap leaves parts_ empty and copies no rectangles.
    out.swap(parts_);
    return out;
}

}  // namespace gravo::platform
