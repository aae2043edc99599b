// Sharing the settings of all pages out to each page as it is reached.
#include "window/page_contexts.h"

#include <utility>

namespace gravo {

// A setting call that loses the race with another one's store counts as the
// earlier of the two: either ink may win, as with two settings under a lock.
void PageContexts::setInk(gdi::ColorRef color) {
    ink_.store(nextInk(ink_.load(std::memory_order_relaxed), color), std::memory_order_release);
}

// The count is mirrored while the request is written, under its lock: a page that
// sees the new count before the brush is whole takes it when next reached.
void PageContexts::requestBrush(std::size_t page, const gdi::Brush& brush) {
    PageBrush& request = brushRequests_[page];
    request.latest.update([&](BrushRequest& r) {
        r.brush = brush;
        ++r.count;
        request.requested.store(r.count, std::memory_order_release);
    });
}

void PageContexts::takeBrush(std::size_t page) const {
    const PageBrush& request = brushRequests_[page];
    if (request.requested.load(std::memory_order_acquire) == request.taken) return;
    const BrushRequest latest = request.latest.load();
    if (latest.count == request.taken) return;
    request.taken = latest.count;
    contexts_[page].select(latest.brush);
}

void PageContexts::takeInk() const {
    const std::uint64_t ink = ink_.load(std::memory_order_acquire);
    if (ink == inkTaken_) return;
    inkTaken_ = ink;
    textColor_ = colorOf(ink);
    pen_ = gdi::Pen::geometric(colorOf(ink), pen_.width(), pen_.dashes());
    for (unsigned& p : pending_) p |= kPen | kTextColor;
}

void PageContexts::selectLinePen(int width, std::span<const std::uint32_t> dashes,
                                 std::size_t now) {
    takeInk();
    pen_ = gdi::Pen::geometric(colorOf(inkTaken_), width, dashes);
    share(kPen, now);
}

void PageContexts::selectStockPen(gdi::ColorRef ink, std::size_t now) {
    inkTaken_ = nextInk(ink_.load(std::memory_order_relaxed), ink);
    ink_.store(inkTaken_, std::memory_order_release);
    pen_ = gdi::Pen::stockWhite();
    textColor_ = ink;
    share(kPen | kTextColor, now);
}

void PageContexts::selectBrush(const gdi::Brush& brush, std::size_t now) {
    // Replaces the brushes requested for single pages before it.
    for (PageBrush& request : brushRequests_) request.taken = request.latest.load().count;
    brush_ = brush;
    share(kBrush, now);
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

// What else `now` lacks stays pending: each setting is independent of the others.
void PageContexts::share(unsigned settings, std::size_t now) {
    for (unsigned& p : pending_) p |= settings;
    pending_[now] &= ~settings;
    apply(settings, contexts_[now]);
}

// The page's own brush was requested after the brush of all pages it lacks.
void PageContexts::bringUpToDate(std::size_t page) const {
    takeInk();
    apply(std::exchange(pending_[page], 0), contexts_[page]);
    takeBrush(page);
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
