// Sharing the settings of all pages out to each page as it is reached.
#include "window/page_contexts.h"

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

void PageContexts::share(Setting setting, std::size_t now) {
    for (unsigned& p : pending_) p |= setting;
    bringUpToDate(now);
}

void PageContexts::bringUpToDate(std::size_t page) const {
    gdi::DrawingContext& dc = contexts_[page];
    const unsigned lacking = pending_[page];
    pending_[page] = 0;
    if (lacking & kPen) dc.select(pen_);
    if (lacking & kBrush) dc.select(brush_);
    if (lacking & kTextColor) dc.setTextColor(textColor_);
    if (lacking & kBackgroundColor) dc.setBackgroundColor(backgroundColor_);
    if (lacking & kViewport) {
        dc.setClip(clip_);
        dc.setViewportOrigin(origin_);
        dc.moveTo({0, 0});
    }
}

}  // namespace gravo
