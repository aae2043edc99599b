// Viewport, current position, size queries, graphdefaults and the window-bound
// mode and error queries.
#include <string>

#include "draw_window.h"
#include "platform/backend.h"

namespace gravo::test {
namespace {

using Viewport = DrawWindow;

TEST_F(Viewport, DefaultsAfterOpening) {
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    // Filled with ones so that every zero expected below must have been written by
    // getviewsettings. The right and bottom edges are exclusive: 640 and 480, where getmaxx and
    // getmaxy give the last pixel, 639 and 479.
    viewporttype vp{1, 1, 1, 1, 1};
    getviewsettings(&vp);
    EXPECT_EQ(vp.left, 0);
    EXPECT_EQ(vp.top, 0);
    EXPECT_EQ(vp.right, 640);
    EXPECT_EQ(vp.bottom, 480);
    EXPECT_EQ(vp.clip, 0);
    int xasp = 0;
    int yasp = 0;
    getaspectratio(&xasp, &yasp);
    EXPECT_EQ(xasp, 10000);
    EXPECT_EQ(yasp, 10000);
    EXPECT_EQ(getactivepage(), 0);
    EXPECT_EQ(getvisualpage(), 0);
}

TEST_F(Viewport, PixelsLandRelativeToTheCornerAndClip) {
    struct Case {
        int x, y;
        int pageX, pageY;
        bool shownWhenClipping;
    };
    // Each page position is the viewport position plus the corner (10, 20). With exclusive edges
    // at 110 and 70, (99, 49) lands on (109, 69), the last pixel kept, while (100, 50) lands on
    // (110, 70) and is clipped.
    const Case cases[] = {
        {0, 0, 10, 20, true},
        {99, 49, 109, 69, true},
        {100, 50, 110, 70, false},
        {-1, 0, 9, 20, false},
    };
    for (int clip : {1, 0}) {
        // The clipped pass runs first, and its dots must go: left on the page, they would satisfy
        // the unclipped pass even if putpixel drew nothing.
        cleardevice();
        setviewport(10, 20, 110, 70, clip);
        EXPECT_EQ(getx(), 0);
        EXPECT_EQ(gety(), 0);
        for (const auto& c : cases) {
            putpixel(c.x, c.y, WHITE);
            const bool shown = clip == 0 || c.shownWhenClipping;
            EXPECT_EQ(pagePixel(c.pageX, c.pageY), shown ? kWhite : 0u)
                << c.x << "," << c.y << " clip " << clip;
        }
        // Reads back page pixel (9, 20), the last case's target. Clipping makes a position outside
        // the viewport read as -1; without clipping the dot just drawn there is found.
        EXPECT_EQ(getpixel(-1, 0), clip ? -1 : WHITE);
    }
}

// Left and right are both 50, so the viewport has no width. The bar would otherwise reach from
// page position (0, 0) to (150, 150), well inside the area counted.
TEST_F(Viewport, EmptyClipHidesEverything) {
    setviewport(50, 50, 50, 90, 1);
    setfillstyle(SOLID_FILL, WHITE);
    bar(-50, -50, 100, 100);
    EXPECT_EQ(countColor({0, 0, 200, 200}, kWhite), 0);
}

// Page 1 starts at (0, 0) although page 0 has already moved, and moving on page 1 leaves page 0 at
// (5, 7). A position may go negative; it is not held to the page.
TEST_F(Viewport, EachPageKeepsItsOwnPosition) {
    moveto(5, 7);
    setactivepage(1);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    moverel(3, -2);
    EXPECT_EQ(getx(), 3);
    EXPECT_EQ(gety(), -2);
    setactivepage(0);
    EXPECT_EQ(getx(), 5);
    EXPECT_EQ(gety(), 7);
}

// Every setting is first moved away from its default, so a value that graphdefaults left alone
// would show up in the checks.
TEST_F(Viewport, GraphdefaultsResetsTheSettings) {
    const char pattern[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    setfillpattern(pattern, RED);
    setlinestyle(USERBIT_LINE, 0xF0F0, 3);
    setviewport(10, 10, 50, 50, 1);
    setcolor(RED);
    setbkcolor(BLUE);
    setaspectratio(4, 3);
    setrefreshinggravo(false);
    setwritemode(1);
    // 99 lies outside the BGI fill styles, which end at 12, so the grOk expected below depends on
    // the pending error being cleared.
    setfillstyle(99, RED);

    graphdefaults();

    fillsettingstype fs{};
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, SOLID_FILL);
    EXPECT_EQ(fs.color, WHITE);
    char back[8] = {};
    getfillpattern(back);
    // The user's pattern bytes survive although the fill style goes back to solid. The explicit
    // length compares all eight bytes, whatever their values.
    EXPECT_EQ(std::string(back, 8), std::string(pattern, 8));
    linesettingstype ls{};
    getlinesettings(&ls);
    EXPECT_EQ(ls.linestyle, SOLID_LINE);
    // Likewise the user line pattern is kept; only the style and thickness return to their
    // defaults.
    EXPECT_EQ(ls.upattern, 0xF0F0u);
    EXPECT_EQ(ls.thickness, 1);
    EXPECT_EQ(getcolor(), WHITE);
    EXPECT_EQ(getbkcolor(), BLACK);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_TRUE(getrefreshinggravo());
    int xasp = 0;
    int yasp = 0;
    getaspectratio(&xasp, &yasp);
    EXPECT_EQ(xasp, 10000);
    viewporttype vp{};
    getviewsettings(&vp);
    EXPECT_EQ(vp.right, 640);
    EXPECT_EQ(vp.clip, 0);
    const auto& w = record();
    EXPECT_EQ(w.text_settings.load().charsize, 1);
    EXPECT_EQ(w.text_settings.load().vert, TOP_TEXT);
    // The device context of each page is reset, not just the active page's.
    for (const auto& dc : w.page_dc) {
        EXPECT_TRUE(dc.pen().cosmetic());  // the stock white pen
        EXPECT_EQ(dc.pen().color(), kWhite);
        EXPECT_EQ(dc.textColor(), kWhite);
        EXPECT_EQ(dc.backgroundColor(), 0u);
        EXPECT_FALSE(dc.clip());
    }
    // The write mode is not reset.
    line(0, 0, 9, 0);
    // Write mode 1 is XOR, so the second white line cancels the first and leaves black. In copy
    // mode the pixel would stay white.
    line(0, 0, 9, 0);
    EXPECT_EQ(pagePixel(5, 0), 0u);
}

TEST_F(Viewport, SizesFollowTheSystemMetrics) {
    const auto m = platform::systemMetrics();
    EXPECT_EQ(getwindowwidth(), 640 + 2 * m.dialogFrameX);
    EXPECT_EQ(getwindowheight(), 480 + m.captionHeight + 2 * m.dialogFrameY);
    EXPECT_EQ(getmaxwidth(), m.screenWidth - 2 * m.dialogFrameX);
    EXPECT_EQ(getmaxheight(), m.screenHeight - m.captionHeight - 2 * m.dialogFrameY);
}

// A plain TEST without the window fixture: the largest client size has to be available before a
// window is opened.
TEST(ViewportWithoutWindow, LargestClientSize) {
    setheadlessgravo(true);
    const auto m = platform::systemMetrics();
    EXPECT_EQ(getmaxwidth(), m.screenWidth - 2 * m.dialogFrameX);
    EXPECT_EQ(getmaxheight(), m.screenHeight - m.captionHeight - 2 * m.dialogFrameY);
}

class DoubleBuffered : public DrawWindow {
protected:
    WindowOptions options() const override {
        WindowOptions o = DrawWindow::options();
        o.doubleBuffered = true;
        return o;
    }
};

TEST_F(DoubleBuffered, DefaultsDrawOnPageOne) {
    // Both pages are moved off their defaults first. With double buffering, graphdefaults must
    // choose different pages, so drawing goes to page 1 while page 0 is shown.
    setactivepage(3);
    setvisualpage(2);
    graphdefaults();
    EXPECT_EQ(getactivepage(), 1);
    EXPECT_EQ(getvisualpage(), 0);
}

using WindowQueries = DrawWindow;

TEST_F(WindowQueries, ModeRanges) {
    struct Case {
        int driver, lo, hi;
        bool invalid;
    };
    // The range for -1 is the same as for VGA. DETECT is rejected here, as are the numbers just
    // outside the accepted ones, -2 and 11, and the largest int.
    const Case cases[] = {
        {-1, 0, 2, false},      {CGA, 0, 4, false},      {MCGA, 0, 5, false},
        {EGA, 0, 1, false},     {EGA64, 0, 1, false},    {EGAMONO, 3, 3, false},
        {IBM8514, 0, 1, false}, {HERCMONO, 0, 0, false}, {ATT400, 0, 5, false},
        {VGA, 0, 2, false},     {PC3270, 0, 0, false},   {DETECT, -1, -1, true},
        {11, -1, -1, true},     {-2, -1, -1, true},      {2147483647, -1, -1, true},
    };
    for (const auto& c : cases) {
        // 99 appears in no expected range, so both outputs must be written, even for an invalid
        // driver, which yields -1 and -1.
        int lo = 99;
        int hi = 99;
        getmoderange(c.driver, &lo, &hi);
        EXPECT_EQ(lo, c.lo) << c.driver;
        EXPECT_EQ(hi, c.hi) << c.driver;
        EXPECT_EQ(graphresult(), c.invalid ? grInvalidDriver : grOk) << c.driver;
    }
}

TEST_F(WindowQueries, ModeNameIsTheWindowSizeInOneBuffer) {
    char* first = getmodename(0);
    EXPECT_STREQ(first, "640*480 VGAHI");
    // Compares addresses, not text: a caller that wants to keep a name must copy it before asking
    // again.
    EXPECT_EQ(getmodename(5), first);
}

TEST_F(WindowQueries, SetgraphmodeResetsAndClearsTheActivePage) {
    setviewport(20, 20, 60, 60, 1);
    setcolor(RED);
    setlinestyle(DASHED_LINE, 0, 3);
    setfillstyle(SLASH_FILL, RED);
    // Puts red on the page from (20, 20) on, so the count of 640 * 480 black pixels below depends
    // on setgraphmode clearing it.
    bar(0, 0, 30, 30);
    setfillstyle(77, RED);

    setgraphmode(VGAHI);

    viewporttype vp{};
    getviewsettings(&vp);
    EXPECT_EQ(vp.left, 0);
    EXPECT_EQ(vp.right, 640);
    EXPECT_EQ(vp.clip, 0);
    EXPECT_EQ(getcolor(), WHITE);
    fillsettingstype fs{};
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, SOLID_FILL);
    EXPECT_EQ(fs.color, WHITE);
    EXPECT_EQ(countColor({0, 0, 640, 480}, 0), 640 * 480);
    EXPECT_EQ(graphresult(), grOk);
}

class QueriesOnOtherSize : public DrawWindow {
protected:
    // Replaces the base SetUp instead of extending it, because the window must have another size.
    // A negative result from initwindow means that it failed.
    void SetUp() override {
        setheadlessgravo(true);
        ASSERT_GE(initwindow(800, 600, "800 x 600"), 0);
    }
};

TEST_F(QueriesOnOtherSize, ModeName) {
    // The name follows the window's real size, not the mode number passed in.
    EXPECT_STREQ(getmodename(0), "800*600 VGAHI");
    EXPECT_EQ(getmodename(5), getmodename(0));
}

}  // namespace
}  // namespace gravo::test
