// Context state: selection, stock objects, coordinates, pixels and clipping.
#include <gtest/gtest.h>

#include "picture.h"

namespace gravo::gdi {
namespace {

using namespace testing;

TEST(Context, SelectReturnsWhatItDisplaced) {
    DrawingContext dc;
    EXPECT_FALSE(dc.bitmap());
    EXPECT_EQ(dc.pen().width(), 1);
    EXPECT_TRUE(dc.pen().cosmetic());
    EXPECT_EQ(dc.pen().color(), kWhite);
    const Pen old = dc.select(solidPen(kRed, 3));
    EXPECT_EQ(old.color(), kWhite);
    EXPECT_EQ(dc.select(Pen::stockWhite()).width(), 3);
    const Brush was = dc.select(Brush::solid(kRed));
    EXPECT_EQ(was.color(), kWhite);
    const Bitmap page = *Bitmap::create(4, 4);
    EXPECT_FALSE(dc.select(page));
    EXPECT_TRUE(dc.select(Bitmap{}).sameAs(page));
}

TEST(Context, PixelsAreWrittenAndReadOnlyInsideClipAndBitmap) {
    DrawingContext dc = canvas(4, 3);
    dc.setPixel({1, 1}, kRed);
    EXPECT_EQ(dc.getPixel({1, 1}), kRed);
    EXPECT_EQ(dc.getPixel({-1, 0}), kInvalidColor);
    EXPECT_EQ(dc.getPixel({4, 0}), kInvalidColor);
    dc.setClip(Rect{0, 0, 2, 2});
    dc.setPixel({2, 0}, kRed);
    EXPECT_EQ(dc.getPixel({2, 0}), kInvalidColor);
    dc.setClip(std::nullopt);
    EXPECT_EQ(dc.getPixel({2, 0}), 0u);
}

TEST(Context, FillRectPaintsTheHalfOpenRectangle) {
    DrawingContext dc = canvas(5, 4);
    dc.fillRect({1, 1, 4, 3}, Brush::solid(kRed));
    EXPECT_EQ(shown(dc), rows({".....", ".rrr.", ".rrr.", "....."}));
}

}  // namespace
}  // namespace gravo::gdi
