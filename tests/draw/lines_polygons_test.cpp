// Lines, rectangles, polygons, bars, pixels and clearing, pixel-exact on the page.
#include <string>
#include <utility>
#include <vector>

#include "draw_window.h"

namespace gravo::test {
namespace {

using Rows = std::vector<std::string>;
using Shapes = DrawWindow;

TEST_F(Shapes, RectangleDrawsItsFarEdgesAndBarDoesNot) {
    setcolor(WHITE);
    rectangle(2, 2, 6, 5);
    EXPECT_EQ(pagePicture({0, 0, 9, 8}, inkOnBlack(kWhite)), (Rows{
                                                           ".........",
                                                           ".........",
                                                           "..#####..",
                                                           "..#...#..",
                                                           "..#...#..",
                                                           "..#####..",
                                                           ".........",
                                                           ".........",
                                                       }));
    cleardevice();
    setcolor(RED);  // no outline: the pen plays no part
    setfillstyle(SOLID_FILL, WHITE);
    bar(2, 2, 6, 5);
    EXPECT_EQ(pagePicture({0, 0, 9, 8}, inkOnBlack(kWhite)), (Rows{
                                                           ".........",
                                                           ".........",
                                                           "..####...",
                                                           "..####...",
                                                           "..####...",
                                                           ".........",
                                                           ".........",
                                                           ".........",
                                                       }));
}

TEST_F(Shapes, LinesKeepOrMoveTheCurrentPosition) {
    moveto(5, 5);
    line(10, 10, 20, 30);
    EXPECT_EQ(getx(), 5);
    EXPECT_EQ(gety(), 5);
    EXPECT_EQ(pagePixel(10, 10), kWhite);
    EXPECT_EQ(pagePixel(20, 30), kWhite);  // both end points drawn

    lineto(1, 9);
    EXPECT_EQ(getx(), 1);
    EXPECT_EQ(gety(), 9);
    const auto afterLineto = pageCopy();
    cleardevice();
    moveto(5, 5);
    line(10, 10, 20, 30);
    linerel(-4, 4);
    EXPECT_EQ(getx(), 1);
    EXPECT_EQ(gety(), 9);
    EXPECT_EQ(pageCopy(), afterLineto);
}

TEST_F(Shapes, Bar3dFrontSideAndTop) {
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, RED);
    bar3d(10, 20, 50, 60, 10, 1);
    // Front face: outline in the pen, inside in the fill color, right column and
    // bottom row of the corners left out.
    EXPECT_EQ(pagePixel(10, 40), kWhite);
    EXPECT_EQ(pagePixel(49, 40), kWhite);
    EXPECT_EQ(pagePixel(30, 59), kWhite);
    EXPECT_EQ(pagePixel(30, 40), kRed);
    // Side (50,60)-(60,55)-(60,15)-(50,20) and top (60,15)-(20,15)-(10,20).
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {50, 60}, {60, 55}, {60, 35}, {60, 15}, {40, 15}, {20, 15}, {10, 20}}) {
        EXPECT_EQ(pagePixel(x, y), kWhite) << x << "," << y;
    }
    EXPECT_EQ(countColor({0, 0, 640, 15}, kWhite), 0);  // nothing above the top edge
    EXPECT_EQ(countColor({61, 0, 640, 480}, kWhite), 0);
    EXPECT_EQ(countColor({51, 21, 60, 55}, kWhite), 0);  // the side is not filled
    EXPECT_EQ(countColor({0, 0, 640, 480}, kRed), 38 * 38);

    // Depth 0 with a top: no side; the top lies on the front face's top edge.
    cleardevice();
    bar3d(10, 20, 50, 60, 0, 1);
    EXPECT_EQ(countColor({50, 20, 51, 60}, kWhite), 1);  // only the top's end point (50, 20)
    EXPECT_EQ(countColor({10, 20, 51, 21}, kWhite), 41);
}

TEST_F(Shapes, DrawpolyClosesOnlyWhenAskedAndFillpolyAlways) {
    const int closed[] = {0, 0, 10, 0, 10, 10, 0, 0};
    drawpoly(4, closed);
    EXPECT_EQ(pagePixel(5, 5), kWhite);
    EXPECT_EQ(pagePixel(10, 5), kWhite);
    cleardevice();
    drawpoly(3, closed);
    EXPECT_EQ(pagePixel(5, 5), 0u);
    EXPECT_EQ(pagePixel(10, 5), kWhite);

    cleardevice();
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, RED);
    fillpoly(3, closed);
    EXPECT_EQ(pagePixel(5, 5), kWhite);  // the closing edge, in the pen
    EXPECT_EQ(pagePixel(8, 3), kRed);    // inside
    EXPECT_EQ(pagePixel(3, 8), 0u);      // outside

    // Fewer than two points draw nothing.
    cleardevice();
    drawpoly(1, closed);
    fillpoly(1, closed);
    drawpoly(0, nullptr);
    fillpoly(-3, nullptr);
    EXPECT_EQ(countColor({0, 0, 20, 20}, 0), 400);
}

TEST_F(Shapes, CrossingStarLeavesItsCentreHollow) {
    // A five-pointed star as one crossing path.
    const int star[] = {100, 10, 159, 190, 5, 79, 195, 79, 41, 190};
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, WHITE);
    fillpoly(5, star);
    EXPECT_EQ(pagePixel(100, 110), 0u);      // centre pentagon: even-odd leaves it out
    EXPECT_EQ(pagePixel(100, 40), kWhite);   // top point
    EXPECT_EQ(pagePixel(30, 85), kWhite);    // left point
    EXPECT_EQ(pagePixel(150, 170), kWhite);  // lower right point
}

TEST_F(Shapes, PixelsReadBackAsColorValues) {
    putpixel(5, 5, LIGHTRED);
    EXPECT_EQ(getpixel(5, 5), LIGHTRED);
    putpixel(6, 5, COLOR(1, 2, 3));
    EXPECT_EQ(getpixel(6, 5), COLOR(1, 2, 3));
    putpixel(7, 5, 0x00C0C0C0);  // a direct color equal to a palette entry reads as it
    EXPECT_EQ(getpixel(7, 5), LIGHTGRAY);
    EXPECT_EQ(getpixel(-1, -1), -1);
    EXPECT_EQ(getpixel(640, 0), -1);
    putpixel(-1, -1, WHITE);  // outside: nothing
    putpixel(100000, 5, WHITE);
}

TEST_F(Shapes, DisplayColorRestoresTheCornerPixel) {
    setviewport(30, 40, 100, 100, 1);
    putpixel(0, 0, LIGHTCYAN);
    EXPECT_EQ(getdisplaycolor(YELLOW), YELLOW);
    EXPECT_EQ(getdisplaycolor(COLOR(1, 2, 3)), COLOR(1, 2, 3));
    EXPECT_EQ(getpixel(0, 0), LIGHTCYAN);
    EXPECT_EQ(pagePixel(30, 40), 0x00FFFF80u);
}

TEST_F(Shapes, ClearingTheViewportAndTheDevice) {
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 640, 480);
    setbkcolor(BLUE);
    setviewport(10, 20, 110, 70, 1);
    moveto(7, 7);
    clearviewport();
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    EXPECT_EQ(countColor({0, 0, 640, 480}, kBlue), 100 * 50);
    EXPECT_EQ(countColor({10, 20, 110, 70}, kBlue), 100 * 50);

    cleardevice();
    EXPECT_EQ(getx(), -10);
    EXPECT_EQ(gety(), -20);
    EXPECT_EQ(countColor({0, 0, 640, 480}, kBlue), 640 * 480);
    // The viewport still clips afterwards.
    putpixel(-5, -5, WHITE);
    EXPECT_EQ(pagePixel(5, 15), kBlue);
}

TEST_F(Shapes, CleardeviceWithTheViewportBeyondTheCornerClearsTheWholePage) {
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 640, 480);
    setviewport(-30, -40, 100, 100, 0);
    cleardevice();
    EXPECT_EQ(countColor({0, 0, 640, 480}, 0), 640 * 480);
    EXPECT_EQ(getx(), 30);
    EXPECT_EQ(gety(), 40);
}

TEST_F(Shapes, CleardeviceClearsTheActivePageOnly) {
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 10, 10);
    setactivepage(1);
    cleardevice();
    EXPECT_EQ(pagePixel(5, 5, 0), kWhite);
}

}  // namespace
}  // namespace gravo::test
