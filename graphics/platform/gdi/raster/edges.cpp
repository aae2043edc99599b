// Edge lists: building them, and their scanline fill into a span sink.
#include "platform/gdi/raster/edges.h"

#include <algorithm>
#include <limits>

namespace gravo::gdi::raster {

void EdgeList::addClosed(std::span<const WidePoint> points) {
    if (points.size() < 2) return;
    // A chain's edges count in 32 bits while it is scanned.
    constexpr std::size_t kMaxChain = std::numeric_limits<std::uint32_t>::max();
    edges_.reserve(edges_.size() + points.size());
    Chain chain{edges_.size(), edges_.size(), 0};
    const auto close = [&] {
        if (chain.end == chain.first) return;
        // Edges going up come bottom first.
        if (chain.wind < 0) std::reverse(edges_.begin() + chain.first, edges_.begin() + chain.end);
        chains_.push_back(chain);
    };
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const WidePoint& a = points[i];
        const WidePoint& b = points[i + 1 < n ? i + 1 : 0];
        if (a.y == b.y) continue;
        const int wind = a.y < b.y ? 1 : -1;
        if (wind != chain.wind || chain.end - chain.first == kMaxChain) {
            close();
            chain = {edges_.size(), edges_.size(), wind};
        }
        minX_ = std::min({minX_, a.x, b.x});
        maxX_ = std::max({maxX_, a.x, b.x});
        minY_ = std::min({minY_, a.y, b.y});
        maxY_ = std::max({maxY_, a.y, b.y});
        edges_.push_back(wind > 0 ? Edge{a.x, a.y, b.x, b.y} : Edge{b.x, b.y, a.x, a.y});
        ++chain.end;
    }
    close();
}

void EdgeList::fill(FillRule rule, SpanSink& sink) const {
    scan(rule, sink.clip(),
         [&](std::int64_t y, std::int64_t x0, std::int64_t x1) { sink.span(y, x0, x1); });
}

bool EdgeList::within(const Rect& clip) const {
    // Runs start and end at pixels within [floor(min), floor(max) + 1].
    return !chains_.empty() && (minX_ >> fracBits_) >= clip.left &&
           (maxX_ >> fracBits_) + 1 <= clip.right;
}

std::int64_t EdgeList::boxArea(const Rect& clip) const {
    if (chains_.empty()) return 0;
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
