// Driver, mode and error queries that need no window, and the pure geometry of
// arcs and memory image blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "draw/arc_geometry.h"
#include "draw/image_block.h"
#include "graphics.h"

namespace {

// Both variables start at -5, a value neither result uses, so detectgraph has to write both of
// them.
TEST(Queries, FixedDriverAndModeWithoutWindow) {
    int driver = -5;
    int mode = -5;
    detectgraph(&driver, &mode);
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
    EXPECT_STREQ(getdrivername(), "EGAVGA");
    EXPECT_EQ(getgraphmode(), VGAHI);
    EXPECT_EQ(getmaxmode(), 2);
    restorecrtmode();
}

TEST(Queries, ErrorMessages) {
    const char* const expected[] = {
        "No error",
        "Graphics not installed",
        "Graphics hardware not detected",
        "Device driver not found",
        "Invalid device driver file",
        "Insufficient memory to load driver",
        "Out of memory in scan fill",
        "Out of memory in flood fill",
        "Font file not found",
        "Not enough meory to load font",
        "Invalid mode for selected driver",
        "Graphics error",
        "Graphics I/O error",
        "Invalid font file",
        "Invalid font number",
        "Invalid device number",
    };
    // Error codes run downwards from 0, so entry i of the table belongs to code -i.
    for (int i = 0; i < 16; ++i) {
        ASSERT_NE(grapherrormsg(-i), nullptr) << -i;
        EXPECT_STREQ(grapherrormsg(-i), expected[i]) << -i;
    }
    // Codes without a message get one fixed text, never a null pointer that a
    // printf("%s") would crash on.
    for (int code : {-16, -17, -18, 1, -100, 1 << 30, -2147483647 - 1}) {
        // The list holds codes just past the table, a positive one and the extremes. The last is
        // INT_MIN, whose negation does not fit an int, so it cannot be turned into a table index
        // by changing its sign.
        ASSERT_NE(grapherrormsg(code), nullptr) << code;
        EXPECT_STREQ(grapherrormsg(code), "Unknown error") << code;
    }
}

// Offsets are cut toward zero before they are added to the center, and y grows downwards. For
// radius 50 at 30 degrees, x is 43.3, cut to 43, giving 143. The sine of 30 degrees comes out just
// below one half in floating point, so 24.99 is cut to 24 and y is 76, not 75.
TEST(ArcEndPoints, TruncatesTheProducts) {
    using gravo::draw::ArcEndPoints;
    using gravo::gdi::Point;
    struct Case {
        int xr, yr, start, end;
        Point p0, p1;
    };
    const Case cases[] = {
        {50, 50, 0, 180, {150, 100}, {50, 100}},   {50, 50, 30, 90, {143, 76}, {100, 50}},
        {50, 50, 0, 360, {150, 100}, {150, 100}},  {50, 50, 90, 0, {100, 50}, {150, 100}},
        {50, 50, 450, -90, {100, 50}, {100, 150}}, {80, 40, 0, 90, {180, 100}, {100, 60}},
        {50, 50, 210, 300, {57, 125}, {125, 143}},
    };
    for (const auto& c : cases) {
        const auto ends = ArcEndPoints(100, 100, c.xr, c.yr, c.start, c.end);
        EXPECT_EQ(ends.start, c.p0) << c.start;
        EXPECT_EQ(ends.end, c.p1) << c.end;
    }
    // The box is the center minus and plus the radii, 50 - 10 to 50 + 10 and 60 - 20 to 60 + 20,
    // with nothing added on the right or the bottom.
    EXPECT_EQ(gravo::draw::CenterToBox(50, 60, 10, 20), (gravo::gdi::Rect{40, 40, 60, 80}));
}

// The block starts with the layout of the Windows BITMAP structure. Its last member is a pointer,
// so the total is 24 + 8 bytes on 64 bits and 20 + 4 on 32 bits.
TEST(ImageBlock, HeaderLayout) {
    using gravo::draw::ImageHeader;
    EXPECT_EQ(sizeof(ImageHeader), sizeof(void*) == 8 ? 32u : 24u);
    EXPECT_EQ(offsetof(ImageHeader, bmWidthBytes), 12u);
    EXPECT_EQ(offsetof(ImageHeader, bmBitsPixel), 18u);
}

// Both corners belong to the image and may come in either order: 10 and 1 give 10 - 1 + 1 = 10
// columns, -3 and 3 give 7.
TEST(ImageBlock, SizesOfRectangles) {
    using gravo::draw::imageLayout;
    const int header = static_cast<int>(gravo::draw::kImageHeaderSize);
    struct Case {
        int l, t, r, b;
        int width, height;
    };
    const Case cases[] = {
        {0, 0, 9, 9, 10, 10}, {10, 10, 1, 1, 10, 10}, {100, 50, 109, 59, 10, 10},
        {5, 5, 5, 5, 1, 1},   {-3, 0, 3, 0, 7, 1},    {0, 0, 639, 479, 640, 480},
    };
    for (const auto& c : cases) {
        const auto layout = imageLayout(c.l, c.t, c.r, c.b);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->header.bmWidth, c.width);
        EXPECT_EQ(layout->header.bmHeight, c.height);
        EXPECT_EQ(layout->header.bmWidthBytes, 4 * c.width);
        EXPECT_EQ(layout->header.bmBitsPixel, 32);
        EXPECT_EQ(layout->header.bmPlanes, 1);
        // Each pixel takes four bytes, so a 640 by 480 image needs 1228800 bytes after the header.
        EXPECT_EQ(layout->blockBytes, header + 4 * c.width * c.height);
    }
    // Blocks an int cannot count are refused rather than wrapped around.
    EXPECT_FALSE(imageLayout(0, 0, 2147483647, 0));
    EXPECT_FALSE(imageLayout(-2147483647 - 1, 0, 2147483647, 2147483647));
    // Each side fits an int here, but 65536 x 65536 x 4 is 2 to the power 34. In the first two
    // cases the width alone is already too large.
    EXPECT_FALSE(imageLayout(0, 0, 65535, 65535));
}

}  // namespace
