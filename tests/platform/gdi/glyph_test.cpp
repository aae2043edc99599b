// One-bit glyphs: set bits painted in the text colour as scale x scale blocks,
// upright or turned a quarter counter-clockwise, through the viewport origin, the
// clip and the mix mode; clear bits leave the pixels alone. Glyphs made into runs
// beforehand paint exactly the same pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace gravo::gdi {
namespace {

using namespace testing;

// An "L" with a dot, 3 bits wide and 3 rows high.
constexpr std::array<std::uint8_t, 3> kRows = {0b1010'0000, 0b1000'0000, 0b1110'0000};

TEST(Glyphs, UprightAndTurnedAtTwoScales) {
    DrawingContext dc = canvas(8, 7);
    dc.setTextColor(kWhite);
    const PlacedGlyph g[] = {{{1, 0}, {kRows, 3}}};
    dc.drawGlyphs(g, 1, Turn::Upright);
    EXPECT_EQ(shown(dc), rows({
                             ".#.#....",
                             ".#......",
                             ".###....",
                             "........",
                             "........",
                             "........",
                             "........",
                         }));

    DrawingContext big = canvas(8, 7);
    big.setTextColor(kPureRed);
    big.drawGlyphs(g, 2, Turn::Upright);
    EXPECT_EQ(shown(big), rows({
                              ".rr..rr.",
                              ".rr..rr.",
                              ".rr.....",
                              ".rr.....",
                              ".rrrrrr.",
                              ".rrrrrr.",
                              "........",
                          }));

    // Turned: the top row becomes the left column, read from the bottom up.
    DrawingContext turned = canvas(8, 7);
    turned.setTextColor(kWhite);
    turned.drawGlyphs(g, 2, Turn::QuarterCounterClockwise);
    EXPECT_EQ(shown(turned), rows({
                                 ".##..##.",
                                 ".##..##.",
                                 ".....##.",
                                 ".....##.",
                                 ".######.",
                                 ".######.",
                                 "........",
                             }));
}

TEST(Glyphs, RowsWiderThanAByte) {
    // 11 bits a row in two bytes: a run across the byte boundary and one after it.
    constexpr std::array<std::uint8_t, 4> bits = {0b0000'0011, 0b1000'0000, 0b1000'0000, 0b0010'0000};
    DrawingContext dc = canvas(12, 2);
    dc.setTextColor(kWhite);
    const PlacedGlyph g[] = {{{0, 0}, {bits, 11, 2}}};
    dc.drawGlyphs(g, 1, Turn::Upright);
    EXPECT_EQ(shown(dc), rows({
                             "......###...",
                             "#.........#.",
                         }));
}

TEST(Glyphs, ClipOriginAndMixModeApply) {
    DrawingContext dc = canvas({
        "yyyyyy",
        "yyyyyy",
        "yyyyyy",
        "yyyyyy",
    });
    dc.setTextColor(kWhite);
    dc.setViewportOrigin({2, 1});
    dc.setClip(Rect{0, 0, 4, 3});
    dc.setMixMode(MixMode::XorPen);
    const PlacedGlyph g[] = {{{-1, 0}, {kRows, 3}}, {{3, -1}, {kRows, 3}}};
    dc.drawGlyphs(g, 1, Turn::Upright);
    // White XOR yellow is blue; the clip (device pixels) cuts the first glyph's
    // bottom row, and the second glyph lies wholly outside it.
    EXPECT_EQ(shown(dc), rows({
                             "yyyyyy",
                             "ybybyy",
                             "ybyyyy",
                             "yyyyyy",
                         }));
    dc.drawGlyphs(g, 1, Turn::Upright);
    EXPECT_EQ(shown(dc), shown(canvas({"yyyyyy", "yyyyyy", "yyyyyy", "yyyyyy"})));
}

TEST(Glyphs, HugeCoordinatesAndScalesStayInsideTheBitmap) {
    DrawingContext dc = canvas(4, 4);
    dc.setTextColor(kWhite);
    const PlacedGlyph far[] = {{{2'147'483'000, -2'147'483'000}, {kRows, 3}},
                               {{-2'147'483'000, 0}, {kRows, 3}}};
    dc.drawGlyphs(far, 1'000'000, Turn::Upright);
    dc.drawGlyphs(far, 1'000'000, Turn::QuarterCounterClockwise);
    const PlacedGlyph covering[] = {{{-1, -1}, {kRows, 3}}};
    dc.drawGlyphs(covering, 1'000'000, Turn::Upright);  // the first bit's block covers all
    EXPECT_EQ(shown(dc), rows({"####", "####", "####", "####"}));
}

// Every pixel is combined once: XOR over a patterned page shows a pixel painted
// twice or missed, at every scale and turn, inside the clip and across each side.
TEST(Glyphs, RunsPaintWhatTheBitsPaint) {
    std::vector<std::uint8_t> bits(3 * 9);  // 19 bits a row in 3 bytes, 9 rows
    std::uint32_t x = 7;
    for (std::uint8_t& b : bits) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 23);
    }
    const BitGlyph glyph{bits, 19, 3};
    const Point places[] = {{6, 5}, {-7, 10}, {30, 12}, {10, -9}, {12, 40}, {2'147'483'000, 3}};
    for (const Turn turn : {Turn::Upright, Turn::QuarterCounterClockwise}) {
        for (int scale = 1; scale <= 3; ++scale) {
            const GlyphRuns runs = glyphRuns(glyph, scale, turn);
            for (const Point at : places) {
                DrawingContext fromBits = canvas(48, 48), fromRuns = canvas(48, 48);
                for (DrawingContext* dc : {&fromBits, &fromRuns}) {
                    dc->fillRect({0, 0, 48, 24}, Brush::solid(kPureRed));
                    dc->setTextColor(kWhite);
                    dc->setMixMode(MixMode::XorPen);
                    dc->setViewportOrigin({1, 2});
                    dc->setClip(Rect{2, 3, 45, 44});
                }
                const PlacedGlyph placedBits[] = {{at, glyph}};
                const PlacedRuns placedRuns[] = {{at, runs.view()}};
                fromBits.drawGlyphs(placedBits, scale, turn);
                fromRuns.drawGlyphs(placedRuns);
                EXPECT_EQ(shown(fromRuns), shown(fromBits))
                    << "scale " << scale << " turned " << (turn != Turn::Upright) << " at " << at.x
                    << "," << at.y;
            }
        }
    }
}

}  // namespace
}  // namespace gravo::gdi
