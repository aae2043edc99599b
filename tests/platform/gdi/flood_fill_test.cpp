// Border flood fill: the region it fills, where it stops, what it refuses, and a
// whole large page in bounded memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "canvas.h"

namespace gravo::gdi {
namespace {

using namespace testing;

const TextPicture kRooms = {
    "##########", "#..g.#...#", "#.##.#.b.#", "#.#..#...#",
    "#.####..##", "#......#.#", "########.#",
};

TEST(FloodFill, FillsTheRegionUpToTheBorderWhateverItHolds) {
    DrawingContext dc = canvas(kRooms);
    dc.select(Brush::solid(kPureRed));
    EXPECT_TRUE(dc.floodFill({1, 1}, kWhite));
    // The diagonal gap at (7,5)-(8,4) does not let a 4-connected fill through.
    EXPECT_EQ(shown(dc), rows({"##########", "#rrrr#rrr#", "#r##r#rrr#", "#r#rr#rrr#", "#r####rr##",
                               "#rrrrrr#.#", "########.#"}));
}

TEST(FloodFill, RefusesSeedsOnTheBorderOrOutside) {
    DrawingContext dc = canvas(kRooms);
    dc.select(Brush::solid(kPureRed));
    EXPECT_FALSE(dc.floodFill({0, 0}, kWhite));
    EXPECT_FALSE(dc.floodFill({-1, 3}, kWhite));
    EXPECT_FALSE(dc.floodFill({10, 3}, kWhite));
    dc.setClip(Rect{0, 0, 5, 5});
    EXPECT_FALSE(dc.floodFill({7, 2}, kWhite));
    dc.setClip(Rect{});
    EXPECT_FALSE(dc.floodFill({2, 1}, kWhite));
    EXPECT_EQ(shown(dc), text(kRooms));
}

TEST(FloodFill, StopsAtTheClipAndTheBitmapEdge) {
    DrawingContext dc = canvas(kRooms);
    dc.select(Brush::solid(kPureRed));
    dc.setClip(Rect{0, 0, 4, 7});
    EXPECT_TRUE(dc.floodFill({2, 5}, kWhite));  // (3, 3) is reached only through x = 4
    dc.setClip(std::nullopt);
    EXPECT_TRUE(dc.floodFill({8, 5}, kWhite));  // runs into the bottom edge
    EXPECT_EQ(shown(dc), rows({"##########", "#rrr.#...#", "#r##.#.b.#", "#r#..#...#", "#r####..##",
                               "#rrr...#r#", "########r#"}));
}

TEST(FloodFill, UsesTheBrushAndMixModeAndEndsWhenItPaintsTheBorderColour) {
    DrawingContext dc = canvas(6, 3);
    dc.select(Brush::hatch(HatchStyle::Vertical, kWhite));  // lines in the border colour
    dc.setBackgroundColor(kPureBlue);
    EXPECT_TRUE(dc.floodFill({3, 1}, kWhite));
    EXPECT_EQ(shown(dc), rows({"#bbbbb", "#bbbbb", "#bbbbb"}));
    dc.setMixMode(MixMode::XorPen);
    dc.select(Brush::solid(kPureRed));
    EXPECT_TRUE(dc.floodFill({3, 1}, kWhite));
    EXPECT_EQ(dc.getPixel({3, 1}), rgb(255, 0, 255));
}

TEST(FloodFill, FillsALargePage) {
    DrawingContext dc = canvas(3000, 2000);
    dc.select(Brush::solid(kPureRed));
    // Walls in every odd column, open at the bottom and the top by turns: one
    // corridor winding through all the even columns.
    for (int x = 1; x < 3000; x += 2) {
        dc.moveTo({x, x % 4 == 1 ? 0 : 1});
        dc.lineTo({x, x % 4 == 1 ? 1998 : 1999});
    }
    EXPECT_TRUE(dc.floodFill({0, 0}, kWhite));
    const PixelView v = dc.bitmap().pixels();
    int unfilled = 0;
    for (int y = 0; y < 2000; ++y)
        for (int x = 0; x < 3000; x += 2) unfilled += v.row(y)[x] != toPixel(kPureRed);
    EXPECT_EQ(unfilled, 0);
    EXPECT_EQ(dc.getPixel({1501, 1000}), kWhite);
}

// The region straight from the definition: breadth first over 4-neighbours of
// the picture as it was, inside the clip, never onto the border colour.
std::vector<bool> referenceRegion(const DrawingContext& dc, Point seed, ColorRef border,
                                  const Rect& clip) {
    const int w = dc.bitmap().width();
    std::vector<bool> in(static_cast<std::size_t>(w * dc.bitmap().height()));
    auto open = [&](Point p) {
        return clip.contains(p) && !in[static_cast<std::size_t>(p.y * w + p.x)] &&
               dc.getPixel(p) != border;
    };
    if (!open(seed)) return in;
    std::vector<Point> todo{seed};
    in[static_cast<std::size_t>(seed.y * w + seed.x)] = true;
    while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        for (const Point n : {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y - 1},
                              Point{p.x, p.y + 1}}) {
            if (!open(n)) continue;
            in[static_cast<std::size_t>(n.y * w + n.x)] = true;
            todo.push_back(n);
        }
    }
    return in;
}

// Random mazes of border pixels, random clips and seeds, a solid brush and a hatch
// whose lines have the border colour (what is filled must not stop the fill).
TEST(FloodFill, MatchesTheReferenceRegionOnRandomPictures) {
    std::mt19937 rng(9);
    constexpr int kW = 150, kH = 70;
    std::uniform_int_distribution<int> coin(0, 99), px(0, kW - 1), py(0, kH - 1);
    for (int trial = 0; trial < 60; ++trial) {
        DrawingContext dc = canvas(kW, kH);
        // Percent of border pixels: a few sparse pictures (long runs), then denser.
        const int density = trial < 6 ? trial / 2 : 14 + trial;
        const PixelView v = dc.bitmap().pixels();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                v.row(y)[x] = toPixel(coin(rng) < density ? kWhite : coin(rng) < 50 ? kPureBlue : 0);
        // Every fourth picture: outlines of boxes over a sparse maze, so that runs
        // repeat from row to row (straight sides), nest, touch and reach the sides.
        if (trial % 4 == 3) {
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    if (coin(rng) >= 2) v.row(y)[x] = toPixel(coin(rng) < 50 ? kPureBlue : 0);
            for (int box = 0; box < 12; ++box) {
                const int l = px(rng), t = py(rng), r = std::min(kW - 1, l + px(rng) / 2),
                          b = std::min(kH - 1, t + py(rng) / 2);
                for (int x = l; x <= r; ++x) v.row(t)[x] = v.row(b)[x] = toPixel(kWhite);
                for (int y = t; y <= b; ++y) v.row(y)[l] = v.row(y)[r] = toPixel(kWhite);
            }
        }
        Rect clip{0, 0, kW, kH};
        if (trial % 3 == 1) {
            clip = {px(rng) / 3, py(rng) / 3, kW - px(rng) / 3, kH - py(rng) / 3};
            dc.setClip(clip);
        }
        const bool hatched = trial % 2 == 1;
        const Brush brush = hatched ? Brush::hatch(HatchStyle::Cross, kWhite) : Brush::solid(kPureRed);
        dc.select(brush);
        dc.setBackgroundColor(kPureGreen);
        // What the brush paints at each pixel.
        DrawingContext inked = canvas(kW, kH);
        inked.setBackgroundColor(kPureGreen);
        inked.fillRect({0, 0, kW, kH}, brush);

        const Point seed{px(rng), py(rng)};
        const std::vector<bool> region = referenceRegion(dc, seed, kWhite, clip);
        const std::vector<Pixel> before(v.data, v.data + kW * kH);
        EXPECT_EQ(dc.floodFill(seed, kWhite), static_cast<bool>(region[static_cast<std::size_t>(
                                                  seed.y * kW + seed.x)]));
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * kW + x);
                const Pixel want = region[i] ? inked.bitmap().pixels().row(y)[x] : before[i];
                wrong += v.row(y)[x] != want;
            }
        ASSERT_EQ(wrong, 0) << "trial " << trial;
    }
}

}  // namespace
}  // namespace gravo::gdi
