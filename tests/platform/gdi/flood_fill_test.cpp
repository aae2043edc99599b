// Border flood fill: the region it fills, where it stops, what it refuses, and a
// whole large page in bounded memory.
#include <gtest/gtest.h>

#include "picture.h"

namespace gravo::gdi {
namespace {

using namespace testing;

const Picture kRooms = {
    "##########", "#..g.#...#", "#.##.#.b.#", "#.#..#...#",
    "#.####..##", "#......#.#", "########.#",
};

TEST(FloodFill, FillsTheRegionUpToTheBorderWhateverItHolds) {
    DrawingContext dc = canvas(kRooms);
    dc.select(Brush::solid(kRed));
    EXPECT_TRUE(dc.floodFill({1, 1}, kWhite));
    // The diagonal gap at (7,5)-(8,4) does not let a 4-connected fill through.
    EXPECT_EQ(shown(dc), rows({"##########", "#rrrr#rrr#", "#r##r#rrr#", "#r#rr#rrr#", "#r####rr##",
                               "#rrrrrr#.#", "########.#"}));
}

TEST(FloodFill, RefusesSeedsOnTheBorderOrOutside) {
    DrawingContext dc = canvas(kRooms);
    dc.select(Brush::solid(kRed));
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
    dc.select(Brush::solid(kRed));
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
    dc.setBackgroundColor(kBlue);
    EXPECT_TRUE(dc.floodFill({3, 1}, kWhite));
    EXPECT_EQ(shown(dc), rows({"#bbbbb", "#bbbbb", "#bbbbb"}));
    dc.setMixMode(MixMode::XorPen);
    dc.select(Brush::solid(kRed));
    EXPECT_TRUE(dc.floodFill({3, 1}, kWhite));
    EXPECT_EQ(dc.getPixel({3, 1}), rgb(255, 0, 255));
}

TEST(FloodFill, FillsALargePage) {
    DrawingContext dc = canvas(3000, 2000);
    dc.select(Brush::solid(kRed));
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
        for (int x = 0; x < 3000; x += 2) unfilled += v.row(y)[x] != toPixel(kRed);
    EXPECT_EQ(unfilled, 0);
    EXPECT_EQ(dc.getPixel({1501, 1000}), kWhite);
}

}  // namespace
}  // namespace gravo::gdi
