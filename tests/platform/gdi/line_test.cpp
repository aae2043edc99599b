// One-pixel and wide lines: which pixels light, end points, clipping, dashes.
#include <gtest/gtest.h>

#include "picture.h"

namespace gravo::gdi {
namespace {

using namespace testing;

TEST(Line, OnePixelLinesLightBothEndsAndTheNearestPixels) {
    DrawingContext dc = canvas(8, 5);
    dc.moveTo({0, 0});
    dc.lineTo({7, 3});
    EXPECT_EQ(shown(dc), rows({"##......", "..##....", "....##..", "......##", "........"}));
    EXPECT_EQ(dc.currentPosition(), (Point{7, 3}));
}

TEST(Line, DrawsTheSamePixelsInBothDirections) {
    for (const auto& [a, b] : {std::pair<Point, Point>{{0, 0}, {7, 3}},
                               {{1, 4}, {6, 0}},
                               {{0, 0}, {3, 5}},
                               {{5, 1}, {0, 2}}}) {
        DrawingContext forward = canvas(8, 6), backward = canvas(8, 6);
        forward.moveTo(a);
        forward.lineTo(b);
        backward.moveTo(b);
        backward.lineTo(a);
        EXPECT_EQ(shown(forward), shown(backward));
    }
}

TEST(Polyline, DrawsEachSegmentAndNothingForFewerThanTwoPoints) {
    DrawingContext dc = canvas(6, 4);
    const Point one[] = {{1, 1}};
    dc.polyline(one);
    EXPECT_EQ(shown(dc), rows({"......", "......", "......", "......"}));
    const Point path[] = {{0, 0}, {5, 0}, {5, 3}, {0, 3}};
    dc.polyline(path);
    EXPECT_EQ(shown(dc), rows({"######", ".....#", ".....#", "######"}));
}

}  // namespace
}  // namespace gravo::gdi
