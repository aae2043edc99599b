// The scanline fill of edge lists against a per-pixel reference: outlines of many
// short edges in fixed point (runs of edges in one direction are walked as one, and
// most of these cross no row at all), by both rules, clipped through such runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/gdi/raster/edges.h"

namespace gravo::gdi::raster {
namespace {

constexpr int kSize = 24;

using Grid = std::vector<std::vector<int>>;  // [y][x]: times painted

class GridSink final : public SpanSink {
public:
    explicit GridSink(const Rect& clip) : SpanSink(clip), painted(kSize, std::vector<int>(kSize)) {}
    Grid painted;

protected:
    void emit(int y, int x0, int x1) override {
        for (int x = x0; x < x1; ++x) ++painted[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    }
};

// Whether the centre of pixel (px, py) is inside: edges whose rows hold py and
// whose crossing lies at or left of the centre, counted by the rule. Exact.
bool referenceInside(const std::vector<std::vector<WidePoint>>& outlines, int bits, FillRule rule,
                     std::int64_t px, std::int64_t py) {
    __extension__ using Wide = __int128;
    const std::int64_t unit = std::int64_t{1} << bits;
    int winding = 0, crossings = 0;
    for (const std::vector<WidePoint>& pts : outlines) {
        for (std::size_t i = 0; i < pts.size(); ++i) {
            WidePoint a = pts[i], b = pts[(i + 1) % pts.size()];
            if (a.y == b.y) continue;
            const int wind = a.y < b.y ? 1 : -1;
            if (a.y > b.y) std::swap(a, b);
            if (py * unit < a.y || py * unit >= b.y) continue;
            // The crossing x = a.x + (py * unit - a.y) * dx / dy, in 1/unit pixels.
            const Wide dy = Wide{b.y} - a.y;
            const Wide n = Wide{a.x} * dy + (Wide{py} * unit - a.y) * (Wide{b.x} - a.x);
            if (n <= Wide{px} * unit * dy) {
                winding += wind;
                ++crossings;
            }
        }
    }
    return rule == FillRule::EvenOdd ? crossings % 2 == 1 : winding != 0;
}

// Closed random walks of short steps: long runs of edges going one way, most of
// them shorter than a row.
std::vector<WidePoint> walk(std::mt19937& rng, int bits, int steps) {
    const std::int64_t unit = std::int64_t{1} << bits;
    std::uniform_int_distribution<std::int64_t> start(-4 * unit, (kSize + 4) * unit);
    std::uniform_int_distribution<std::int64_t> step(-unit, unit), turn(0, 15);
    std::vector<WidePoint> pts{{start(rng), start(rng)}};
    std::int64_t dx = step(rng), dy = step(rng);
    for (int i = 1; i < steps; ++i) {
        if (turn(rng) == 0) dx = step(rng), dy = step(rng);
        pts.push_back({pts.back().x + dx + step(rng) / 4, pts.back().y + dy + step(rng) / 4});
    }
    return pts;
}

TEST(EdgeList, OutlinesOfShortEdgesFillAsTheReferenceSays) {
    std::mt19937 rng(26);
    const Rect clips[] = {{0, 0, kSize, kSize}, {3, 5, 19, 17}};
    for (const int bits : {0, 4}) {
        for (const FillRule rule : {FillRule::EvenOdd, FillRule::NonZero}) {
            for (int trial = 0; trial < 40; ++trial) {
                const Rect& clip = clips[trial % 2];
                std::vector<std::vector<WidePoint>> outlines{walk(rng, bits, 200)};
                if (trial % 4 >= 2) outlines.push_back(walk(rng, bits, 60));
                EdgeList edges(bits);
                for (const std::vector<WidePoint>& pts : outlines) edges.addClosed(pts);
                GridSink sink(clip);
                edges.fill(rule, sink);
                for (int y = 0; y < kSize; ++y)
                    for (int x = 0; x < kSize; ++x) {
                        const bool visible = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                        const int expected = visible && referenceInside(outlines, bits, rule, x, y) ? 1 : 0;
                        ASSERT_EQ(sink.painted[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], expected)
                            << "bits " << bits << " rule " << static_cast<int>(rule) << " trial " << trial
                            << " at " << x << "," << y;
                    }
            }
        }
    }
}

}  // namespace
}  // namespace gravo::gdi::raster
