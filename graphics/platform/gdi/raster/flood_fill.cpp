// Scanline flood fill with a visited mask.
#include "platform/gdi/raster/flood_fill.h"

#include <cstdint>
#include <vector>

#include "platform/gdi/raster/mix.h"

namespace gravo::gdi::raster {
namespace {

class Region {
public:
    Region(const Target& target, Pixel border)
        : view_(target.view),
          clip_(target.clip),
          border_(border & kColorMask),
          width_(clip_.width()),
          seen_(
              (static_cast<std::size_t>(clip_.width()) * static_cast<std::size_t>(clip_.height()) +
               63) /
              64) {}

    // Free: inside the clip, not yet filled, not of the border colour.
    bool free(int x, int y) const {
        const std::size_t bit = index(x, y);
        if (seen_[bit / 64] >> (bit % 64) & 1u) return false;
        return (view_.row(y)[x] & kColorMask) != border_;
    }
    void mark(int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x) {
            const std::size_t bit = index(x, y);
            seen_[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    }
    const Rect& clip() const { return clip_; }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y - clip_.top) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x - clip_.left);
    }
    PixelView view_;
    Rect clip_;
    Pixel border_;
    int width_;
    std::vector<std::uint64_t> seen_;
};

struct Seed {
    int x, y;
};

}  // namespace

bool floodFill(const Target& target, WidePoint seed, Pixel border, SpanSink& painter) {
    const Rect& clip = target.clip;
    if (seed.x < clip.left || seed.x >= clip.right || seed.y < clip.top || seed.y >= clip.bottom)
        return false;
    Region region(target, border);
    const int sx = static_cast<int>(seed.x), sy = static_cast<int>(seed.y);
    if (!region.free(sx, sy)) return false;

    std::vector<Seed> stack{{sx, sy}};
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        if (!region.free(s.x, s.y)) continue;
        int left = s.x, right = s.x;
        while (left > clip.left && region.free(left - 1, s.y)) --left;
        while (right + 1 < clip.right && region.free(right + 1, s.y)) ++right;
        region.mark(s.y, left, right);
        painter.span(s.y, left, right + 1);
        // One seed for each free run of the rows above and below.
        for (const int y : {s.y - 1, s.y + 1}) {
            if (y < clip.top || y >= clip.bottom) continue;
            for (int x = left; x <= right; ++x) {
                if (!region.free(x, y)) continue;
                stack.push_back({x, y});
                while (x + 1 <= right && region.free(x + 1, y)) ++x;
            }
        }
    }
    return true;
}

}  // namespace gravo::gdi::raster
