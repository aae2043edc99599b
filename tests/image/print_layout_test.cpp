// The placement rule alone: dots from inches, each conversion truncated on its own.
#include <gtest/gtest.h>

#include <climits>

#include "image/print_layout.h"

namespace gravo::image {
namespace {

struct LayoutCase {
    const char* name;
    int across, down;
    double width, left, top;
    bool title;
    int w, h;
    gdi::Point titleAt;
    gdi::Rect picture;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesTitleAndPicture) {
    const LayoutCase& c = GetParam();
    const PrintLayout l =
        layoutPrintedPage({c.across, c.down}, c.width, c.left, c.top, c.title, c.w, c.h);
    EXPECT_EQ(l.title, c.titleAt);
    EXPECT_EQ(l.picture, c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        LayoutCase{"TwoInches", 600, 600, 2.0, 0.75, 0.75, true, 600, 480, {450, 450}, {450, 600, 1650, 1560}},
        LayoutCase{"FourAndAHalfInches", 600, 600, 4.5, 0.75, 0.75, true, 600, 480, {450, 450}, {450, 600, 3150, 2760}},
        LayoutCase{"FourAndAHalfInchesAt600By300", 600, 300, 4.5, 0.75, 0.75, true, 600, 480, {450, 225}, {450, 300, 3150, 1380}},
        LayoutCase{"NoTitle", 600, 600, 2.0, 0.75, 0.75, false, 600, 480, {450, 450}, {450, 450, 1650, 1410}},
        // Each value truncated by itself: 0.7999 in = 479.94 dots -> 479, and 1.0499
        // in = 629.94 -> 629; 481 x s = 3151.6 -> 3151 down, not the sum of rounded
        // parts.
        LayoutCase{"EachConversionTruncatedAlone", 600, 600, 7.0, 0.7999, 0.7999, true, 641, 481, {479, 479},
                   {479, 629, 479 + 4200, 629 + 3151}},
        // A width of zero or less makes an empty picture, never a mirrored one.
        LayoutCase{"NegativeWidth", 600, 600, -2.0, 0.75, 0.75, false, 600, 480, {450, 450}, {450, 450, 450, 450}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Layout, AbsurdSizesStayInRange) {
    const PrintLayout l = layoutPrintedPage({600, 600}, 1e300, 1e300, -1e300, true, 1, 1);
    EXPECT_EQ(l.title.x, INT_MAX);
    EXPECT_EQ(l.title.y, INT_MIN);
    EXPECT_EQ(l.picture.right, INT_MAX);
}

}  // namespace
}  // namespace gravo::image
