// Palette calls: entries read and changed by number, what a change does to pixels
// already drawn (nothing) and to later drawing (the new color, also through colors
// chosen before), bad entry numbers, and the color parts of a value.
#include <gtest/gtest.h>

#include "draw/color_conversion.h"
#include "draw/draw_window.h"
#include "graphics.h"

namespace gravo::test {
namespace {

class Palette : public DrawWindow {};

// An untouched entry reads back as its own number, not as the color it stands for, so entry 4
// gives 4. Both the current and the default palette follow this.
TEST_F(Palette, DefaultsReadAsTheSixteenNumbers) {
    palettetype p{};
    getpalette(&p);
    EXPECT_EQ(p.size, 16);
    EXPECT_EQ(getpalettesize(), 16);
    const palettetype* d = getdefaultpalette();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->size, 16);
    for (int i = 0; i <= MAXCOLORS; ++i) {
        EXPECT_EQ(p.colors[i], i);
        EXPECT_EQ(d->colors[i], i);
    }
}

// The color values checked here hold blue in bits 16 to 23, green in 8 to 15 and red in 0 to 7.
// COLOR(9, 8, 7) therefore reads as 0x00070809, and BLUE's default, blue 128 alone, as 0x00800000.
TEST_F(Palette, EntriesTakeNumbersAndComposedColors) {
    setpalette(RED, BLUE);  // the default color of BLUE
    setrgbpalette(GREEN, 1, 2, 3);
    setpalette(CYAN, COLOR(9, 8, 7));
    // 256 + 255 is 511, and 511 & 0xFF is 255. The triple is then that of the default WHITE, which
    // is why the entry reads back as the number WHITE further down.
    setrgbpalette(BROWN, 256 + 255, 255, 255);  // low 8 bits: the default white
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(converttorgb(RED), 0x00800000);
    EXPECT_EQ(converttorgb(GREEN), 0x00030201);
    EXPECT_EQ(converttorgb(CYAN), 0x00070809);
    palettetype p{};
    getpalette(&p);
    EXPECT_EQ(p.colors[RED], BLUE);
    // The low 24 bits are the triple 1, 2, 3 and the top byte 0x03 is the mark. The number is
    // written out because COLOR(1, 2, 3) would now yield GREEN and not the marked value.
    EXPECT_EQ(p.colors[GREEN], 0x03030201);  // marked: COLOR(1, 2, 3) is GREEN now
    EXPECT_EQ(p.colors[BROWN], WHITE);
    EXPECT_EQ(p.colors[WHITE], WHITE);
    EXPECT_EQ(RED_VALUE(GREEN), 1);
    EXPECT_EQ(GREEN_VALUE(GREEN), 2);
    EXPECT_EQ(BLUE_VALUE(GREEN), 3);

    // What getpalette gives, setallpalette takes back unchanged.
    setallpalette(getdefaultpalette());
    // The defaults set just before make this a real round trip: without them a setallpalette that
    // did nothing would also pass.
    setallpalette(&p);
    palettetype again{};
    getpalette(&again);
    for (int i = 0; i <= MAXCOLORS; ++i) EXPECT_EQ(again.colors[i], p.colors[i]) << i;
}

// With size 3 only entries 0, 1 and 2 are read. The rest of the record is filled with BLACK, so
// that reading too far would turn YELLOW black instead of leaving 10, 20, 30, which is 0x001E140A.
TEST_F(Palette, SetAllLeavesMinusOneEntriesAndStopsAtItsSize) {
    setrgbpalette(YELLOW, 10, 20, 30);
    palettetype p{};
    p.size = 3;
    p.colors[0] = WHITE;
    // Minus one means keep the entry, so BLUE still converts to its default 0x00800000 below.
    p.colors[1] = -1;
    p.colors[2] = COLOR(4, 5, 6);
    for (int i = 3; i <= MAXCOLORS; ++i) p.colors[i] = BLACK;
    setallpalette(&p);
    EXPECT_EQ(converttorgb(BLACK), 0x00FFFFFF);
    EXPECT_EQ(converttorgb(BLUE), 0x00800000);
    EXPECT_EQ(converttorgb(GREEN), 0x00060504);
    EXPECT_EQ(converttorgb(YELLOW), 0x001E140A);  // beyond size: unchanged
    EXPECT_EQ(graphresult(), grOk);
}

// The lambdas capture nothing and so convert to plain function pointers. They share one signature
// because the last case needs the record with size 17, one more than the palette has.
TEST_F(Palette, BadEntryNumbersAndRecordsChangeNothing) {
    palettetype tooBig{};
    tooBig.size = 17;
    struct Call {
        const char* what;
        void (*call)(palettetype*);
    };
    const Call calls[] = {
        {"setpalette(-1)", [](palettetype*) { setpalette(-1, WHITE); }},
        {"setpalette(16)", [](palettetype*) { setpalette(16, WHITE); }},
        {"setrgbpalette(16)", [](palettetype*) { setrgbpalette(16, 1, 2, 3); }},
        {"setrgbpalette(-5)", [](palettetype*) { setrgbpalette(-5, 1, 2, 3); }},
        {"setallpalette(null)", [](palettetype*) { setallpalette(nullptr); }},
        {"setallpalette(size 17)", [](palettetype* p) { setallpalette(p); }},
    };
    for (const auto& c : calls) {
        c.call(&tooBig);
        EXPECT_EQ(graphresult(), grError) << c.what;
        palettetype p{};
        getpalette(&p);
        // The palette is not reset between cases, so after each refused call all sixteen entries
        // must still be the defaults.
        for (int i = 0; i <= MAXCOLORS; ++i) EXPECT_EQ(p.colors[i], i) << c.what;
    }
}

// The drawing color and the fill are chosen while RED is still its default, and the entry changes
// afterwards. Line and bar must pick up the new triple when they draw, while the pixel already on
// the page keeps 0x00000080.
TEST_F(Palette, ChangesReachLaterDrawingOnlyAlsoThroughChosenColors) {
    setcolor(RED);
    setfillstyle(SOLID_FILL, RED);
    putpixel(5, 5, RED);
    setrgbpalette(RED, 1, 2, 3);
    EXPECT_EQ(pagePixel(5, 5), 0x00000080u);  // drawn before: stays
    line(10, 10, 20, 10);                     // chosen before, drawn after
    bar(30, 30, 40, 40);
    putpixel(6, 6, RED);
    EXPECT_EQ(pagePixel(15, 10), 0x00030201u);
    EXPECT_EQ(pagePixel(35, 35), 0x00030201u);
    EXPECT_EQ(pagePixel(6, 6), 0x00030201u);
    // getpixel names a pixel by the entries as they are now.
    EXPECT_EQ(getpixel(6, 6), RED);
    // After the change no entry holds 128, 0, 0 any more, so the old red pixel has no number and
    // is reported as a composed color.
    EXPECT_EQ(getpixel(5, 5), COLOR(128, 0, 0));
    EXPECT_EQ(getcolor(), RED);
}

// The fixture's window has number 0, so the next one is 1. The third is closed at once, which
// leaves a window number without an open window when the palette changes.
TEST_F(Palette, OtherOpenWindowsFollowAndTheCurrentWindowStays) {
    setcolor(RED);
    const int second = initwindow(100, 80, "second", 0, 0, false, false);
    ASSERT_EQ(second, 1);
    const int third = initwindow(100, 80, "third", 0, 0, false, false);
    closegraph(third);
    setcurrentwindow(second);
    setrgbpalette(RED, 7, 8, 9);
    EXPECT_EQ(getcurrentwindow(), second);
    // RED was chosen in window 0 before the change was made from the second window. The line must
    // still come out as 7, 8, 9, which reads 0x00090807.
    setcurrentwindow(0);
    line(0, 3, 20, 3);
    EXPECT_EQ(pagePixel(10, 3), 0x00090807u);
}

// The defaults are brought back here by graphdefaults on the window that is already open.
TEST_F(Palette, AnOpenedWindowPutsTheDefaultsBack) {
    setrgbpalette(WHITE, 1, 1, 1);
    EXPECT_EQ(converttorgb(WHITE), 0x00010101);
    graphdefaults();
    EXPECT_EQ(converttorgb(WHITE), 0x00FFFFFF);
}

TEST(ColorParts, PaletteNumbersAndComposedColorsAreTold) {
    // There is no fixture and no window here, so the table that the color queries read is set by
    // hand. This also keeps the result independent of palette changes made by tests that ran
    // earlier in the process.
    GRAVO__Colors = draw::kPaletteColors;
    for (int v : {0, 7, 15}) {
        EXPECT_TRUE(IS_PALETTE_COLOR(v));
        EXPECT_FALSE(IS_RGB_COLOR(v));
    }
    // COLOR(5, 0, 0) is the close case: its low 24 bits are just 5, the same as palette number 5,
    // so only the mark in the top byte tells the two apart.
    for (int v : {16, -1, COLOR(5, 0, 0), COLOR(1, 2, 3), 0x7FFFFFFF}) {
        EXPECT_FALSE(IS_PALETTE_COLOR(v));
        EXPECT_TRUE(IS_RGB_COLOR(v));
    }
    EXPECT_TRUE(IS_PALETTE_COLOR(COLOR(255, 255, 0)));  // YELLOW's triple is YELLOW
    const int c = COLOR(12, 34, 56);
    EXPECT_EQ(RED_VALUE(c), 12);
    EXPECT_EQ(GREEN_VALUE(c), 34);
    EXPECT_EQ(BLUE_VALUE(c), 56);
    // For a palette number the parts come from its entry, not from the bits of the number itself.
    EXPECT_EQ(RED_VALUE(LIGHTBLUE), 128);
    EXPECT_EQ(BLUE_VALUE(LIGHTBLUE), 255);
}

}  // namespace
}  // namespace gravo::test
