// One-pixel and wide lines: which pixels light, end points, clipping against any
// coordinates, polylines, dashes and square caps.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

#include "canvas.h"

namespace gravo::gdi {
namespace {

using namespace testing;

// Draws a single line on a fresh black bitmap and returns the resulting picture. moveTo has to
// come first, since lineTo starts from the current position. Tests that pass no pen get the
// one-pixel white one.
TextPicture lineOn(int width, int height, Point a, Point b, const Pen& pen = Pen::stockWhite()) {
    DrawingContext dc = canvas(width, height);
    dc.select(pen);
    dc.moveTo(a);
    dc.lineTo(b);
    return pictureOf(dc);
}

TEST(Line, LightsBothEndsAndThePixelNearestTheIdealLine) {
    // Each expected picture also sets the canvas size. In (0,0)-(4,2) the ideal row is 0.5 at
    // column 1 and 1.5 at column 3; both halves go towards the left end, giving rows 0 and 1.
    const struct {
        Point a, b;
        TextPicture expected;
    } cases[] = {
        {{0, 0}, {7, 3}, {"##......", "..##....", "....##..", "......##"}},
        // Exact halves go to the end with the smaller major coordinate.
        {{0, 0}, {4, 2}, {"##...", "..##.", "....#", "....."}},
        {{0, 2}, {4, 0}, {"....#", "..##.", "##...", "....."}},
        {{1, 0}, {2, 3}, {".#...", ".#...", "..#..", "..#.."}},
        {{4, 3}, {0, 3}, {".....", ".....", ".....", "#####"}},
        {{2, 1}, {2, 1}, {".....", "..#..", ".....", "....."}},
    };
    // Swapping the end points must not change a pixel, so ties have to be settled by the
    // coordinates and not by the drawing direction.
    for (const auto& c : cases) {
        const int w = static_cast<int>(c.expected[0].size());
        const int h = static_cast<int>(c.expected.size());
        EXPECT_EQ(text(lineOn(w, h, c.a, c.b)), text(c.expected));
        EXPECT_EQ(text(lineOn(w, h, c.b, c.a)), text(c.expected)) << "drawn backwards";
    }
}

TEST(Line, LineToMovesTheCurrentPosition) {
    DrawingContext dc = canvas(4, 4);
    // moveTo returns the position it replaces, which is the origin in a new context.
    EXPECT_EQ(dc.moveTo({1, 1}), (Point{0, 0}));
    dc.lineTo({3, 2});
    EXPECT_EQ(dc.currentPosition(), (Point{3, 2}));
}

// The pixel of an x-major line at column x, straight from the rule: the offset
// nearest to (x - x0) * dy / dx, exact halves towards the left end.
std::int64_t referenceRow(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                          std::int64_t x) {
    // Ties go to the left end, so the ends are put in order first; the result is then the same for
    // both drawing directions.
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // With ends at INT_MIN and INT_MAX, dx and dy come close to 2^32, and twice their product no
    // longer fits in 64 bits.
    __extension__ using Wide = __int128;
    const Wide dx = x1 - x0, dy = y1 > y0 ? y1 - y0 : y0 - y1;
    // num / den is the ideal offset minus one half, so its ceiling rounds to the nearest row with
    // halves going down. For (0,0)-(4,2) den is 8: column 1 gives num 0 and offset 0, column 2
    // gives 4 and offset 1, column 3 gives 8 and offset 1. dx must not be 0; the caller handles
    // that case itself.
    const Wide num = 2 * (x - x0) * dy - dx, den = 2 * dx;
    Wide offset = num / den;
    // Division truncates towards zero, which already is the ceiling for a negative num. Only a
    // positive remainder needs the step up.
    if (num % den != 0 && num > 0) ++offset;  // ceil
    return static_cast<std::int64_t>(y1 > y0 ? y0 + offset : y0 - offset);
}

TEST(Line, ClipsExactlyForAnyCoordinates) {
    std::mt19937 rng(12345);
    const std::int64_t extremes[] = {INT_MIN, INT_MIN + 1, -100000, -1, 0, 7, 40, 100000, INT_MAX};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(extremes) - 1);
    std::uniform_int_distribution<int> small(-20, 60);
    for (int trial = 0; trial < 400; ++trial) {
        // Odd trials draw from the extremes, even ones from a range around the canvas, so both far
        // clipping and ordinary slopes are covered.
        auto coordinate = [&] { return trial % 2 ? extremes[pick(rng)] : small(rng); };
        const Point a{static_cast<int>(coordinate()), static_cast<int>(coordinate())};
        const Point b{static_cast<int>(coordinate()), static_cast<int>(coordinate())};
        // One operand is widened before the subtraction, because INT_MAX - INT_MIN overflows an
        // int.
        const std::int64_t adx = std::abs(std::int64_t{b.x} - a.x);
        const std::int64_t ady = std::abs(std::int64_t{b.y} - a.y);
        DrawingContext dc = canvas(40, 30);
        // The clip lies inside the bitmap on all four sides, so a pixel drawn past the clip still
        // lands on the bitmap and is seen.
        dc.setClip(Rect{3, 2, 37, 28});
        dc.moveTo(a);
        dc.lineTo(b);
        // Compare along the major axis; transpose y-major lines.
        const bool xMajor = adx >= ady;
        for (int v = 0; v < 30; ++v) {
            for (int u = 0; u < 40; ++u) {
                const bool lit = dc.bitmap().pixels().row(v)[u] != 0;
                const std::int64_t M = xMajor ? u : v, m = xMajor ? v : u;
                const std::int64_t aM = xMajor ? a.x : a.y, am = xMajor ? a.y : a.x;
                const std::int64_t bM = xMajor ? b.x : b.y, bm = xMajor ? b.y : b.x;
                // The range check comes first and guards the reference. Equal major ends mean that
                // the minor ends are equal too, as the major span is the larger one; the line is
                // then a single pixel, and referenceRow would divide by zero.
                bool expected = M >= std::min(aM, bM) && M <= std::max(aM, bM) &&
                                (aM == bM ? m == am : referenceRow(aM, am, bM, bm, M) == m);
                expected = expected && u >= 3 && u < 37 && v >= 2 && v < 28;
                ASSERT_EQ(lit, expected) << "line (" << a.x << "," << a.y << ")-(" << b.x << ","
                                         << b.y << ") at " << u << "," << v;
            }
        }
    }
}

TEST(Polyline, DrawsEachSegmentAndNothingForFewerThanTwoPoints) {
    DrawingContext dc = canvas(6, 4);
    const Point one[] = {{1, 1}};
    dc.polyline(one);
    dc.polyline({});
    EXPECT_EQ(shown(dc), rows({"......", "......", "......", "......"}));
    const Point path[] = {{0, 0}, {5, 0}, {5, 3}, {0, 3}};
    dc.polyline(path);
    EXPECT_EQ(shown(dc), rows({"######", ".....#", ".....#", "######"}));
    // The path ends at (0,3), yet the current position is still the origin: unlike lineTo,
    // polyline doesn't move it.
    EXPECT_EQ(dc.currentPosition(), (Point{0, 0}));
}

TEST(Polyline, CombinesEveryPixelOnceWhereTheModeReadsThePixel) {
    // Crossing itself and turning back over its own pixels.
    const Point path[] = {{0, 0}, {4, 4}, {4, 0}, {0, 4}, {0, 0}, {2, 0}};
    // On black, white combined once by exclusive-or looks like a plain copy, while a second time
    // turns the pixel black again. Equal pictures therefore prove that shared pixels such as the
    // crossing at (2,2) are combined once.
    DrawingContext copy = canvas(5, 5), xored = canvas(5, 5);
    copy.polyline(path);
    xored.setMixMode(MixMode::XorPen);
    xored.polyline(path);
    EXPECT_EQ(shown(xored), shown(copy));
    EXPECT_EQ(shown(copy), rows({"###.#", "##.##", "#.#.#", "##.##", "#...#"}));
}

TEST(Polyline, HandlesAHundredThousandPoints) {
    std::vector<Point> zigzag;
    // Each segment runs two million pixels across and only a few are visible, so the cost must not
    // grow with the unclipped length.
    for (int i = 0; i < 100000; ++i) zigzag.push_back({i % 2 ? 1000000 : -1000000, i % 50});
    DrawingContext dc = canvas(16, 16);
    dc.setMixMode(MixMode::XorPen);
    dc.polyline(zigzag);
    // The last pass copies, so the pixel checked below doesn't depend on what the exclusive-or
    // pass left there.
    dc.setMixMode(MixMode::CopyPen);
    dc.select(solidPen(kWhite, 3));
    dc.polyline(zigzag);
    EXPECT_EQ(dc.getPixel({8, 8}), kWhite);
}

Pen dashed(std::initializer_list<std::uint32_t> lengths, int width = 1) {
    const std::vector<std::uint32_t> v(lengths);
    return Pen::geometric(kWhite, width, v);
}

TEST(Dashes, OnePixelDashesCoverTheirLengthPlusOne) {
    // A dash of n lights n + 1 pixels and a gap of n leaves n - 1 dark, so {3, 4} gives 4 lit and
    // 3 dark. With {2, 3, 4} the second round starts with a gap: 3 lit, 2 dark, 5 lit, 1 dark, 4
    // lit, 3 dark, and only then does the pattern repeat.
    const struct {
        Pen pen;
        const char* expected;
    } cases[] = {
        {dashed({3, 4}), "####...####...####...#"},        // dotted
        {dashed({7, 4}), "########...########..."},        // dashed
        {dashed({3, 4, 7, 4}), "####...########...####"},  // centre line
        {dashed({0, 2}), "#.#.#.#.#.#.#.#.#.#.#."},        // 0x5555
        {dashed({16, 0}), "######################"},       // solid
        {dashed({0, 0}), "######################"},        // nothing but zero gaps
        {dashed({2, 3, 4}), "###..#####.####...###."},     // odd count: roles swap
        {dashed({3, 1}), "######################"},        // a gap of 1 leaves nothing
        {dashed({3}), "######################"},           // too few entries: solid
    };
    for (const auto& c : cases) {
        const TextPicture p = lineOn(22, 1, {0, 0}, {21, 0}, c.pen);
        EXPECT_EQ(p[0], c.expected);
    }
}

TEST(Dashes, RunOnAcrossTheVerticesOfAPolyline) {
    DrawingContext dc = canvas(9, 7);
    dc.select(dashed({7, 4}));
    // A corner pixel takes one position, not two: (4,0) is position 4 and (4,6) is position 10.
    // Counting it for both segments would shift the dashes behind it.
    const Point path[] = {{0, 0}, {4, 0}, {4, 6}, {8, 6}};
    dc.polyline(path);
    // Positions 0..7 lit, 8..10 dark, 11..18 lit: across both corners.
    EXPECT_EQ(shown(dc), rows({"#####....", "....#....", "....#....", "....#....", ".........",
                               ".........", ".....####"}));
}

TEST(Dashes, WideDashesGetSquareCapsAtBothEnds) {
    // Dashes at 0 and 11 with caps 1.5 long; the next would start past the end.
    const TextPicture p = lineOn(26, 5, {2, 2}, {23, 2}, dashed({7, 4}, 3));
    // The first dash spans 2 to 9, with caps 0.5 to 10.5, and lights columns 1 to 10. The second
    // reaches from 11.5 to 21.5, so the gap of 4 shrinks to one dark column.
    EXPECT_EQ(text(p), rows({"..........................", ".##########.##########....",
                             ".##########.##########....", ".##########.##########....",
                             ".........................."}));
}

TEST(WidePen, SquareCapsReachHalfTheWidthPastEachEnd) {
    // Width 2 covers 1 to 9 across and 0 to 2 down; pixels on the right and bottom edges stay out,
    // leaving columns 1 to 8 and rows 0 and 1.
    EXPECT_EQ(text(lineOn(11, 4, {2, 1}, {8, 1}, solidPen(kWhite, 2))),
              rows({".########..", ".########..", "...........", "..........."}));
    EXPECT_EQ(text(lineOn(11, 5, {2, 2}, {8, 2}, solidPen(kWhite, 3))),
              rows({"...........", ".#########.", ".#########.", ".#########.", "..........."}));
    // A line of no length is a square the width of the pen.
    EXPECT_EQ(text(lineOn(5, 5, {2, 2}, {2, 2}, solidPen(kWhite, 3))),
              rows({".....", ".###.", ".###.", ".###.", "....."}));
    // Width 0 still draws, as a one-pixel line.
    EXPECT_EQ(text(lineOn(3, 3, {1, 1}, {1, 1}, solidPen(kWhite, 0))), rows({"...", ".#.", "..."}));
}

TEST(WidePen, SegmentsMeetWithABevel) {
    DrawingContext dc = canvas(11, 11);
    dc.select(solidPen(kWhite, 3));
    const Point path[] = {{2, 2}, {8, 2}, {8, 8}};
    dc.polyline(path);
    // The bevel runs from (8,0.5) to (9.5,2), along x - y = 7.5. Pixel (9,1) has a difference of 8
    // and is cut off, while (8,1) and (9,2) have 7 and stay.
    EXPECT_EQ(shown(dc), rows({"...........", ".########..", ".#########.", ".#########.",
                               ".......###.", ".......###.", ".......###.", ".......###.",
                               ".......###.", ".......###.", "..........."}));
}

TEST(WidePen, ASolidLineIsTheSameAsOneLongDash) {
    // The solid line takes a shortcut; a dash longer than the line takes the way
    // every dashed or joined stroke goes. Both must give the same pixels.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> coord(-10, 50), width(2, 9);
    for (int trial = 0; trial < 300; ++trial) {
        const Point a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
        const int w = width(rng);
        // No line here is longer than about 85 pixels, so the dash of 1000 never reaches its gap.
        ASSERT_EQ(text(lineOn(40, 40, a, b, solidPen(kWhite, w))),
                  text(lineOn(40, 40, a, b, dashed({1000, 100}, w))))
            << "trial " << trial;
    }
}

TEST(WidePen, CombinesEveryPixelOnceInXorMode) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> coord(-5, 45);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<Point> path;
        for (int i = 0; i < 6; ++i) path.push_back({coord(rng), coord(rng)});
        DrawingContext copy = canvas(40, 40), xored = canvas(40, 40);
        // Widths run from 2 to 6, and both contexts must get the same pen for the pictures to be
        // comparable.
        copy.select(solidPen(kWhite, 2 + trial % 5));
        xored.select(solidPen(kWhite, 2 + trial % 5));
        xored.setMixMode(MixMode::XorPen);
        copy.polyline(path);
        xored.polyline(path);
        ASSERT_EQ(shown(xored), shown(copy));
    }
}

}  // namespace
}  // namespace gravo::gdi
