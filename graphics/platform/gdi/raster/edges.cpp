// Edge lists: building them, and their scanline fill into a span sink.
#include "platform/gdi/raster/edges.h"

#include <algorithm>
#include <limits>

namespace gravo::gdi::raster {

void EdgeList::addClosed(std::span<const WidePoint> points) {
    if (points.size() < 2) return;
    // A chain's edges count in 32 bits while it is scanned.
    constexpr std::size_t kMaxChain = std::numeric_limits<std::uint32_t>::max();
    const std::size_t n = points.size(), base = edges_.size();
    std::int64_t minX = minX_, maxX = maxX_, minY = minY_, maxY = maxY_;
    edges_.append(n, [&](Edge* out) {
        Chain chain{base, base, 0};
        const auto close = [&] {
            if (chain.end == chain.first) return;
            // Edges going up come bottom first.
            if (chain.wind < 0) std::reverse(out + (chain.first - base), out + (chain.end - base));
            chains_.push_back(chain);
        };
        // Every edge is written, and only those that are not flat are kept: most
        // edges of a large round outline are flat, and a branch on which ones are
        // guesses wrong all the time.
        std::size_t count = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const WidePoint& a = points[i];
            const WidePoint& b = points[i + 1 < n ? i + 1 : 0];
            const bool flat = a.y == b.y;
            const bool down = a.y < b.y;
            const int wind = down ? 1 : -1;
            if (!flat && (wind != chain.wind || chain.end - chain.first == kMaxChain)) {
                close();
                chain = {base + count, base + count, wind};
            }
            const WidePoint& top = down ? a : b;
            const WidePoint& bottom = down ? b : a;
            out[count] = {top.x, top.y, bottom.x, bottom.y};
            minX = flat ? minX : std::min({minX, a.x, b.x});
            maxX = flat ? maxX : std::max({maxX, a.x, b.x});
            minY = flat ? minY : std::min(minY, top.y);
            maxY = flat ? maxY : std::max(maxY, bottom.y);
            count += flat ? 0 : 1;
            chain.end = base + count;
        }
        close();
        return count;
    });
    minX_ = minX;
    maxX_ = maxX;
    minY_ = minY;
    maxY_ = maxY;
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
