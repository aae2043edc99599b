// Sharing the settings of all pages out to each page as it is reached.
#include "window/page_contexts.h"

#include <utility>

namespace gravo {

void PageContexts::selectPen(const gdi::Pen& pen, std::size_t now) {
    pen_ = pen;
    share(kPen, now);
}

void PageContexts::selectBrush(const gdi::Brush& brush, std::size_t now) {
    brush_ = brush;
    share(kBrush, now);
}

void PageContexts::setTextColor(gdi::ColorRef color, std::size_t now) {
    textColor_ = color;
    share(kTextColor, now);
}

void PageContexts::setBackgroundColor(gdi::ColorRef color, std::size_t now) {
    backgroundColor_ = color;
    share(kBackgroundColor, now);
}

void PageContexts::setViewport(std::optional<gdi::Rect> clip, gdi::Point origin,
                               std::size_t now) {
    clip_ = clip;
    origin_ = origin;
    share(kViewport, now);
}

// The other settings `now` lacks stay pending: each is independent of the others.
void PageContexts::share(Setting setting, std::size_t now) {
    for (unsigned& p : pending_) p |= setting;
    pending_[now] &= ~setting;
    apply(setting, contexts_[now]);
}

void PageContexts::bringUpToDate(std::size_t page) const {
    apply(std::exchange(pending_[page], 0), contexts_[page]);
}

void PageContexts::apply(unsigned settings, gdi::DrawingContext& dc) const {
    if (settings & kPen) dc.select(pen_);
    if (settings & kBrush) dc.select(brush_);
    if (settings & kTextColor) dc.setTextColor(textColor_);
    if (settings & kBackgroundColor) dc.setBackgroundColor(backgroundColor_);
    if (settings & kViewport) {
        dc.setClip(clip_);
        dc.setViewportOrigin(origin_);
        dc.moveTo({0, 0});
    }
}

}  // namespace gravo
