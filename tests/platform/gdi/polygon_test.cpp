// Polygons: even-odd interiors, the pen outline around them, rectangles.
#include <gtest/gtest.h>

#include "picture.h"

namespace gravo::gdi {
namespace {

using namespace testing;

TEST(Polygon, FillsTheInsideByTheEvenOddRuleAndOutlinesIt) {
    DrawingContext dc = canvas(7, 6);
    dc.select(solidPen(kWhite));
    dc.select(Brush::solid(kRed));
    const Point square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    dc.polygon(square);
    EXPECT_EQ(shown(dc), rows({".......", ".#####.", ".#rrr#.", ".#rrr#.", ".#####.", "......."}));
}

}  // namespace
}  // namespace gravo::gdi
