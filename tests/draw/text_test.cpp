// Text output: the 8 x 8 font and the stroked fonts on the page, justification and
// direction, clipping, the measures against the pixels drawn, the current
// position, color and write mode, the repaint, and the refused settings.
#include <array>
#include <chrono>
#include <climits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "draw/fonts/font_data.h"
#include "draw_window.h"
#include "platform/headless/inspect.h"
#include "support/golden.h"

namespace gravo::test {
namespace {

using Rows = TextPicture;

// Both helpers work on a copy of the page, not on the window, so they need no wait for a repaint.
class Text : public DrawWindow {
protected:
    // Page pixels [left, right) x [top, bottom), for golden pictures.
    Picture pageRegion(int left, int top, int right, int bottom) const {
        return pageCopy().part({left, top, right, bottom});
    }

    // The smallest box holding every pixel of the page that is not black.
    std::optional<gdi::Rect> inkBox() const {
        const Picture page = pageCopy();
        std::optional<gdi::Rect> box;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (page.at(x, y) == 0) continue;
                // The first ink pixel seeds the box, and later ones widen it. Right and bottom are
                // exclusive: ink from (10, 20) to (27, 40) gives {10, 20, 28, 41}.
                if (!box) box = gdi::Rect{x, y, x + 1, y + 1};
                box->left = std::min(box->left, x);
                box->top = std::min(box->top, y);
                box->right = std::max(box->right, x + 1);
                box->bottom = std::max(box->bottom, y + 1);
            }
        // Empty when the whole page is black, so callers assert on it before they read a side.
        // Anything that is not black counts as ink, including a colored background or text left
        // from an earlier step.
        return box;
    }
};

// Every font at the size programs use most, Latin-1 letters included (the stroked
// fonts draw their replacement for those).
TEST_F(Text, AllFontsPicture) {
    // Relies on the font numbers being consecutive. Each font gets a band 40 pixels high, so the
    // number also sets the row.
    for (int font = DEFAULT_FONT; font <= BOLD_FONT; ++font) {
        settextstyle(font, HORIZ_DIR, font == DEFAULT_FONT ? 2 : 4);
        // A hex escape runs on for as long as hex digits follow. The t after \xC9 ends it; a digit
        // or a letter from a to f in that place would be swallowed.
        outtextxy(4, 4 + font * 40, "The quick brown fox 0123 ?!& \xC9t\xE9");
    }
    expectPicture("text_all_fonts", pageRegion(0, 0, 640, 450));
}

TEST_F(Text, DefaultFontShowsItsGlyphAndScalesItByWholeBlocks) {
    outtextxy(0, 0, "A");
    const Rows a = pagePicture({0, 0, 8, 8}, inkOnBlack(kWhite));
    EXPECT_EQ(a, (Rows{
                     "..##....",
                     ".####...",
                     "##..##..",
                     "##..##..",
                     "######..",
                     "##..##..",
                     "##..##..",
                     "........",
                 }));
    // These two regions, right of the cell and below it, cover the rest of the page, so the glyph
    // may not spill out of its 8 x 8 cell.
    EXPECT_EQ(countColor({8, 0, kWidth, kHeight}, kWhite), 0);
    EXPECT_EQ(countColor({0, 8, 8, kHeight}, kWhite), 0);

    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
    outtextxy(10, 20, "A");
    const Rows big = pagePicture({10, 20, 34, 44}, inkOnBlack(kWhite));
    // Each page pixel is traced back to its glyph pixel by dividing by 3: (5, 7) inside the big
    // letter must equal column 1, row 2 of the small one.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(big[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)],
                      a[static_cast<std::size_t>(y / 3)][static_cast<std::size_t>(x / 3)])
                << x << "," << y;
    // The glyph inks 6 columns and 7 rows of its cell, so at size 3 the ink is 18 wide and 21
    // high: 10 + 18 = 28 and 20 + 21 = 41.
    EXPECT_EQ(inkBox(), (gdi::Rect{10, 20, 28, 41}));

    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, USER_CHAR_SIZE);  // 0 draws as 1
    outtextxy(0, 0, "A");
    EXPECT_EQ(pagePicture({0, 0, 8, 8}, inkOnBlack(kWhite)), a);
    EXPECT_EQ(textwidth("A"), 8);
    EXPECT_EQ(textheight("A"), 8);
}

// Every justification, direction and charsize: the text lands where the box that
// justification gives it says, pixel for pixel the same as left- and
// top-justified text drawn at the box's corner.
TEST_F(Text, JustificationPlacesTheBoxOnTheReferencePoint) {
    const int x = 300, y = 200;
    for (int direction : {HORIZ_DIR, VERT_DIR}) {
        for (int size : {1, 3}) {
            settextstyle(DEFAULT_FONT, direction, size);
            const int along = 16 * size, across = 8 * size;  // "Ab"
            // textwidth measures along the line of text and textheight across it, whatever the
            // direction. The box on the page therefore swaps the two for vertical text.
            ASSERT_EQ(textwidth("Ab"), along);
            ASSERT_EQ(textheight("Ab"), across);
            const int boxW = direction == HORIZ_DIR ? along : across;
            const int boxH = direction == HORIZ_DIR ? across : along;
            for (int h : {LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT}) {
                for (int v : {BOTTOM_TEXT, VCENTER_TEXT, TOP_TEXT}) {
                    SCOPED_TRACE(testing::Message() << "direction " << direction << " size "
                                                    << size << " h " << h << " v " << v);
                    // For right and bottom justification the reference point is the last column or
                    // row of the box, hence the + 1. With a box 16 wide and x = 300, left is 300,
                    // 292 or 285, and in the last case the box ends on column 300.
                    const int left = h == LEFT_TEXT ? x : h == CENTER_TEXT ? x - boxW / 2
                                                                           : x - boxW + 1;
                    // The same rule for rows: a box 8 high at y = 200 starts at 200, 196 or 193.
                    const int top = v == TOP_TEXT ? y : v == VCENTER_TEXT ? y - boxH / 2
                                                                          : y - boxH + 1;
                    cleardevice();
                    settextjustify(LEFT_TEXT, TOP_TEXT);
                    outtextxy(left, top, "Ab");
                    // The reference picture comes from the library itself, with the justification
                    // that needs no arithmetic. The checks on its ink box make sure this reference
                    // is in the right place before anything is compared with it.
                    const auto expected = pageCopy();
                    const auto box = inkBox();
                    ASSERT_TRUE(box);
                    EXPECT_GE(box->left, left);
                    EXPECT_GE(box->top, top);
                    EXPECT_LE(box->right, left + boxW);
                    EXPECT_LE(box->bottom, top + boxH);
                    cleardevice();
                    settextjustify(h, v);
                    outtextxy(x, y, "Ab");
                    EXPECT_EQ(pageCopy(), expected);
                }
            }
        }
    }
}

TEST_F(Text, VerticalTextIsHorizontalTextTurnedCounterClockwise) {
    for (int font : {DEFAULT_FONT, SIMPLEX_FONT}) {
        cleardevice();
        const int size = font == DEFAULT_FONT ? 2 : 4;
        settextstyle(font, HORIZ_DIR, size);
        const char* s = "Tg7";
        // Measured while the text is still horizontal; the same w and h then describe the turned
        // box with its sides exchanged.
        const int w = textwidth(s), h = textheight(s);
        outtextxy(10, 10, s);
        settextstyle(font, VERT_DIR, size);
        outtextxy(200, 10, s);  // box h wide, w high; reads upwards
        int ink = 0, differ = 0;
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u) {
                ink += pagePixel(10 + u, 10 + v) == kWhite ? 1 : 0;
                // A pixel at column u, row v of the horizontal box belongs at column v, row w - 1
                // - u of the vertical one. The first column, u = 0, lands on the bottom row, which
                // is why the text reads upwards.
                differ += pagePixel(10 + u, 10 + v) != pagePixel(200 + v, 10 + w - 1 - u) ? 1 : 0;
            }
        // Two blank areas would also agree pixel for pixel, so some ink is required first.
        EXPECT_GT(ink, 50) << "font " << font;
        EXPECT_EQ(differ, 0) << "font " << font;
    }
}

TEST_F(Text, JustificationPicture) {
    // Each justification around its reference point (a red cross), horizontal text on the
    // left, vertical on the right; charsize 1 above, 3 below; the text is drawn
    // over the cross.
    for (int size : {1, 3}) {
        for (int direction : {HORIZ_DIR, VERT_DIR}) {
            settextstyle(DEFAULT_FONT, direction, size);
            // Horizontal text has its reference points at x = 60, 190 and 320, vertical text at
            // 420, 500 and 580. The rows are y = 40, 110 and 180 for size 1, and 250, 330 and 410
            // for size 3, so the four groups share one picture.
            const int left = direction == HORIZ_DIR ? 60 : 420;
            const int step = direction == HORIZ_DIR ? 130 : 80;
            const int top = size == 1 ? 40 : 250;
            const int rowStep = size == 1 ? 70 : 80;
            for (int h = 0; h < 3; ++h)
                for (int v = 0; v < 3; ++v) {
                    const int x = left + step * h, y = top + rowStep * v;
                    setcolor(RED);
                    line(x - 12, y, x + 12, y);
                    line(x, y - 12, x, y + 12);
                    setcolor(WHITE);
                    // The columns go left, center, right with h. The rows go top, center, bottom
                    // with v, because TOP_TEXT is the highest of the three values.
                    settextjustify(h, TOP_TEXT - v);
                    // Four letters at size 3 would be 96 pixels long and run into the neighbor 80
                    // pixels away; two letters take 48.
                    outtextxy(x, y, size == 1 ? "Text" : "Tx");
                }
        }
    }
    expectPicture("text_justification", pageRegion(0, 0, 640, 480));
}

TEST_F(Text, ViewportClipsAndMovesText) {
    const char* s = "Clipped text";
    outtextxy(-4, 2, s);  // on the whole page: the part left of 0 is off the bitmap
    std::vector<gdi::ColorRef> unclipped;
    // Stores the 60 x 20 pixels that the viewport will show, row by row. The viewport moves the
    // origin to (20, 20), so page pixel (x, y) is compared later with (x - 20, y - 20), and the
    // second loop must visit the pixels in the same order.
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 80; ++x) unclipped.push_back(pagePixel(x - 20, y - 20));
    cleardevice();
    setviewport(20, 20, 80, 40, 1);
    // The text is 12 * 8 = 96 pixels wide and would cover columns 16 to 111, so it is cut at both
    // the left and the right edge of the viewport.
    outtextxy(-4, 2, s);
    EXPECT_EQ(countColor({0, 0, kWidth, 20}, kWhite), 0);
    EXPECT_EQ(countColor({0, 40, kWidth, kHeight}, kWhite), 0);
    EXPECT_EQ(countColor({0, 0, 20, kHeight}, kWhite), 0);
    EXPECT_EQ(countColor({80, 0, kWidth, kHeight}, kWhite), 0);
    std::size_t i = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 80; ++x) ASSERT_EQ(pagePixel(x, y), unclipped[i++]) << x << "," << y;

    // The second case clips stroked text. Its reference point is the center of the 40 x 70
    // viewport.
    settextstyle(TRIPLEX_FONT, VERT_DIR, 3);
    settextjustify(CENTER_TEXT, VCENTER_TEXT);
    setviewport(100, 20, 140, 90, 1);
    outtextxy(20, 35, "Clipped");
    // The strip starts at 90, not at 0, because the first text is still on the page in columns 20
    // to 79.
    EXPECT_EQ(countColor({90, 0, 100, kHeight}, kWhite), 0);
    EXPECT_EQ(countColor({140, 0, 150, kHeight}, kWhite), 0);
    EXPECT_EQ(countColor({100, 0, 140, 20}, kWhite), 0);
    EXPECT_EQ(countColor({100, 90, 140, kHeight}, kWhite), 0);
    setviewport(0, 0, kWidth, kHeight, 0);
    expectPicture("text_clipped", pageRegion(0, 0, 160, 100));
}

// What textwidth and textheight say against what is drawn: the ink of a string
// lies inside the box they give, and the capitals of the stroked fonts fill its
// height from the cap line to the baseline.
TEST_F(Text, MeasuresMatchThePixelsDrawn) {
    for (int font = DEFAULT_FONT; font <= BOLD_FONT; ++font) {
        for (int size : {1, 2, 4, 7}) {
            SCOPED_TRACE(testing::Message() << "font " << font << " size " << size);
            cleardevice();
            settextstyle(font, HORIZ_DIR, size);
            // Capitals without descenders, so the ink can be expected to end exactly at the
            // baseline in the stroked fonts.
            const char* s = "HIHIH";
            const int w = textwidth(s), h = textheight(s);
            outtextxy(20, 30, s);
            const auto box = inkBox();
            ASSERT_TRUE(box);
            EXPECT_GE(box->left, 20);
            // Slanted and serifed glyphs may reach a column past the advance, and
            // rounding the glyph's origin and its points apart one more.
            EXPECT_LE(box->right, 20 + w + (font == DEFAULT_FONT ? 0 : 2));
            EXPECT_EQ(box->top, 30);
            if (font == DEFAULT_FONT) {
                EXPECT_EQ(w, 40 * size);
                EXPECT_EQ(h, 8 * size);
                EXPECT_LE(box->bottom, 30 + h);
                // The measured width must not be too generous either. At size 4, w is 160, so the
                // ink has to end between 172 and 180.
                EXPECT_GE(box->right, 20 + w - 2 * size);  // the last cell's ink
            } else {
                EXPECT_EQ(box->bottom, 30 + h);
                // A loose lower bound for the stroked fonts, whose side bearings vary: the ink
                // must span more than three fifths of the measured width.
                EXPECT_GT(box->width(), w * 3 / 5);
            }
        }
    }
    // Glyphs this large are drawn stroke by stroke rather than kept as masks: the
    // same measures hold.
    for (int font : {SIMPLEX_FONT, GOTHIC_FONT}) {
        SCOPED_TRACE(testing::Message() << "large font " << font);
        cleardevice();
        settextstyle(font, HORIZ_DIR, USER_CHAR_SIZE);
        // The factors come in pairs, multiplier then divisor: 7 / 1 across and 7 / 2 up.
        setusercharsize(7, 1, 7, 2);
        const int w = textwidth("HI"), h = textheight("HI");
        EXPECT_EQ(h, 75);  // 21 * 7 / 2 rounded, and the baseline row
        outtextxy(20, 30, "HI");
        const auto box = inkBox();
        ASSERT_TRUE(box);
        EXPECT_GE(box->left, 20);
        EXPECT_LE(box->right, 20 + w + 2);
        EXPECT_EQ(box->top, 30);
        EXPECT_EQ(box->bottom, 30 + h);
    }
    // Empty and null strings measure zero instead of failing; a null string has no height either.
    EXPECT_EQ(textwidth(""), 0);
    EXPECT_EQ(textwidth(nullptr), 0);
    EXPECT_EQ(textheight(nullptr), 0);
}

TEST_F(Text, OuttextMovesThePositionOnlyWhenHorizontalAndLeftJustified) {
    moveto(10, 20);
    outtext("Hello");
    EXPECT_EQ(getx(), 10 + textwidth("Hello"));
    EXPECT_EQ(gety(), 20);
    outtext(" world");
    const auto twoCalls = pageCopy();
    cleardevice();
    outtextxy(10, 20, "Hello world");
    // Drawing in two calls must match drawing in one, so the distance moved is exactly where the
    // next character would start.
    EXPECT_EQ(pageCopy(), twoCalls);

    settextstyle(GOTHIC_FONT, HORIZ_DIR, 2);
    moveto(5, 100);
    outtext("Go");
    EXPECT_EQ(getx(), 5 + textwidth("Go"));

    struct Case {
        int direction, horiz, vert;
    };
    // Each of these keeps the position: horizontal text that is not left-justified, and vertical
    // text even when it is.
    for (const Case c : {Case{HORIZ_DIR, CENTER_TEXT, TOP_TEXT}, Case{HORIZ_DIR, RIGHT_TEXT, TOP_TEXT},
                         Case{VERT_DIR, LEFT_TEXT, TOP_TEXT}, Case{VERT_DIR, LEFT_TEXT, BOTTOM_TEXT}}) {
        settextstyle(DEFAULT_FONT, c.direction, 1);
        settextjustify(c.horiz, c.vert);
        moveto(300, 300);
        const auto before = pageCopy();
        outtext("Stay");
        EXPECT_EQ(getx(), 300);
        EXPECT_EQ(gety(), 300);
        // The page must change, otherwise a call that drew nothing would also pass for one that
        // keeps the position.
        EXPECT_NE(pageCopy(), before);
    }
    // Left-justified text moves on whatever its vertical justification.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    moveto(300, 300);
    outtext("Go");
    // Two cells of 8 pixels: 300 + 16.
    EXPECT_EQ(getx(), 316);

    // Null and empty strings are accepted and leave the position where it was.
    outtext(nullptr);
    outtext("");
    outtextxy(0, 0, nullptr);
    EXPECT_EQ(getx(), 316);
}

TEST_F(Text, StrokedFontAtTwoSizesAndUserSize) {
    settextstyle(SIMPLEX_FONT, HORIZ_DIR, 4);
    const int w4 = textwidth("Hg"), h4 = textheight("Hg");
    EXPECT_EQ(h4, 22);  // the natural height: 21 units from cap line to baseline
    outtextxy(10, 10, "Hg");
    settextstyle(SIMPLEX_FONT, HORIZ_DIR, 8);
    // The height is 21 * size / 4, rounded, plus one row for the baseline. Size 8 gives 42 + 1 =
    // 43 and not twice 22, because the extra row is added once.
    EXPECT_EQ(textheight("Hg"), 43);
    EXPECT_EQ(textwidth("Hg"), 2 * w4);
    outtextxy(80, 10, "Hg");
    settextstyle(SIMPLEX_FONT, HORIZ_DIR, 2);
    // Halving an odd width has to round, so one pixel of difference is allowed.
    EXPECT_NEAR(textwidth("Hg"), w4 / 2.0, 1.0);
    // 21 * 2 / 4 is 10.5, which rounds up to 11; the baseline row makes 12.
    EXPECT_EQ(textheight("Hg"), 12);

    // User size: twice as wide, the natural height.
    settextstyle(SIMPLEX_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(2, 1, 1, 1);
    EXPECT_EQ(textwidth("Hg"), 2 * w4);
    EXPECT_EQ(textheight("Hg"), h4);
    outtextxy(10, 80, "Hg");
    setusercharsize(1, 2, 3, 2);
    EXPECT_EQ(textheight("Hg"), 33);  // 21 * 3 / 2 rounded, plus the baseline row
    outtextxy(150, 80, "Hg");
    // The factors do nothing at a charsize other than USER_CHAR_SIZE.
    settextstyle(SIMPLEX_FONT, HORIZ_DIR, 4);
    EXPECT_EQ(textwidth("Hg"), w4);
    expectPicture("text_stroked_sizes", pageRegion(0, 0, 240, 140));
}

TEST_F(Text, StrokedTextUsesTheDrawingColorThicknessAndWriteMode) {
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
    setcolor(LIGHTRED);
    outtextxy(10, 10, "Ink");
    EXPECT_GT(countColor({0, 0, kWidth, kHeight}, 0x008080FF), 0);
    // No white may appear, since that is the color a page starts with and would mean setcolor was
    // ignored.
    EXPECT_EQ(countColor({0, 0, kWidth, kHeight}, kWhite), 0);
    const int thin = countColor({0, 0, kWidth, kHeight}, 0x008080FF);
    cleardevice();
    setlinestyle(DASHED_LINE, 0, THICK_WIDTH);  // the style plays no part; the width does
    outtextxy(10, 10, "Ink");
    // A pen three pixels wide should far more than double the ink. Twice is the limit because
    // thick strokes overlap where they meet.
    EXPECT_GT(countColor({0, 0, kWidth, kHeight}, 0x008080FF), 2 * thin);

    // Where strokes cross, exclusive-or combines the pixel once: the same pixels
    // as copying on black.
    cleardevice();
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 4);
    outtextxy(10, 10, "#X&");
    // On black, exclusive-or with a color gives that color, so the two pictures can be equal. A
    // pixel combined twice would fall back to black and leave a hole at the crossing.
    const auto copied = pageCopy();
    cleardevice();
    setwritemode(XOR_PUT);
    outtextxy(10, 10, "#X&");
    setwritemode(COPY_PUT);
    EXPECT_EQ(pageCopy(), copied);

    for (int font : {DEFAULT_FONT, SANS_SERIF_FONT}) {
        cleardevice();
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        settextstyle(font, HORIZ_DIR, 2);
        setcolor(YELLOW);
        setfillstyle(SOLID_FILL, BLUE);
        // A blue ground is needed here: on black, exclusive-or and copying give the same result.
        bar(0, 0, 200, 50);
        const auto under = pageCopy();
        setwritemode(XOR_PUT);
        outtextxy(5, 5, "XOR me");
        EXPECT_NE(pageCopy(), under);
        EXPECT_GT(countColor({0, 0, 200, 50}, 0x0000FFFF ^ 0x00800000), 0);  // yellow ^ blue
        // Drawing the same text again must undo the first pass, which holds if each pixel is
        // combined exactly once per call.
        outtextxy(5, 5, "XOR me");
        EXPECT_EQ(pageCopy(), under) << "font " << font;
        setwritemode(COPY_PUT);
    }
}

TEST_F(Text, BytesWithoutAGlyphDrawTheReplacement) {
    // Three bytes without a glyph, in three neighboring cells. All of them must show the same
    // picture.
    outtextxy(0, 0, "\x01\x80\x9F");
    const Rows replacement = pagePicture({0, 0, 8, 8}, inkOnBlack(kWhite));
    EXPECT_EQ(pagePicture({8, 0, 16, 8}, inkOnBlack(kWhite)), replacement);
    EXPECT_EQ(pagePicture({16, 0, 24, 8}, inkOnBlack(kWhite)), replacement);
    // Checks the drawn cell against the font table, one byte per row with the top bit on the left.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(replacement[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#',
                      (draw::fonts::kDefaultFontReplacement[static_cast<std::size_t>(y)] >> (7 - x) & 1) != 0);
    // Latin-1 letters have glyphs of their own.
    outtextxy(0, 10, "\xE9");
    outtextxy(8, 10, "e");
    EXPECT_NE(pagePicture({0, 10, 8, 18}, inkOnBlack(kWhite)), pagePicture({8, 10, 16, 18}, inkOnBlack(kWhite)));
    EXPECT_NE(pagePicture({0, 10, 8, 18}, inkOnBlack(kWhite)), replacement);

    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    // The stroked fonts use their question mark as the replacement, so both the measure and the
    // strokes must match it.
    EXPECT_EQ(textwidth("\xE9"), textwidth("?"));
    outtextxy(0, 100, "\xE9");
    outtextxy(100, 100, "?");
    // The compared regions start 10 rows above the text so that ink above its top would count too.
    // Both have the same offset from their text, 100 columns apart.
    EXPECT_EQ(pagePicture({0, 90, 40, 140}, inkOnBlack(kWhite)), pagePicture({100, 90, 140, 140}, inkOnBlack(kWhite)));
}

TEST_F(Text, BadSettingsAreRefusedAndReported) {
    settextstyle(GOTHIC_FONT, VERT_DIR, 5);
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    setusercharsize(3, 2, 5, 4);
    textsettingstype before{};
    gettextsettings(&before);
    // The text settings do not include the user factors, so these are observed through a width.
    // The lambda runs at once and returns to charsize 5, which keeps the settings equal to the
    // copy in before.
    const int userWidth = [] {
        settextstyle(GOTHIC_FONT, VERT_DIR, USER_CHAR_SIZE);
        const int width = textwidth("Wide");
        settextstyle(GOTHIC_FONT, VERT_DIR, 5);
        return width;
    }();
    // Reading here also clears the error state, so an error seen in the loop belongs to its own
    // case.
    EXPECT_EQ(graphresult(), grOk);

    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*call)();
        int error;
    };
    const Case cases[] = {
        {"font 11", [] { settextstyle(11, HORIZ_DIR, 1); }, grInvalidFontNum},
        {"font -1", [] { settextstyle(-1, HORIZ_DIR, 1); }, grInvalidFontNum},
        {"direction 2", [] { settextstyle(DEFAULT_FONT, 2, 1); }, grError},
        {"direction -1", [] { settextstyle(DEFAULT_FONT, -1, 1); }, grError},
        {"charsize -1", [] { settextstyle(DEFAULT_FONT, HORIZ_DIR, -1); }, grError},
        {"charsize 11", [] { settextstyle(SIMPLEX_FONT, HORIZ_DIR, 11); }, grError},
        {"horiz 3", [] { settextjustify(3, TOP_TEXT); }, grError},
        {"horiz -1", [] { settextjustify(-1, TOP_TEXT); }, grError},
        {"vert 3", [] { settextjustify(LEFT_TEXT, 3); }, grError},
        {"user divx 0", [] { setusercharsize(1, 0, 1, 1); }, grError},
        {"user multy 0", [] { setusercharsize(1, 1, 0, 1); }, grError},
        {"user divy -2", [] { setusercharsize(1, 1, 1, -2); }, grError},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(graphresult(), c.error) << c.what;
        EXPECT_EQ(graphresult(), grOk) << c.what;
        textsettingstype now{};
        gettextsettings(&now);
        // A refused call must change none of the five settings, not even those whose arguments
        // were valid: "direction 2" names a good font and size, and neither may be taken over.
        EXPECT_EQ(now.font, before.font) << c.what;
        EXPECT_EQ(now.direction, before.direction) << c.what;
        EXPECT_EQ(now.charsize, before.charsize) << c.what;
        EXPECT_EQ(now.horiz, before.horiz) << c.what;
        EXPECT_EQ(now.vert, before.vert) << c.what;
    }
    settextstyle(GOTHIC_FONT, VERT_DIR, USER_CHAR_SIZE);
    EXPECT_EQ(textwidth("Wide"), userWidth);  // the user factors stayed too
    // A null pointer is accepted by the getter.
    gettextsettings(nullptr);

    graphdefaults();
    textsettingstype reset{};
    gettextsettings(&reset);
    EXPECT_EQ(reset.font, DEFAULT_FONT);
    EXPECT_EQ(reset.direction, HORIZ_DIR);
    EXPECT_EQ(reset.charsize, 1);
    EXPECT_EQ(reset.horiz, LEFT_TEXT);
    EXPECT_EQ(reset.vert, TOP_TEXT);
}

// Extreme sizes and positions draw what falls on the page and nothing else, and
// the measures saturate instead of wrapping.
TEST_F(Text, ExtremeSizesAndPositionsStayOnThePage) {
    const std::string longLine(100000, 'W');
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 10);
    // 100000 characters * 8 pixels * 10 still fits in an int, so this value is exact and not
    // saturated.
    EXPECT_EQ(textwidth(longLine.c_str()), 8000000);
    // Adding the width to this x would exceed INT_MAX, so the position arithmetic has to cope with
    // values beyond int.
    outtextxy(INT_MAX - 5, INT_MIN + 5, longLine.c_str());
    settextstyle(SIMPLEX_FONT, VERT_DIR, USER_CHAR_SIZE);
    setusercharsize(INT_MAX, 1, INT_MAX, 1);
    // Here the true product is far beyond int, and the measure stops at INT_MAX.
    EXPECT_EQ(textwidth(longLine.c_str()), INT_MAX);
    EXPECT_EQ(textheight("W"), INT_MAX);
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    outtextxy(INT_MIN, INT_MAX, "W");
    moveto(INT_MAX - 1, 0);
    settextstyle(SIMPLEX_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtext("Wrap");  // the position wraps as positions do
    // The expected value is computed in unsigned arithmetic because overflow of a signed int is
    // undefined.
    EXPECT_EQ(getx(), static_cast<int>(static_cast<unsigned>(INT_MAX - 1) +
                                       static_cast<unsigned>(textwidth("Wrap"))));
    setusercharsize(1, INT_MAX, 1, INT_MAX);
    settextstyle(SIMPLEX_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    outtextxy(10, 10, "tiny");  // every point rounds to one pixel
    // Four letters that shrink to a pixel each give at most four pixels, fewer if they fall on one
    // another.
    EXPECT_LE(countColor({0, 0, kWidth, kHeight}, kWhite), 4);
    // The 21 units round to 0, and the baseline row is left.
    EXPECT_EQ(textheight("tiny"), 1);
}

TEST_F(Text, WindowShowsTheTextItDraws) {
    settextstyle(SCRIPT_FONT, HORIZ_DIR, 3);
    outtextxy(20, 20, "Shown");
    settextstyle(DEFAULT_FONT, VERT_DIR, 2);
    outtextxy(300, 100, "Shown");
    // The page is copied once, after the last drawing call, and stays the fixed target while the
    // window catches up.
    const auto page = pageCopy();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    bool same = false;
    // The window is repainted on its own time, so the screen is polled until it matches or three
    // seconds have passed.
    while (!same && std::chrono::steady_clock::now() < deadline) {
        const auto shot = platform::headless::screenshot(record().hwnd);
        // Without a screenshot, same is false, the loops below are skipped and shot is not read.
        same = shot.has_value();
        // Testing same in both loop conditions ends the comparison at the first pixel that
        // differs.
        for (int y = 0; same && y < kHeight; ++y)
            for (int x = 0; same && x < kWidth; ++x)
                same = shot->pixels().row(y)[x] == page.at(x, y);
        if (!same) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(same);
}

}  // namespace
}  // namespace gravo::test
