// Color values to device colors and back, with the palette filled and before it is.
#include <gtest/gtest.h>

#include "draw/color_conversion.h"
#include "graphics.h"

namespace {

using gravo::draw::kPaletteColors;

// Checks the mapping between color values and 0x00BBGGRR device colors in both directions. Values
// 0 to 15 go through the palette, which outlives the test objects, so SetUp refills it before each
// test of this fixture, whatever ran earlier.
class Colors : public ::testing::Test {
protected:
    void SetUp() override { gravo::draw::setPalette(kPaletteColors); }
};

TEST_F(Colors, ValueToDeviceColor) {
    struct Case {
        int value;
        int device;
    };
    // Past 15 the low 24 bits are the device color itself, so -1 gives white.
    const Case cases[] = {
        {WHITE, 0x00FFFFFF},      {BLUE, 0x00800000},
        {LIGHTBLUE, 0x00FF8080},  {YELLOW, 0x0000FFFF},
        {16, 0x00000010},         {-1, 0x00FFFFFF},
        {0x7F123456, 0x00123456}, {COLOR(5, 0, 0), 0x00000005},
    };
    for (const auto& c : cases) EXPECT_EQ(converttorgb(c.value), c.device) << c.value;
}

// COLOR yields the palette number on an exact match, otherwise the device color with 0x03 in its
// top byte.
TEST_F(Colors, ComposedColors) {
    EXPECT_EQ(COLOR(255, 255, 255), WHITE);
    EXPECT_EQ(COLOR(0, 0, 128), BLUE);
    EXPECT_EQ(COLOR(128, 128, 0), BROWN);
    EXPECT_EQ(COLOR(256 + 128, 0, 0), RED);  // only the low 8 bits of each count
    EXPECT_EQ(COLOR(5, 0, 0), 0x03000005);   // marked, not palette number 5
    EXPECT_EQ(COLOR(1, 2, 3), 0x03030201);
    EXPECT_EQ(getmaxcolor(), 15);
}

TEST_F(Colors, DeviceColorToValue) {
    EXPECT_EQ(gravo::draw::pixelToColorValue(gravo::gdi::kInvalidColor), -1);
    EXPECT_EQ(gravo::draw::pixelToColorValue(0x00C0C0C0), LIGHTGRAY);
    EXPECT_EQ(gravo::draw::pixelToColorValue(0x00000000), BLACK);
    EXPECT_EQ(gravo::draw::pixelToColorValue(0x00123456), 0x03123456);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(gravo::draw::toColorValue(static_cast<gravo::gdi::ColorRef>(converttorgb(i))), i);
    }
}

// No fixture here, so the palette stays emptied. Yellow then matches no entry and stays marked.
TEST(ColorsBeforeDefaults, PaletteNumbersAreBlack) {
    gravo::draw::setPalette({});
    EXPECT_EQ(converttorgb(YELLOW), 0);
    EXPECT_EQ(converttorgb(16), 16);
    EXPECT_EQ(COLOR(255, 255, 0), 0x0300FFFF);
    EXPECT_EQ(COLOR(0, 0, 0), BLACK);
}

}  // namespace
