// Edge lists: building them, and their scanline fill into a span sink.
#include "platform/gdi/raster/edges.h"

#include <algorithm>

namespace gravo::gdi::raster {

void EdgeList::add(WidePoint a, WidePoint b) {
    if (a.y == b.y) return;
    minX_ = std::min({minX_, a.x, b.x});
    maxX_ = std::max({maxX_, a.x, b.x});
    minY_ = std::min({minY_, a.y, b.y});
    maxY_ = std::max({maxY_, a.y, b.y});
    if (a.y < b.y)
        edges_.push_back({a.x, a.y, b.x, b.y, 1});
    else
        edges_.push_back({b.x, b.y, a.x, a.y, -1});
}

void EdgeList::addClosed(std::span<const WidePoint> points) {
    if (points.size() < 2) return;
    edges_.reserve(edges_.size() + points.size());
    for (std::size_t i = 0; i + 1 < points.size(); ++i) add(points[i], points[i + 1]);
    add(points.back(), points.front());
}

void EdgeList::fill(FillRule rule, SpanSink& sink) const {
    scan(rule, sink.clip(),
         [&](std::int64_t y, std::int64_t x0, std::int64_t x1) { sink.span(y, x0, x1); });
}

bool EdgeList::within(const Rect& clip) const {
    // Runs start and end at pixels within [floor(min), floor(max) + 1].
    return !edges_.empty() && (minX_ >> fracBits_) >= clip.left &&
           (maxX_ >> fracBits_) + 1 <= clip.right;
}

std::int64_t EdgeList::boxArea(const Rect& clip) const {
    if (edges_.empty()) return 0;
    const std::int64_t left = std::max<std::int64_t>(minX_ >> fracBits_, clip.left);
    const std::int64_t right = std::min<std::int64_t>((maxX_ >> fracBits_) + 1, clip.right);
    const std::int64_t top = std::max<std::int64_t>(minY_ >> fracBits_, clip.top);
    const std::int64_t bottom = std::min<std::int64_t>((maxY_ >> fracBits_) + 1, clip.bottom);
    return left < right && top < bottom ? (right - left) * (bottom - top) : 0;
}

ScanScratch& scanScratch() {
    thread_local ScanScratch scratch;
    return scratch;
}

void ScanScratch::release() {
    // Do not hold on to the memory of a huge outline (past a 16 384-edge one).
    constexpr std::size_t kKeep = 16384;
    if (pending.capacity() > kKeep) pending = {};
    if (sorted.capacity() > kKeep) sorted = {};
    if (rowCounts.capacity() > kKeep) rowCounts = {};
    if (active.capacity() > kKeep) active = {};
    if (incoming.capacity() > kKeep) incoming = {};
    if (sorting.capacity() > kKeep) sorting = {};
}

}  // namespace gravo::gdi::raster
