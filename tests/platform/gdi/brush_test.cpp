// Brushes: the six hatches, pattern bits and the colours they take at drawing
// time, and the tile's alignment to bitmap pixel (0, 0).
#include <gtest/gtest.h>

#include "canvas.h"

namespace gravo::gdi {
namespace {

using namespace testing;

// The context is taken by value: a caller can move in one with colours already set, and otherwise
// each call gets a fresh blank canvas. The brush goes straight to fillRect and need not be
// selected.
TextPicture filled(const Brush& brush, DrawingContext dc = canvas(10, 10)) {
    dc.fillRect({0, 0, 10, 10}, brush);
    return pictureOf(dc);
}

TEST(Brush, HatchesPaintLinesInTheirColourAndGapsInTheBackgroundColour) {
    const struct {
        // Tiles are 8 pixels wide and high, so the 10 by 10 canvas also shows the first two
        // columns and rows of the repeat.
        HatchStyle style;
        TextPicture expected;
    } cases[] = {
        {HatchStyle::Horizontal,
         {"yyyyyyyyyy", "bbbbbbbbbb", "bbbbbbbbbb", "bbbbbbbbbb", "bbbbbbbbbb", "bbbbbbbbbb",
          "bbbbbbbbbb", "bbbbbbbbbb", "yyyyyyyyyy", "bbbbbbbbbb"}},
        {HatchStyle::Vertical,
         {"ybbbbbbbyb", "ybbbbbbbyb", "ybbbbbbbyb", "ybbbbbbbyb", "ybbbbbbbyb", "ybbbbbbbyb",
          "ybbbbbbbyb", "ybbbbbbbyb", "ybbbbbbbyb", "ybbbbbbbyb"}},
        {HatchStyle::ForwardDiagonal,
         {"ybbbbbbbyb", "bybbbbbbby", "bbybbbbbbb", "bbbybbbbbb", "bbbbybbbbb", "bbbbbybbbb",
          "bbbbbbybbb", "bbbbbbbybb", "ybbbbbbbyb", "bybbbbbbby"}},
        {HatchStyle::BackwardDiagonal,
         {"ybbbbbbbyb", "bbbbbbbybb", "bbbbbbybbb", "bbbbbybbbb", "bbbbybbbbb", "bbbybbbbbb",
          "bbybbbbbbb", "bybbbbbbby", "ybbbbbbbyb", "bbbbbbbybb"}},
        {HatchStyle::Cross,
         {"yyyyyyyyyy", "ybbbbbbbyb", "ybbbbbbbyb", "ybbbbbbbyb", "ybbbbbbbyb", "ybbbbbbbyb",
          "ybbbbbbbyb", "ybbbbbbbyb", "yyyyyyyyyy", "ybbbbbbbyb"}},
        {HatchStyle::DiagonalCross,
         {"ybbbbbbbyb", "bybbbbbyby", "bbybbbybbb", "bbbybybbbb", "bbbbybbbbb", "bbbybybbbb",
          "bbybbbybbb", "bybbbbbyby", "ybbbbbbbyb", "bybbbbbyby"}},
    };
    for (const auto& c : cases) {
        DrawingContext dc = canvas(10, 10);
        dc.setBackgroundColor(kPureBlue);
        EXPECT_EQ(text(filled(Brush::hatch(c.style, kYellow), std::move(dc))), text(c.expected));
    }
}

TEST(Brush, PatternsPaintZeroBitsInTheTextColourAndOnesInTheBackground) {
    DrawingContext dc = canvas(10, 3);
    // The high bit is the leftmost pixel. 0xF0 gives four background pixels, then four in the text
    // colour, and columns 8 and 9 start the byte again: "yyyyrrrryy".
    const Brush brush = Brush::pattern({0xF0, 0x81, 0x00, 0, 0, 0, 0, 0});
    dc.select(brush);
    // Colours are read when drawing, not when the brush is made.
    dc.setTextColor(kPureRed);
    dc.setBackgroundColor(kYellow);
    dc.fillRect({0, 0, 10, 3}, brush);
    EXPECT_EQ(shown(dc), rows({"yyyyrrrryy", "yrrrrrryyr", "rrrrrrrrrr"}));
}

TEST(Brush, TilesAlignToBitmapPixelZeroWhateverTheViewportOrigin) {
    const Brush brush = Brush::hatch(HatchStyle::DiagonalCross, kYellow);
    DrawingContext plain = canvas(12, 12), moved = canvas(12, 12);
    plain.select(brush);
    moved.select(brush);
    // Neither 3 nor 5 is a multiple of the 8-pixel tile, so a hatch anchored to the origin would
    // come out visibly displaced.
    moved.setViewportOrigin({3, 5});
    const Point shape[] = {{1, 1}, {11, 2}, {6, 11}};
    // Each point is the one above less (3, 5), so both polygons cover the same device pixels.
    const Point shifted[] = {{-2, -4}, {8, -3}, {3, 6}};
    // Without an outline, only the brush's pixels are compared.
    plain.select(Pen::null());
    moved.select(Pen::null());
    plain.polygon(shape);
    moved.polygon(shifted);
    EXPECT_EQ(shown(moved), shown(plain));
}

TEST(Brush, StockBrushes) {
    EXPECT_EQ(Brush::stockWhite().kind(), Brush::Kind::Solid);
    EXPECT_EQ(Brush::stockWhite().color(), kWhite);
    EXPECT_EQ(Brush::stockBlack().color(), 0u);
    // A context that has had nothing selected already holds a white brush.
    EXPECT_EQ(DrawingContext().brush().color(), kWhite);
}

}  // namespace
}  // namespace gravo::gdi
