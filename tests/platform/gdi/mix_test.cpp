// Mix modes: all 16 on pen and brush drawing, bit by bit; the direct writes that
// ignore them; and drawing twice by exclusive-or restoring every primitive.
#include <gtest/gtest.h>

#include <random>

#include "canvas.h"

namespace gravo::gdi {
namespace {

using namespace testing;

// The numbering of the modes is a truth table: mode m - 1 holds in bit 2 * P + D
// the result for pen bit P and pixel bit D.
Pixel referenceMix(MixMode m, Pixel p, Pixel d) {
    // Modes 1 to 16 become the four-bit tables 0 to 15. Exclusive-or is 1 only where the bits
    // differ, at index 1 and 2, so its table is 0b0110 and its number 7.
    const unsigned table = static_cast<unsigned>(m) - 1;
    Pixel out = 0;
    // Only the 24 colour bits are mixed; the top byte of the result stays zero.
    for (int bit = 0; bit < 24; ++bit) {
        const unsigned index = (p >> bit & 1u) * 2 + (d >> bit & 1u);
        out |= Pixel{table >> index & 1u} << bit;
    }
    return out;
}

TEST(MixMode, CombinesPenAndBrushColoursWithThePixelsBitByBit) {
    // Against the background, pen and brush each meet all four pairs of bits, so every entry of a
    // mode's table is put to use.
    const ColorRef pen = 0x00C3A55A, brush = 0x000FF0CC, under = 0x00336699;
    for (int m = 1; m <= 16; ++m) {
        const MixMode mode = static_cast<MixMode>(m);
        DrawingContext dc = canvas(6, 6);
        dc.fillRect({0, 0, 6, 6}, Brush::solid(under));
        dc.setMixMode(mode);
        dc.select(Pen::geometric(pen, 1, {}));
        dc.select(Brush::solid(brush));
        dc.rectangle({0, 0, 6, 6});
        // Pixel (0,0) lies on the outline and (2,2) in the interior, so one rectangle checks both
        // colours.
        EXPECT_EQ(toPixel(dc.getPixel({0, 0})), referenceMix(mode, toPixel(pen), toPixel(under)))
            << "mode " << m << " pen";
        EXPECT_EQ(toPixel(dc.getPixel({2, 2})), referenceMix(mode, toPixel(brush), toPixel(under)))
            << "mode " << m << " brush";
        // The unused top byte stays clear.
        EXPECT_EQ(dc.bitmap().pixels().row(2)[2] >> 24, 0u) << "mode " << m;
    }
    // Two results worked out by hand hold the reference itself to the numbering: F0 with FF gives
    // 0F, and F0 with 00 gives F0.
    EXPECT_EQ(referenceMix(MixMode::XorPen, 0xF0F0F0, 0xFF00FF), 0x0FF00Fu);
    EXPECT_EQ(referenceMix(MixMode::MaskPenNot, 0xFFFF00, 0x00FF00), 0xFF0000u);
}

TEST(MixMode, FillRectAndSetPixelWriteDirectly) {
    DrawingContext dc = canvas(4, 1);
    dc.fillRect({0, 0, 4, 1}, Brush::solid(kPureBlue));
    dc.setMixMode(MixMode::XorPen);
    dc.fillRect({0, 0, 2, 1}, Brush::solid(kPureRed));
    dc.setPixel({3, 0}, kYellow);
    // Mixed by exclusive-or, red on blue would show magenta and yellow on blue white. The third
    // pixel stays blue because the right edge of the rectangle is left out.
    EXPECT_EQ(shown(dc), rows({"rrby"}));
}

TEST(MixMode, DrawingTwiceByExclusiveOrRestoresThePicture) {
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> coord(-10, 50), width(1, 5), style(0, 3);
    std::uniform_int_distribution<std::uint32_t> color(0, 0xFFFFFF);
    for (int trial = 0; trial < 120; ++trial) {
        DrawingContext dc = canvas(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) dc.setPixel({x, y}, color(rng));
        const std::string before = text(pictureOf(dc));
        // This has to be a copy, as the drawing below changes the bitmap in place.
        const std::vector<Pixel> pixels(dc.bitmap().pixels().data,
                                        dc.bitmap().pixels().data + 40 * 40);
        const std::uint32_t dots[] = {1, 2, 0, 3};
        dc.select(
            Pen::geometric(color(rng), width(rng),
                           style(rng) == 0 ? std::span(dots) : std::span<const std::uint32_t>{}));
        dc.select(style(rng) == 1 ? Brush::hatch(HatchStyle::Cross, color(rng))
                                  : Brush::solid(color(rng)));
        dc.setMixMode(MixMode::XorPen);
        // The corners come in any order and may lie off the canvas, so turned, clipped and empty
        // boxes occur too.
        const Rect box{coord(rng), coord(rng), coord(rng), coord(rng)};
        const Point a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)}, c{coord(rng), coord(rng)};
        const Point path[] = {a, b, c, {coord(rng), coord(rng)}};
        for (int time = 0; time < 2; ++time) {
            switch (trial % 7) {
                case 0:
                    // The move belongs inside the loop: lineTo leaves the position at b, and
                    // without it the second pass would draw from b to b.
                    dc.moveTo(a);
                    dc.lineTo(b);
                    break;
                case 1:
                    dc.polyline(path);
                    break;
                case 2:
                    dc.polygon(path);
                    break;
                case 3:
                    dc.rectangle(box);
                    break;
                case 4:
                    dc.ellipse(box);
                    break;
                case 5:
                    dc.arc(box, a, b);
                    break;
                case 6:
                    dc.pie(box, a, b);
                    break;
            }
        }
        const std::vector<Pixel> after(dc.bitmap().pixels().data,
                                       dc.bitmap().pixels().data + 40 * 40);
        // Exclusive-or undoes itself: 0x336699 with 0xFF0000 gives 0xCC6699, and once more gives
        // 0x336699. This needs the second pass to repeat the pixels and colours of the first.
        ASSERT_EQ(after, pixels) << "trial " << trial;
    }
}

}  // namespace
}  // namespace gravo::gdi
