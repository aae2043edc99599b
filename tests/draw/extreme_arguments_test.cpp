// Any int arguments draw what lies on the page and nothing else, without
// overflowing anywhere (the sanitizer builds abort on signed overflow).
#include <climits>
#include <vector>

#include "draw_window.h"
#include "window/window_table.h"

namespace gravo::test {
namespace {

using ExtremeArguments = DrawWindow;

TEST_F(ExtremeArguments, EveryOperationSurvivesTheEndsOfTheIntRange) {
    const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 5, INT_MAX - 1, INT_MAX};
    std::vector<unsigned char> block(static_cast<std::size_t>(imagesize(0, 0, 3, 3)));
    for (int a : values) {
        for (int b : values) {
            line(a, b, b, a);
            moveto(a, b);
            lineto(b, a);
            linerel(a, b);
            moverel(a, b);
            rectangle(a, b, b, a);
            bar(a, b, b, a);
            bar3d(a, b, b, a, a, 1);
            putpixel(a, b, WHITE);
            getpixel(a, b);
            arc(a, b, a, b, a);
            ellipse(a, b, 0, 360, b, a);
            circle(a, b, a);
            fillellipse(a, b, a, b);
            sector(a, b, a, b, a, b);
            pieslice(b, a, a, b, b);
            floodfill(a, b, WHITE);
            getimage(a, b, a, b, block.data());
            putimage(a, b, block.data(), XOR_PUT);
            imagesize(a, b, b, a);
            const int polygon[] = {a, b, b, a, a, a, b, b};
            fillpoly(4, polygon);
            drawpoly(4, polygon);
            setviewport(a, b, b, a, 1);
            clearviewport();
            cleardevice();
            setviewport(a, b, b, a, 0);
            clearviewport();
            cleardevice();
            setviewport(0, 0, kWidth, kHeight, 0);
        }
    }
    setlinestyle(SOLID_LINE, 0, INT_MAX);
    line(0, 0, 100, 100);
    setlinestyle(SOLID_LINE, 0, INT_MIN);
    line(0, 0, 100, 100);
}

// Null result and argument pointers do nothing; the calls that record errors
// leave grError.
TEST_F(ExtremeArguments, NullPointersDoNothing) {
    getlinesettings(nullptr);
    getfillsettings(nullptr);
    getviewsettings(nullptr);
    getarccoords(nullptr);
    getaspectratio(nullptr, nullptr);
    getfillpattern(nullptr);
    detectgraph(nullptr, nullptr);
    EXPECT_EQ(graphresult(), grOk);
    const int count = GRAVO__WindowTable.count();
    initgraph(nullptr, nullptr, "");
    int driver = DETECT;
    initgraph(&driver, nullptr, "");
    EXPECT_EQ(GRAVO__WindowTable.count(), count) << "no window opened";
    setfillpattern(nullptr, RED);
    EXPECT_EQ(graphresult(), grError);
    fillsettingstype fill{};
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, SOLID_FILL) << "the fill is unchanged";
    getmoderange(VGA, nullptr, nullptr);
    EXPECT_EQ(graphresult(), grError);
    int lo = 7;
    getmoderange(VGA, &lo, nullptr);
    EXPECT_EQ(lo, 7);
    EXPECT_EQ(graphresult(), grError);
}

// A count whose points cannot be in memory behind the caller's array is refused
// before anything is copied: nothing drawn, grNoScanMem.
TEST_F(ExtremeArguments, PointCountsThatCannotBeInMemoryAreRefused) {
    const int polygon[] = {10, 10, 100, 10, 50, 80};
    const auto before = pageCopy();
    for (int n : {INT_MAX, INT_MAX / 2, 1 << 28}) {
        fillpoly(n, polygon);
        EXPECT_EQ(graphresult(), grNoScanMem) << n;
        drawpoly(n, polygon);
        EXPECT_EQ(graphresult(), grNoScanMem) << n;
    }
    EXPECT_EQ(pageCopy(), before);
    // A long list that is there is drawn.
    std::vector<int> many;
    for (int i = 0; i < 1000; ++i) {
        many.push_back(100 + i % 2 * 50);
        many.push_back(100 + i / 10);
    }
    drawpoly(1000, many.data());
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_NE(pageCopy(), before);
}

}  // namespace
}  // namespace gravo::test
