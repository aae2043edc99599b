// Ellipses, arcs and pies: pictures of small figures, the pen band and interior
// against a slow per-pixel reference, sectors, degenerate and huge boxes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "canvas.h"

namespace gravo::gdi {
namespace {

using namespace testing;

__extension__ using Wide = __int128;

DrawingContext figureCanvas(int width, int height, const Pen& pen) {
    DrawingContext dc = canvas(width, height);
    dc.select(pen);
    dc.select(Brush::solid(kPureRed));
    return dc;
}

TEST(Ellipse, OutlinesAndFillsTheEllipseThroughTheBoxCorners) {
    DrawingContext dc = figureCanvas(9, 9, solidPen(kWhite));
    dc.ellipse({1, 1, 7, 7});
    EXPECT_EQ(shown(dc), rows({".........", "...###...", "..#rrr#..", ".#rrrrr#.", ".#rrrrr#.",
                               ".#rrrrr#.", "..#rrr#..", "...###...", "........."}));
    // An odd box has its centre between pixels.
    DrawingContext odd = figureCanvas(6, 4, solidPen(kWhite));
    odd.ellipse({0, 0, 5, 3});
    EXPECT_EQ(shown(odd), rows({".####.", "#rrrr#", "#rrrr#", ".####."}));
}

TEST(Ellipse, DegenerateBoxesDrawPointsAndLines) {
    const struct {
        Rect box;
        TextPicture expected;
    } cases[] = {
        {{2, 1, 2, 1}, {".....", "..#..", "....."}},
        {{1, 1, 3, 1}, {".....", ".###.", "....."}},
        {{2, 0, 2, 2}, {"..#..", "..#..", "..#.."}},
        {{3, 2, 1, 0}, {".###.", ".#r#.", ".###."}},  // corners swapped
    };
    for (const auto& c : cases) {
        DrawingContext dc = figureCanvas(5, 3, solidPen(kWhite));
        dc.ellipse(c.box);
        EXPECT_EQ(shown(dc), text(c.expected));
    }
}

// Doubled coordinates: centre (l + r, t + b), radii (r - l, b - t).
struct Doubled {
    std::int64_t cx, cy, a, b;
    static Doubled of(Rect box) {
        const std::int64_t l = std::min(box.left, box.right), r = std::max(box.left, box.right);
        const std::int64_t t = std::min(box.top, box.bottom), b = std::max(box.top, box.bottom);
        return {l + r, t + b, r - l, b - t};
    }
    // (dx / a)^2 + (dy / b)^2 <= 1 for the pixel centre, with the radii grown by g.
    bool inside(int x, int y, std::int64_t g = 0) const {
        const std::int64_t ga = a + g, gb = b + g;
        if (ga < 0 || gb < 0) return false;
        const Wide px = 2 * Wide{x} - cx, py = 2 * Wide{y} - cy;
        if (ga == 0 || gb == 0)
            return (ga == 0 ? px == 0 : px * px <= Wide{ga} * ga) &&
                   (gb == 0 ? py == 0 : py * py <= Wide{gb} * gb);
        return px * px * gb * gb + py * py * ga * ga <= Wide{ga} * ga * gb * gb;
    }
};

// What the pen should light at (x, y): the rim of the ellipse grown by 1/2 for one
// pixel, the band between grown and shrunk by w/2 for wider pens.
bool referencePen(const Doubled& e, int width, int x, int y) {
    if (width == 1)
        return e.inside(x, y, 1) && (!e.inside(x - 1, y, 1) || !e.inside(x + 1, y, 1) ||
                                     !e.inside(x, y - 1, 1) || !e.inside(x, y + 1, 1));
    return e.inside(x, y, width) && !e.inside(x, y, -width);
}

bool referenceInterior(const Doubled& e, int width, int x, int y) {
    if (width == 0) return e.inside(x, y);
    if (width == 1) return e.inside(x, y, 1) && !referencePen(e, 1, x, y);
    return e.inside(x, y, -width);
}

TEST(Ellipse, MatchesTheReferenceOnRandomBoxes) {
    std::mt19937 rng(31337);
    std::uniform_int_distribution<int> coord(-10, 50), width(0, 5);
    for (int trial = 0; trial < 400; ++trial) {
        const Rect box{coord(rng), coord(rng), coord(rng), coord(rng)};
        const int w = width(rng);
        DrawingContext dc = figureCanvas(40, 40, w ? solidPen(kWhite, w) : Pen::null());
        dc.ellipse(box);
        const Doubled e = Doubled::of(box);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const ColorRef expected = w && referencePen(e, w, x, y)   ? kWhite
                                          : referenceInterior(e, w, x, y) ? kPureRed
                                                                          : 0;
                ASSERT_EQ(dc.getPixel({x, y}), expected)
                    << "box " << box.left << "," << box.top << "," << box.right << "," << box.bottom
                    << " width " << w << " at " << x << "," << y;
            }
    }
}

TEST(Ellipse, OnePixelRimIsThinAndConnected) {
    for (const Rect box : {Rect{0, 0, 60, 20}, Rect{3, 1, 40, 57}, Rect{5, 5, 55, 55}}) {
        DrawingContext dc = figureCanvas(64, 64, solidPen(kWhite));
        dc.select(Brush::stockBlack());
        dc.ellipse(box);
        auto lit = [&](int x, int y) { return dc.getPixel({x, y}) == kWhite; };
        int pixels = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                if (!lit(x, y)) continue;
                ++pixels;
                int neighbours = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        neighbours += (dx || dy) && lit(x + dx, y + dy);
                EXPECT_GE(neighbours, 2) << "a loose end at " << x << "," << y;
                EXPECT_LE(neighbours, 3) << "a thick spot at " << x << "," << y;
            }
        EXPECT_GT(pixels, 0);
    }
}

TEST(Ellipse, HugeBoxesAreClippedWithoutHarm) {
    DrawingContext dc = figureCanvas(16, 16, solidPen(kWhite, 3));
    dc.ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_EQ(dc.getPixel({8, 8}), kPureRed);
    dc.ellipse({INT_MAX, INT_MAX, INT_MAX, INT_MIN});  // a line far to the right
    dc.arc({INT_MIN, 0, INT_MAX, 15}, {INT_MAX, 7}, {INT_MIN, 7});
    dc.pie({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, INT_MIN}, {INT_MIN, 0});
    dc.setViewportOrigin({INT_MAX, INT_MIN});
    dc.ellipse({INT_MIN, INT_MAX, INT_MAX, INT_MIN});
    SUCCEED();
}

// Counter-clockwise on the screen from ray s to ray e about (cx, cy), closed.
bool referenceSector(double cx, double cy, Point s, Point e, int x, int y) {
    const double sx = s.x - cx, sy = s.y - cy, ex = e.x - cx, ey = e.y - cy;
    const double px = x - cx, py = y - cy;
    // In mathematical orientation (y up): angle of each vector.
    auto angle = [](double vx, double vy) {
        const double a = std::atan2(-vy, vx);
        return a < 0 ? a + 2 * std::numbers::pi : a;
    };
    if (px == 0 && py == 0) return true;
    const double a0 = angle(sx, sy), a1 = angle(ex, ey), a = angle(px, py);
    double sweep = a1 - a0, to = a - a0;
    if (sweep <= 0) sweep += 2 * std::numbers::pi;
    if (to < 0) to += 2 * std::numbers::pi;
    return to <= sweep + 1e-12 || to >= 2 * std::numbers::pi - 1e-12;
}

TEST(Arc, KeepsThePenPixelsInsideTheSweptSector) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> coord(-5, 45), width(1, 4);
    for (int trial = 0; trial < 200; ++trial) {
        const Rect box{coord(rng), coord(rng), coord(rng), coord(rng)};
        const Point s{coord(rng), coord(rng)}, e{coord(rng), coord(rng)};
        const int w = width(rng);
        DrawingContext whole = figureCanvas(40, 40, solidPen(kWhite, w));
        whole.select(Brush::stockBlack());
        whole.ellipse(box);
        DrawingContext arc = figureCanvas(40, 40, solidPen(kWhite, w));
        arc.arc(box, s, e);
        const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
        // Points on the same ray from the centre (or on it) draw the whole rim.
        const double cross = (s.x - cx) * (e.y - cy) - (s.y - cy) * (e.x - cx);
        const double dot = (s.x - cx) * (e.x - cx) + (s.y - cy) * (e.y - cy);
        const bool full = cross == 0 && dot >= 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // Exactly on a ray, floating point cannot say: skip those pixels.
                const double c1 = (s.x - cx) * (y - cy) - (s.y - cy) * (x - cx);
                const double c2 = (e.x - cx) * (y - cy) - (e.y - cy) * (x - cx);
                if (!full && (c1 == 0 || c2 == 0)) continue;
                const bool expected = whole.getPixel({x, y}) == kWhite &&
                                      (full || referenceSector(cx, cy, s, e, x, y));
                ASSERT_EQ(arc.getPixel({x, y}) == kWhite, expected)
                    << "trial " << trial << " at " << x << "," << y;
            }
    }
}

TEST(Arc, RunsCounterClockwiseOnTheScreen) {
    // Upper half from (20, 10) to (0, 10): both ends lit, nothing below the centre.
    DrawingContext upper = figureCanvas(21, 21, solidPen(kWhite));
    upper.arc({0, 0, 20, 20}, {20, 10}, {0, 10});
    EXPECT_EQ(upper.getPixel({20, 10}), kWhite);
    EXPECT_EQ(upper.getPixel({0, 10}), kWhite);
    EXPECT_EQ(upper.getPixel({10, 0}), kWhite);
    for (int y = 11; y < 21; ++y)
        for (int x = 0; x < 21; ++x) ASSERT_EQ(upper.getPixel({x, y}), 0u) << x << "," << y;

    // From the top round to the right is three quarters, not one.
    DrawingContext three = figureCanvas(21, 21, solidPen(kWhite));
    three.arc({0, 0, 20, 20}, {10, 0}, {20, 10});
    EXPECT_EQ(three.getPixel({0, 10}), kWhite);
    EXPECT_EQ(three.getPixel({10, 20}), kWhite);
    EXPECT_EQ(three.getPixel({17, 3}), 0u);

    // Equal points, and points on one ray, draw the whole ellipse.
    DrawingContext whole = figureCanvas(21, 21, solidPen(kWhite));
    whole.select(Brush::stockBlack());
    whole.ellipse({0, 0, 20, 20});
    for (const auto& [s, e] : {std::pair<Point, Point>{{20, 10}, {20, 10}}, {{15, 10}, {30, 10}}}) {
        DrawingContext dc = figureCanvas(21, 21, solidPen(kWhite));
        dc.arc({0, 0, 20, 20}, s, e);
        EXPECT_EQ(shown(dc), shown(whole));
    }
}

TEST(Pie, OutlinesTheArcAndBothRadiiAndFillsTheSlice) {
    DrawingContext dc = figureCanvas(9, 9, solidPen(kWhite));
    dc.pie({1, 1, 7, 7}, {7, 4}, {4, 1});
    EXPECT_EQ(shown(dc), rows({".........", "....##...", "....#r#..", "....#rr#.", "....####.",
                               ".........", ".........", ".........", "........."}));
}

TEST(Pie, CombinesPenAndBrushOncePerPixel) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(-5, 35), width(1, 4);
    for (int trial = 0; trial < 60; ++trial) {
        const Rect box{coord(rng), coord(rng), coord(rng), coord(rng)};
        const Point s{coord(rng), coord(rng)}, e{coord(rng), coord(rng)};
        DrawingContext copy = figureCanvas(32, 32, solidPen(kWhite, width(rng)));
        DrawingContext xored = figureCanvas(32, 32, copy.pen());
        xored.setMixMode(MixMode::XorPen);
        copy.pie(box, s, e);
        xored.pie(box, s, e);
        ASSERT_EQ(shown(xored), shown(copy)) << "trial " << trial;
        xored.pie(box, s, e);
        ASSERT_EQ(shown(xored), shown(canvas(32, 32))) << "trial " << trial;
    }
}

Pen dashedPen(std::vector<std::uint32_t> lengths, int width = 1) {
    return Pen::geometric(kWhite, width, lengths);
}

int litPixels(const DrawingContext& dc) {
    int lit = 0;
    const PixelView v = dc.bitmap().pixels();
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) lit += v.row(y)[x] == toPixel(kWhite);
    return lit;
}

TEST(DashedCurves, DashesRunAlongTheCurveFromTheStartRay) {
    for (const int width : {1, 3}) {
        DrawingContext solid = figureCanvas(210, 210, solidPen(kWhite, width));
        DrawingContext dotted = figureCanvas(210, 210, dashedPen({3, 4}, width));
        solid.arc({4, 4, 204, 204}, {204, 104}, {204, 104});
        dotted.arc({4, 4, 204, 204}, {204, 104}, {204, 104});
        // Only pixels of the solid rim, about as many as the dashes' share.
        const PixelView s = solid.bitmap().pixels(), d = dotted.bitmap().pixels();
        for (int y = 0; y < 210; ++y)
            for (int x = 0; x < 210; ++x)
                if (d.row(y)[x] != 0) {
                    ASSERT_EQ(s.row(y)[x], d.row(y)[x]) << x << "," << y;
                }
        const double share = static_cast<double>(litPixels(dotted)) / litPixels(solid);
        const double expected = (3.0 + width) / 7.0;  // dash plus its caps per period
        EXPECT_NEAR(share, expected, 0.08) << "width " << width;
    }
    // DASHED from the top of a circle of radius 100: lit at the start, dark 9
    // units on (in the gap 8.5 .. 10.5), lit again at 12.
    DrawingContext dc = figureCanvas(210, 210, dashedPen({7, 4}));
    dc.arc({4, 4, 204, 204}, {104, 4}, {104, 4});
    auto at = [&](double units) {
        const double angle = std::numbers::pi / 2 + units / 100.0;  // counter-clockwise from the top
        return dc.getPixel({static_cast<int>(std::lround(104 + 100 * std::cos(angle))),
                            static_cast<int>(std::lround(104 - 100 * std::sin(angle)))});
    };
    EXPECT_EQ(at(0), kWhite);
    EXPECT_EQ(at(5), kWhite);
    EXPECT_EQ(at(9.5), 0u);
    EXPECT_EQ(at(13), kWhite);
}

TEST(DashedCurves, ADashLongerThanTheFigureDrawsItSolid) {
    // The pie's radii carry the pattern on from the arc: a dash that never ends
    // leaves the figure as the solid pen draws it, offsets and all.
    for (const int width : {1, 4}) {
        DrawingContext solid = figureCanvas(64, 64, solidPen(kWhite, width));
        DrawingContext longDash = figureCanvas(64, 64, dashedPen({100000, 100}, width));
        for (DrawingContext* dc : {&solid, &longDash}) {
            dc->pie({4, 6, 58, 50}, {60, 40}, {10, 3});
            dc->ellipse({20, 20, 30, 34});
        }
        EXPECT_EQ(shown(longDash), shown(solid)) << "width " << width;
    }
}

}  // namespace
}  // namespace gravo::gdi
