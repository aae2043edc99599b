// Drawing and background colors, write modes, line styles and fill brushes as
// the pages show them.
#include <array>

#include "draw/color_conversion.h"
#include "draw_window.h"

namespace gravo::test {
namespace {

using PenBrush = DrawWindow;

// A color passed as a plain number is taken as the device color itself: 200 is 0xC8, which lands
// in the lowest byte, the red one. A palette constant such as LIGHTBLUE is converted on the way to
// the page, while getcolor still returns the constant.
TEST_F(PenBrush, DrawColorIsStoredAsGivenAndDrawnConverted) {
    setcolor(200);
    EXPECT_EQ(getcolor(), 200);
    for (const auto& dc : record().page_dc) EXPECT_EQ(dc.textColor(), 200u);
    line(5, 5, 9, 5);
    EXPECT_EQ(pagePixel(7, 5), 0x000000C8u);  // red 200

    setcolor(LIGHTBLUE);
    EXPECT_EQ(getcolor(), LIGHTBLUE);
    line(5, 6, 9, 6);
    EXPECT_EQ(pagePixel(7, 6), 0x00FF8080u);
}

// The line is drawn first so that the page holds both ink and background pixels. Comparing whole
// copies then shows that neither kind is recolored when the settings change.
TEST_F(PenBrush, ColorChangesLeaveThePictureAlone) {
    line(0, 0, 100, 100);
    const auto before = pageCopy();
    setcolor(RED);
    setbkcolor(BLUE);
    EXPECT_EQ(getbkcolor(), BLUE);
    for (const auto& dc : record().page_dc) EXPECT_EQ(dc.backgroundColor(), kBlue);
    EXPECT_EQ(pageCopy(), before);
}

TEST_F(PenBrush, BadFillStylesRecordAnErrorOnceAndChangeNothing) {
    setfillstyle(HATCH_FILL, GREEN);
    // The styles 13, -1 and 99 leave grError behind. USER_FILL is turned down just as firmly but
    // without an error, since a pattern has to come through setfillpattern.
    for (int style : {13, -1, 99, int{USER_FILL}}) {
        setfillstyle(style, RED);
        fillsettingstype fs{};
        getfillsettings(&fs);
        EXPECT_EQ(fs.pattern, HATCH_FILL) << style;
        EXPECT_EQ(fs.color, GREEN) << style;
        EXPECT_EQ(graphresult(), style == USER_FILL ? grOk : grError) << style;
        // Reading graphresult clears it, so the second read in a row must give grOk.
        EXPECT_EQ(graphresult(), grOk) << style;
    }
    // The brush is still the green hatch.
    bar(0, 0, 16, 16);
    EXPECT_GT(countColor({0, 0, 16, 16}, kGreen), 0);
    EXPECT_EQ(countColor({0, 0, 16, 16}, kRed), 0);
}

TEST_F(PenBrush, FillStyleChangesTheActivePageOnlyAndPatternAllFour) {
    setfillstyle(SOLID_FILL, RED);
    setactivepage(1);
    bar(0, 0, 10, 10);
    EXPECT_EQ(pagePixel(5, 5, 1), kWhite);  // page 1 kept the brush initwindow left

    // In a char, -1 is 0xFF, so all 64 bits are set and the pattern fills solid. One probed pixel
    // per page is therefore enough.
    const char pattern[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    setfillpattern(pattern, YELLOW);
    for (int page = 0; page < 4; ++page) {
        setactivepage(page);
        bar(20, 0, 30, 10);
        EXPECT_EQ(pagePixel(25, 5, page), kYellow) << page;
    }
}

TEST_F(PenBrush, EmptyFillPaintsTheBackgroundColorOfItsTime) {
    setbkcolor(BLUE);
    setfillstyle(EMPTY_FILL, RED);
    // The empty brush took blue when setfillstyle ran, so this later change to green must not
    // reach it. The settings still report RED, although that color is never painted here.
    setbkcolor(GREEN);
    bar(0, 0, 10, 10);
    EXPECT_EQ(countColor({0, 0, 10, 10}, kBlue), 100);
    fillsettingstype fs{};
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, EMPTY_FILL);
    EXPECT_EQ(fs.color, RED);
}

TEST_F(PenBrush, HatchGapsFollowTheBackgroundAtDrawingTime) {
    setfillstyle(LINE_FILL, YELLOW);
    // The order is the reverse of what EmptyFill relies on: the background changes after the hatch
    // is chosen, and its gaps must still come out blue. The two counts add up to 32 * 32, which
    // leaves no room for a third color.
    setbkcolor(BLUE);
    bar(0, 0, 32, 32);
    const int yellow = countColor({0, 0, 32, 32}, kYellow);
    EXPECT_GT(yellow, 0);
    EXPECT_EQ(yellow + countColor({0, 0, 32, 32}, kBlue), 32 * 32);
    // Horizontal lines: every row is of one color.
    for (int y = 0; y < 32; ++y) {
        EXPECT_TRUE(countColor({0, y, 32, y + 1}, kYellow) % 32 == 0) << y;
    }
}

TEST_F(PenBrush, UserPatternPaintsItsSetBitsInTheFillColor) {
    const char pattern[8] = {-1, 0, 0, 0, 0, 0, 0, 0};
    setfillpattern(pattern, YELLOW);
    bar(0, 0, 24, 24);
    for (int y = 0; y < 24; ++y) {
        EXPECT_EQ(countColor({0, y, 24, y + 1}, kYellow), y % 8 == 0 ? 24 : 0) << y;
    }
    // Rows 0, 8 and 16 are yellow, so 21 of the 24 rows stay black.
    EXPECT_EQ(countColor({0, 0, 24, 24}, 0), 24 * 21);
    fillsettingstype fs{};
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, USER_FILL);
    EXPECT_EQ(fs.color, YELLOW);
    // Filled with ones so that a call that wrote nothing would show. The strings are built with a
    // length because the pattern contains zero bytes.
    char back[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    getfillpattern(back);
    EXPECT_EQ(std::string(back, 8), std::string(pattern, 8));
}

// Each built-in pattern, in the fill color on the background, aligned to page
// pixel (0, 0); the drawing color is back in the text color afterwards.
TEST_F(PenBrush, BuiltInPatternsInTheFillColor) {
    struct Case {
        int style;
        std::array<std::uint8_t, 8> rows;
    };
    const Case cases[] = {
        {SLASH_FILL, {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}},
        {BKSLASH_FILL, {0x07, 0x83, 0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E}},
        {INTERLEAVE_FILL, {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}},
        {WIDE_DOT_FILL, {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}},
        {CLOSE_DOT_FILL, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
    };
    setcolor(GREEN);
    setbkcolor(BLUE);
    for (const auto& c : cases) {
        setfillstyle(c.style, RED);
        // The corner (3, 5) is deliberately not a multiple of 8, so a pattern aligned to the bar
        // instead of the page would fail.
        bar(3, 5, 27, 21);
        for (int y = 5; y < 21; ++y) {
            for (int x = 3; x < 27; ++x) {
                // The top bit is the leftmost pixel. For SLASH_FILL at (3, 5), row 5 is 0x1C;
                // shifted right by 7 - 3 = 4 it gives 1, so the pixel is red.
                const bool set = (c.rows[static_cast<std::size_t>(y % 8)] >> (7 - x % 8) & 1) != 0;
                ASSERT_EQ(pagePixel(x, y), set ? kRed : kBlue)
                    << "style " << c.style << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(record().page_dc[0].textColor(), kGreen);
    }
}

TEST_F(PenBrush, LineStyleGoesToAllFourPens) {
    setlinestyle(DOTTED_LINE, 0x1234, 3);
    linesettingstype ls{};
    getlinesettings(&ls);
    EXPECT_EQ(ls.linestyle, DOTTED_LINE);
    EXPECT_EQ(ls.upattern, 0x1234u);
    EXPECT_EQ(ls.thickness, 3);
    for (const auto& dc : record().page_dc) {
        EXPECT_EQ(dc.pen().width(), 3);
        // The pen holds a dash of 3 and a gap of 4, whereas the thin dotted line in
        // DashStylesOnTheLine shows 4 pixels on and 3 off. The two expectations differ and must
        // not be unified.
        EXPECT_EQ(std::vector<std::uint32_t>(dc.pen().dashes().begin(), dc.pen().dashes().end()),
                  (std::vector<std::uint32_t>{3, 4}));
        EXPECT_EQ(dc.pen().color(), kWhite);
    }
}

// One-pixel horizontal lines, one row per style: what each dash style draws.
TEST_F(PenBrush, DashStylesOnTheLine) {
    struct Case {
        int style;
        unsigned pattern;
        std::string drawn;
    };
    // User patterns are read from the lowest bit up and begin at the first set bit: 0x1010 has
    // bits 4 and 12 set, yet its pixels appear at 0 and 8.
    const Case cases[] = {
        {SOLID_LINE, 0, "################################"},
        {DOTTED_LINE, 0, "####...####...####...####...####"},
        {DASHED_LINE, 0, "########...########...########.."},
        {CENTER_LINE, 0, "####...########...####...#######"},
        {USERBIT_LINE, 0x000F, "####............####............"},
        {USERBIT_LINE, 0x3333, "##..##..##..##..##..##..##..##.."},
        {USERBIT_LINE, 0x1010, "#.......#.......#.......#......."},
        {7, 0x000F, "################################"},  // unknown styles draw solid
        {-1, 0x000F, "################################"},
    };
    int y = 10;
    for (const auto& c : cases) {
        setlinestyle(c.style, c.pattern, NORM_WIDTH);
        line(0, y, 31, y);
        EXPECT_EQ(pagePicture({0, y, 32, y + 1}, inkOnBlack(kWhite))[0], c.drawn)
            << c.style << " " << c.pattern;
        y += 2;
    }
}

TEST_F(PenBrush, XorWriteModeAffectsPenAndBrushDrawingOnly) {
    setcolor(YELLOW);
    setwritemode(1);
    const auto blank = pageCopy();
    line(10, 10, 200, 120);
    EXPECT_NE(pageCopy(), blank);
    line(10, 10, 200, 120);
    EXPECT_EQ(pageCopy(), blank);

    // Direct writes paint as in copy mode, twice in a row.
    for (int i = 0; i < 2; ++i) {
        putpixel(3, 3, RED);
        EXPECT_EQ(pagePixel(3, 3), kRed);
        setfillstyle(SOLID_FILL, GREEN);
        // On black, the first exclusive-or would look just like a copy. The second round tells
        // them apart, because green on green would turn black.
        bar(20, 20, 30, 30);
        EXPECT_EQ(countColor({20, 20, 30, 30}, kGreen), 100);
    }
    setbkcolor(BLUE);
    clearviewport();
    EXPECT_EQ(pagePixel(100, 100), kBlue);
    // The page is already blue here, so a clear that combined colors would leave black.
    cleardevice();
    EXPECT_EQ(pagePixel(100, 100), kBlue);

    setwritemode(2);  // ignored: still XOR
    line(0, 0, 5, 0);
    EXPECT_EQ(pagePixel(2, 0), kYellow ^ kBlue);
    setwritemode(0);
    line(0, 0, 5, 0);
    EXPECT_EQ(pagePixel(2, 0), kYellow);
}

}  // namespace
}  // namespace gravo::test
