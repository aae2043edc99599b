// Device bitmaps of a window's page: getbitmap and putbitmap in the drawing frame,
// and a page through BitmapToDIB, a file, LoadDIB and DIBToBitmap back onto it.
#include <gtest/gtest.h>

#include "dib_fixture.h"
#include "support/golden.h"
#include "support/headless_window.h"

namespace gravo::test {
namespace {

class DibPageTest : public HeadlessWindowTest {
protected:
    WindowOptions options() const override { return {.width = 120, .height = 80}; }
    TempFolder files_;
};

TEST_F(DibPageTest, PageThroughAFileAndBack) {
    setfillstyle(HATCH_FILL, LIGHTGREEN);
    bar(5, 5, 50, 35);
    setcolor(YELLOW);
    circle(30, 40, 20);
    const UniqueBitmap page(getbitmap(0, 0, 59, 79));
    ASSERT_TRUE(page);
    EXPECT_EQ(bitmapwidth(page.get()), 60);
    EXPECT_EQ(bitmapheight(page.get()), 80);
    UniqueDib dib(BitmapToDIB(page.get(), nullptr));
    const auto file = files_.path("page.bmp");
    ASSERT_EQ(SaveDIB(dib.get(), file.c_str()), 0);
    UniqueDib loaded(LoadDIB(file.c_str()));
    const UniqueBitmap back(DIBToBitmap(loaded.get(), nullptr));
    ASSERT_TRUE(back);
    putbitmap(60, 0, back.get());
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 60; ++x) {
            ASSERT_EQ(pagePixel(x + 60, y, 0), pagePixel(x, y, 0)) << x << ", " << y;
        }
    }
    settle();
    expectPicture("image/dib_page_round_trip", screen());
}

TEST_F(DibPageTest, GetBitmapOutsideThePageIsBlackAndPutBitmapClipsToTheViewport) {
    setbkcolor(WHITE);
    cleardevice();
    const UniqueBitmap corner(getbitmap(110, 70, 129, 89));  // 10 x 10 of page, rest outside
    ASSERT_TRUE(corner);
    const gdi::PixelView pixels = corner->bitmap.pixels();
    EXPECT_EQ(pixels.row(0)[0] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(pixels.row(19)[19] & 0xFFFFFF, 0u);

    setviewport(10, 10, 24, 24, 1);
    putbitmap(0, 0, corner.get());  // logical (0, 0) is page (10, 10)
    EXPECT_EQ(pagePixel(19, 19, 0), kWhite);  // the bitmap's page part
    EXPECT_EQ(pagePixel(22, 22, 0), kBlack);  // its part from outside the page
    EXPECT_EQ(pagePixel(25, 25, 0), kWhite);  // clipped by the viewport
    putbitmap(0, 0, nullptr);                 // nothing
}

}  // namespace
}  // namespace gravo::test
