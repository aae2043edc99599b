// Polygons and rectangles: even-odd interiors against a per-pixel reference, the
// pen outline around them, and how pen and brush share pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "canvas.h"

namespace gravo::gdi {
namespace {

using namespace testing;

TextPicture polygonOn(int width, int height, std::vector<Point> points, const Pen& pen) {
    DrawingContext dc = canvas(width, height);
    dc.select(pen);
    dc.select(Brush::solid(kPureRed));
    dc.polygon(points);
    return pictureOf(dc);
}

TEST(Polygon, FillsTheInsideByTheEvenOddRuleAndOutlinesIt) {
    EXPECT_EQ(text(polygonOn(7, 6, {{1, 1}, {5, 1}, {5, 4}, {1, 4}}, solidPen(kWhite))),
              rows({".......", ".#####.", ".#rrr#.", ".#rrr#.", ".#####.", "......."}));
    // Without a pen: left and top edges in, right and bottom edges out.
    EXPECT_EQ(text(polygonOn(7, 6, {{1, 1}, {5, 1}, {5, 4}, {1, 4}}, Pen::null())),
              rows({".......", ".rrrr..", ".rrrr..", ".rrrr..", ".......", "......."}));
    EXPECT_EQ(text(polygonOn(7, 7, {{0, 0}, {6, 0}, {0, 6}}, Pen::null())),
              rows({"rrrrrr.", "rrrrr..", "rrrr...", "rrr....", "rr.....", "r......", "......."}));
}

TEST(Polygon, AStarDrawnAsOneCrossingPathLeavesItsCentreEmpty) {
    EXPECT_EQ(text(polygonOn(11, 10, {{5, 0}, {8, 9}, {0, 3}, {10, 3}, {2, 9}}, Pen::null())),
              rows({"...........", ".....r.....", ".....r.....", "rrrr..rrrr.", "..rr...rr..",
                    "...r...r...", "...r..r....", "...rr.rr...", "...r...r...", "..........."}));
}

TEST(Polygon, DrawsNothingForFewerThanTwoPointsAndALineForTwo) {
    DrawingContext dc = canvas(5, 3);
    dc.select(Brush::solid(kPureRed));
    const Point one[] = {{2, 1}};
    dc.polygon(one);
    dc.polygon({});
    EXPECT_EQ(shown(dc), rows({".....", ".....", "....."}));
    const Point two[] = {{0, 1}, {4, 1}};
    dc.polygon(two);
    EXPECT_EQ(shown(dc), rows({".....", "#####", "....."}));
}

TEST(Polygon, PenAndBrushAreEachCombinedOncePerPixel) {
    const std::vector<Point> shape = {{1, 1}, {9, 2}, {3, 8}, {8, 7}};
    DrawingContext copy = canvas(11, 10), xored = canvas(11, 10);
    for (DrawingContext* dc : {&copy, &xored}) {
        dc->select(solidPen(kWhite));
        dc->select(Brush::solid(kPureRed));
    }
    xored.setMixMode(MixMode::XorPen);
    copy.polygon(shape);
    xored.polygon(shape);
    EXPECT_EQ(shown(xored), shown(copy));
    xored.polygon(shape);
    EXPECT_EQ(shown(xored), shown(canvas(11, 10)));
}

TEST(Rectangle, LeavesOutTheRightColumnAndTheBottomRow) {
    DrawingContext dc = canvas(8, 7);
    dc.select(Brush::solid(kPureRed));
    dc.rectangle({1, 1, 6, 5});
    EXPECT_EQ(shown(dc), rows({"........", ".#####..", ".#rrr#..", ".#rrr#..", ".#####..",
                               "........", "........"}));
    // Corners in any order; an empty box draws nothing.
    DrawingContext turned = canvas(8, 7);
    turned.select(Brush::solid(kPureRed));
    turned.rectangle({6, 5, 1, 1});
    EXPECT_EQ(shown(turned), shown(dc));
    turned.rectangle({3, 0, 3, 6});
    turned.rectangle({0, 6, 8, 6});
    EXPECT_EQ(shown(turned), shown(dc));
}

TEST(Rectangle, WithoutAPenFillsOnePixelLess) {
    DrawingContext dc = canvas(8, 6);
    dc.select(Pen::null());
    dc.select(Brush::solid(kPureRed));
    dc.rectangle({1, 1, 6, 5});
    EXPECT_EQ(shown(dc),
              rows({"........", ".rrrr...", ".rrrr...", ".rrrr...", "........", "........"}));
}

TEST(Rectangle, WidePensBevelTheCorners) {
    DrawingContext dc = canvas(10, 9);
    dc.select(solidPen(kWhite, 3));
    dc.select(Brush::solid(kPureRed));
    dc.rectangle({2, 2, 8, 7});
    // Band 1.5 each side of the path (2,2) (7,2) (7,6) (2,6); the corners cut off.
    EXPECT_EQ(shown(dc), rows({"..........", "..######..", ".########.", ".########.", ".###rr###.",
                               ".########.", ".########.", "..######..", ".........."}));
}

// Inside by the even-odd rule, straight from the definition: the number of edges
// crossing the row at or left of the pixel's centre is odd. Exact in 128 bits.
bool referenceInside(const std::vector<Point>& pts, std::int64_t px, std::int64_t py) {
    __extension__ using Wide = __int128;
    int crossings = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Point a = pts[i], b = pts[(i + 1) % pts.size()];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        if (py < a.y || py >= b.y) continue;
        // Crossing x = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y) <= px
        const Wide dy = Wide{b.y} - a.y;
        const Wide lhs = Wide{a.x} * dy + Wide{py - a.y} * (Wide{b.x} - a.x);
        if (lhs <= Wide{px} * dy) ++crossings;
    }
    return crossings % 2 == 1;
}

TEST(Polygon, InteriorMatchesTheReferenceOnRandomShapes) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> near(-8, 40), count(3, 12), huge(INT_MIN, INT_MAX);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<Point> pts(static_cast<std::size_t>(count(rng)));
        for (Point& p : pts)
            p = trial % 3 == 2 ? Point{huge(rng), huge(rng)} : Point{near(rng), near(rng)};
        DrawingContext dc = canvas(32, 32);
        dc.select(Pen::null());
        dc.select(Brush::solid(kPureRed));
        dc.polygon(pts);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(dc.getPixel({x, y}) == kPureRed, referenceInside(pts, x, y))
                    << "trial " << trial << " at " << x << "," << y;
    }
}

// The even-odd rule over a whole row at once, for shapes of thousands of edges:
// each edge crossing row py at or left of a pixel's centre flips that pixel and
// every pixel right of it. Exact in 128 bits.
std::vector<bool> referenceRow(const std::vector<Point>& pts, std::int64_t py, int width) {
    __extension__ using Wide = __int128;
    std::vector<int> flips(static_cast<std::size_t>(width) + 1);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Point a = pts[i], b = pts[(i + 1) % pts.size()];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        if (py < a.y || py >= b.y) continue;
        // The first px with a.x * dy + (py - a.y) * (b.x - a.x) <= px * dy.
        const Wide dy = Wide{b.y} - a.y;
        const Wide lhs = Wide{a.x} * dy + Wide{py - a.y} * (Wide{b.x} - a.x);
        Wide first = lhs / dy;
        if (first * dy < lhs) ++first;
        flips[static_cast<std::size_t>(std::clamp<Wide>(first, 0, width))] ^= 1;
    }
    std::vector<bool> inside(static_cast<std::size_t>(width));
    int parity = 0;
    for (int px = 0; px < width; ++px) inside[static_cast<std::size_t>(px)] = parity ^= flips[static_cast<std::size_t>(px)];
    return inside;
}

// Thousands of edges crossing in every row: the ordered edge list is kept by
// insertion, merging and, where many cross at once, a full sort.
TEST(Polygon, LargeCrossingShapesMatchTheReference) {
    std::mt19937 rng(16);
    std::uniform_int_distribution<int> x(-10, 170), y(-10, 130);
    std::vector<Point> random(3000);
    for (Point& p : random) p = {x(rng), y(rng)};
    // Each edge spans nearly half a turn: all of them meet near the centre.
    std::vector<Point> star(3001);
    for (std::size_t i = 0; i < star.size(); ++i) {
        const double angle = 2 * 3.141592653589793 * static_cast<double>(i * 1500 % 3001) / 3001;
        star[i] = {80 + static_cast<int>(70 * std::cos(angle)),
                   60 + static_cast<int>(70 * std::sin(angle))};
    }
    for (const std::vector<Point>* shape : {&random, &star}) {
        DrawingContext dc = canvas(160, 120);
        dc.select(Pen::null());
        dc.select(Brush::solid(kPureRed));
        dc.polygon(*shape);
        int wrong = 0;
        for (int py = 0; py < 120; ++py) {
            const std::vector<bool> inside = referenceRow(*shape, py, 160);
            for (int px = 0; px < 160; ++px)
                wrong += (dc.getPixel({px, py}) == kPureRed) != inside[static_cast<std::size_t>(px)];
        }
        // The row reference agrees with the per-pixel one.
        for (const int py : {7, 60, 113})
            for (const int px : {0, 41, 80, 159})
                ASSERT_EQ(referenceRow(*shape, py, 160)[static_cast<std::size_t>(px)],
                          referenceInside(*shape, px, py));
        EXPECT_EQ(wrong, 0) << (shape == &star ? "star" : "random");
    }
}

// A fill far larger than the caches writes its long runs past them: the pixels are
// those that a mode which reads the page (XOR onto black) gives.
TEST(Polygon, FillsLargerThanTheCachesPaintTheSamePixels) {
    constexpr int kWidth = 2200, kHeight = 2000;
    std::vector<Point> round(1000);
    for (std::size_t i = 0; i < round.size(); ++i) {
        const double angle = 2 * 3.141592653589793 * static_cast<double>(i) / 1000;
        round[i] = {1100 + static_cast<int>(1090 * std::cos(angle)),
                    1000 + static_cast<int>(990 * std::sin(angle))};
    }
    std::vector<Point> pentagram = {{1100, -50}, {1900, 1990}, {-30, 700}, {2230, 700}, {300, 1990}};
    for (const std::vector<Point>* shape : {&round, &pentagram}) {
        DrawingContext copied = canvas(kWidth, kHeight), xored = canvas(kWidth, kHeight);
        for (DrawingContext* dc : {&copied, &xored}) {
            dc->select(Pen::null());
            dc->select(Brush::solid(kPureRed));
        }
        xored.setMixMode(MixMode::XorPen);
        copied.polygon(*shape);
        xored.polygon(*shape);
        const PixelView a = copied.bitmap().pixels(), b = xored.bitmap().pixels();
        int differing = 0, painted = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                differing += a.row(y)[x] != b.row(y)[x];
                painted += a.row(y)[x] != 0;
            }
        EXPECT_EQ(differing, 0) << (shape == &round ? "round" : "pentagram");
        EXPECT_GT(painted, kWidth * kHeight / 5);
    }
}

TEST(Polygon, OutlineAndInteriorTogetherCoverTheFigure) {
    // Every pixel is pen where the outline alone would draw, else brush where the
    // interior alone would fill, else untouched. The outline alone is the polygon
    // with a brush of the background colour; with one-pixel pens it is also the
    // closed polyline.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> near(-4, 28), count(3, 9), width(1, 4);
    for (int trial = 0; trial < 100; ++trial) {
        std::vector<Point> pts(static_cast<std::size_t>(count(rng)));
        for (Point& p : pts) p = {near(rng), near(rng)};
        const Pen pen = solidPen(kWhite, width(rng));
        DrawingContext both = canvas(24, 24), outline = canvas(24, 24), inside = canvas(24, 24);
        both.select(pen);
        both.select(Brush::solid(kPureRed));
        both.polygon(pts);
        outline.select(pen);
        outline.select(Brush::stockBlack());
        outline.polygon(pts);
        if (pen.width() == 1) {
            std::vector<Point> closed = pts;
            closed.push_back(pts.front());
            DrawingContext line = canvas(24, 24);
            line.polyline(closed);
            ASSERT_EQ(shown(line), shown(outline));
        }
        inside.select(Pen::null());
        inside.select(Brush::solid(kPureRed));
        inside.polygon(pts);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const ColorRef expected = outline.getPixel({x, y}) == kWhite ? kWhite
                                          : inside.getPixel({x, y}) == kPureRed  ? kPureRed
                                                                             : 0;
                ASSERT_EQ(both.getPixel({x, y}), expected)
                    << "trial " << trial << " at " << x << "," << y;
            }
        }
    }
}

TEST(Polygon, HandlesAHundredThousandPoints) {
    // The square (2,2)-(12,12) with every point of its edges listed.
    std::vector<Point> pts;
    for (int i = 0; i < 25000; ++i) pts.push_back({2 + i * 10 / 25000, 2});
    for (int i = 0; i < 25000; ++i) pts.push_back({12, 2 + i * 10 / 25000});
    for (int i = 0; i < 25000; ++i) pts.push_back({12 - i * 10 / 25000, 12});
    for (int i = 0; i < 25000; ++i) pts.push_back({2, 12 - i * 10 / 25000});
    const std::vector<Point> square = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    EXPECT_EQ(text(polygonOn(16, 16, pts, solidPen(kWhite))),
              text(polygonOn(16, 16, square, solidPen(kWhite))));
    EXPECT_EQ(text(polygonOn(16, 16, pts, solidPen(kWhite, 3))),
              text(polygonOn(16, 16, square, solidPen(kWhite, 3))));
}

}  // namespace
}  // namespace gravo::gdi
