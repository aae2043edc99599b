// Arcs, circles, ellipses and sectors: which parts of the ellipse they draw, what
// getarccoords reports, and the fill color pairing.
#include <utility>
#include <vector>

#include "draw_window.h"

namespace gravo::test {
namespace {

class Arcs : public DrawWindow {
protected:
    // White pixels of the circle of radius 50 around (100, 100), in the quarter that
    // lies up and right (0), up and left (1), down and left (2) or down and right (3),
    // leaving out a band of 3 pixels along the axes.
    int inQuarter(int quarter) const {
        const int x0 = quarter == 0 || quarter == 3 ? 103 : 45;
        const int y0 = quarter <= 1 ? 45 : 103;
        return countColor({x0, y0, x0 + 53, y0 + 53}, kWhite);
    }
};

TEST_F(Arcs, ArcRecordsItsEndsAndDrawsCounterClockwise) {
    struct Case {
        int start, end;
        arccoordstype coords;
        bool quarters[4];
    };
    const Case cases[] = {
        {0, 180, {100, 100, 150, 100, 50, 100}, {true, true, false, false}},
        {30, 90, {100, 100, 143, 76, 100, 50}, {true, false, false, false}},
        {0, 360, {100, 100, 150, 100, 150, 100}, {true, true, true, true}},
        {45, 45, {100, 100, 135, 65, 135, 65}, {true, true, true, true}},
        {90, 0, {100, 100, 100, 50, 150, 100}, {false, true, true, true}},
    };
    for (const auto& c : cases) {
        cleardevice();
        arc(100, 100, c.start, c.end, 50);
        arccoordstype got{};
        getarccoords(&got);
        EXPECT_EQ(got.x, c.coords.x);
        EXPECT_EQ(got.y, c.coords.y);
        EXPECT_EQ(got.xstart, c.coords.xstart) << c.start;
        EXPECT_EQ(got.ystart, c.coords.ystart) << c.start;
        EXPECT_EQ(got.xend, c.coords.xend) << c.end;
        EXPECT_EQ(got.yend, c.coords.yend) << c.end;
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(inQuarter(q) > 0, c.quarters[q]) << c.start << " " << c.end << " q" << q;
        }
    }
}

TEST_F(Arcs, OnlyArcWritesTheArcCoordinates) {
    arccoordstype before{};
    getarccoords(&before);
    EXPECT_EQ(before.x, 0);  // nothing drawn yet
    arc(100, 100, 0, 90, 50);
    ellipse(200, 100, 0, 90, 80, 40);
    circle(300, 300, 20);
    sector(300, 300, 0, 90, 20, 30);
    pieslice(300, 300, 0, 90, 20);
    fillellipse(300, 300, 20, 10);
    arccoordstype got{};
    getarccoords(&got);
    EXPECT_EQ(got.xstart, 150);
    EXPECT_EQ(got.ystart, 100);
    EXPECT_EQ(got.xend, 100);
    EXPECT_EQ(got.yend, 50);
}

TEST_F(Arcs, EllipseArcEndsAtItsAngles) {
    ellipse(200, 100, 0, 90, 80, 40);
    EXPECT_GT(countColor({198, 59, 203, 62}, kWhite), 0);    // the top end
    EXPECT_GT(countColor({277, 96, 281, 101}, kWhite), 0);   // the right end
    EXPECT_EQ(countColor({100, 55, 198, 145}, kWhite), 0);   // the left half is not drawn
    EXPECT_EQ(countColor({100, 103, 300, 145}, kWhite), 0);  // nor the lower half
}

TEST_F(Arcs, PiesliceFillsAndOutlinesItsQuarter) {
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, RED);
    pieslice(100, 100, 0, 90, 50);
    EXPECT_EQ(pagePixel(120, 80), kRed);     // inside the upper right quarter
    EXPECT_EQ(pagePixel(100, 75), kWhite);   // the vertical radius
    EXPECT_EQ(pagePixel(125, 100), kWhite);  // the horizontal radius
    EXPECT_EQ(countColor({40, 40, 99, 160}, kRed), 0);
    EXPECT_EQ(countColor({40, 102, 160, 160}, kRed), 0);
    EXPECT_EQ(countColor({40, 40, 160, 160}, kWhite) > 0, true);
}

TEST_F(Arcs, FilledShapesUseTheFillColorAndRestoreTheDrawColor) {
    setcolor(GREEN);
    setbkcolor(BLUE);
    setfillstyle(INTERLEAVE_FILL, RED);  // a pattern: its ink is the text color
    fillellipse(100, 100, 40, 30);
    EXPECT_EQ(record().page_dc[0].textColor(), kGreen);
    sector(300, 100, 0, 270, 40, 30);
    EXPECT_EQ(record().page_dc[0].textColor(), kGreen);
    pieslice(100, 300, 0, 270, 40);
    EXPECT_EQ(record().page_dc[0].textColor(), kGreen);
    // Up and left of each centre, away from outlines and radii.
    for (auto [cx, cy] : std::vector<std::pair<int, int>>{{100, 100}, {300, 100}, {100, 300}}) {
        EXPECT_GT(countColor({cx - 15, cy - 15, cx - 3, cy - 3}, kRed), 0) << cx << "," << cy;
        EXPECT_GT(countColor({cx - 15, cy - 15, cx - 3, cy - 3}, kBlue), 0) << cx << "," << cy;
        EXPECT_EQ(countColor({cx - 15, cy - 15, cx - 3, cy - 3}, kGreen), 0) << cx << "," << cy;
    }
    EXPECT_GT(countColor({0, 0, 640, 480}, kGreen), 0);  // outlines in the drawing color
}

TEST_F(Arcs, AspectRatioDoesNotShapeCircles) {
    circle(100, 100, 30);
    const auto round = pageCopy();
    cleardevice();
    setaspectratio(4, 3);
    circle(100, 100, 30);
    EXPECT_EQ(pageCopy(), round);
    EXPECT_GT(countColor({128, 99, 131, 102}, kWhite), 0);
    EXPECT_GT(countColor({99, 69, 102, 72}, kWhite), 0);
}

}  // namespace
}  // namespace gravo::test
