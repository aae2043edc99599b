// Context state: selection and stock objects, coordinates, pixels, and clipping:
// every primitive under any clip draws exactly its unclipped pixels inside it.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <vector>

#include "canvas.h"

namespace gravo::gdi {
namespace {

using namespace testing;

// select() is overloaded for pens, brushes and bitmaps, and each kind is displaced independently
// of the others.
TEST(Context, SelectReturnsWhatItDisplaced) {
    DrawingContext dc;
    EXPECT_FALSE(dc.bitmap());
    EXPECT_EQ(dc.pen().width(), 1);
    EXPECT_TRUE(dc.pen().cosmetic());
    EXPECT_TRUE(dc.pen().solid());
    EXPECT_EQ(dc.pen().color(), kWhite);
    const Pen old = dc.select(solidPen(kPureRed, 3));
    EXPECT_EQ(old.color(), kWhite);
    // The displaced pen is the 3-wide one selected two lines earlier, which shows that the
    // selection took effect.
    EXPECT_EQ(dc.select(Pen::stockWhite()).width(), 3);
    const Brush was = dc.select(Brush::solid(kPureRed));
    EXPECT_EQ(was.color(), kWhite);
    const Bitmap page = *Bitmap::create(4, 4);
    // A new context holds an empty bitmap, so that is what the first selection hands back.
    // Selecting an empty one afterwards takes the page out again.
    EXPECT_FALSE(dc.select(page));
    EXPECT_TRUE(dc.select(Bitmap{}).sameAs(page));
}

TEST(Context, BitmapsAreCreatedZeroedOrRefused) {
    const auto b = Bitmap::create(3, 2);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->size(), (Size{3, 2}));
    // Three pixels of four bytes each.
    EXPECT_EQ(b->widthBytes(), 12);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(b->pixels().row(y)[x], 0u);
    // A negative side is refused, whereas a zero size below is a valid, empty bitmap.
    EXPECT_FALSE(Bitmap::create(-1, 5));
    EXPECT_FALSE(Bitmap::create(5, -1));
    EXPECT_TRUE(Bitmap::create(0, 0));
    EXPECT_FALSE(Bitmap::create(INT_MAX, INT_MAX));  // more than any machine has
    const Bitmap copy = *b;
    EXPECT_TRUE(copy.sameAs(*b));
}

TEST(Context, PixelsAreWrittenAndReadOnlyInsideClipAndBitmap) {
    DrawingContext dc = canvas(4, 3);
    dc.setPixel({1, 1}, kPureRed);
    EXPECT_EQ(dc.getPixel({1, 1}), kPureRed);
    EXPECT_EQ(dc.getPixel({-1, 0}), kInvalidColor);
    EXPECT_EQ(dc.getPixel({4, 0}), kInvalidColor);
    EXPECT_EQ(dc.getPixel({INT_MIN, INT_MAX}), kInvalidColor);
    dc.setClip(Rect{0, 0, 2, 2});
    dc.setPixel({2, 0}, kPureRed);
    // The clip's right edge is exclusive, so x = 2 is already outside it, and reading there is
    // refused just as writing is.
    EXPECT_EQ(dc.getPixel({2, 0}), kInvalidColor);
    dc.setClip(std::nullopt);
    // With the clip gone the pixel reads 0 and not red: the earlier write was dropped, not merely
    // hidden.
    EXPECT_EQ(dc.getPixel({2, 0}), 0u);
    // Only the colour bits are kept.
    dc.setPixel({0, 0}, 0xFF123456);
    EXPECT_EQ(dc.getPixel({0, 0}), 0x00123456u);
}

TEST(Context, FillRectPaintsTheHalfOpenRectangle) {
    DrawingContext dc = canvas(5, 4);
    dc.fillRect({1, 1, 4, 3}, Brush::solid(kPureRed));
    dc.fillRect({4, 3, 2, 0}, Brush::solid(kPureBlue));  // inside out: nothing
    EXPECT_EQ(shown(dc), rows({".....", ".rrr.", ".rrr.", "....."}));
    // The width from INT_MIN to INT_MAX does not fit in an int, so the rectangle has to be clipped
    // without computing it that way. Only row 3 lies at or below its top.
    dc.fillRect({INT_MIN, 3, INT_MAX, INT_MAX}, Brush::solid(kPureBlue));
    EXPECT_EQ(shown(dc), rows({".....", ".rrr.", ".rrr.", "bbbbb"}));
}

TEST(Context, LogicalPointsAreDevicePointsLessTheViewportOrigin) {
    DrawingContext dc = canvas(6, 6);
    dc.setViewportOrigin({2, 3});
    EXPECT_EQ(dc.logicalToDevice({1, 1}), (Point{3, 4}));
    EXPECT_EQ(dc.deviceToLogical({3, 4}), (Point{1, 1}));
    dc.setPixel({0, 0}, kPureRed);
    // These points are device (0, 0) and (5, 0). All six pixels come out white, so the line
    // includes its end point.
    dc.moveTo({-2, -3});
    dc.lineTo({3, -3});
    EXPECT_EQ(shown(dc), rows({"######", "......", "......", "..r...", "......", "......"}));
    EXPECT_EQ(dc.getPixel({0, 0}), kPureRed);
    // Conversions saturate instead of wrapping.
    dc.setViewportOrigin({INT_MAX, INT_MIN});
    // The true sums lie 5 beyond either end of int and must stop at the limit; a wrapped x would
    // land near INT_MIN, on the opposite side.
    EXPECT_EQ(dc.logicalToDevice({5, -5}), (Point{INT_MAX, INT_MIN}));
    EXPECT_EQ(dc.deviceToLogical({-5, 5}), (Point{INT_MIN, INT_MAX}));
}

TEST(Context, NothingIsDrawnWithoutABitmapOrWithAnEmptyClip) {
    // No bitmap is ever selected here; the calls must simply return, with floodFill reporting
    // false and getPixel the invalid colour.
    DrawingContext none;
    none.moveTo({0, 0});
    none.lineTo({10, 10});
    none.fillRect({0, 0, 10, 10}, Brush::stockBlack());
    none.ellipse({0, 0, 10, 10});
    EXPECT_FALSE(none.floodFill({1, 1}, 0));
    EXPECT_EQ(none.getPixel({0, 0}), kInvalidColor);

    DrawingContext hidden = canvas(8, 8);
    // The right edge is left of the left edge, so the rectangle is empty although its height is
    // positive.
    hidden.setClip(Rect{5, 5, 2, 9});
    hidden.select(Brush::solid(kPureRed));
    hidden.fillRect({0, 0, 8, 8}, Brush::solid(kPureRed));
    hidden.setPixel({3, 3}, kPureRed);
    hidden.ellipse({0, 0, 7, 7});
    const Point tri[] = {{0, 0}, {7, 0}, {0, 7}};
    hidden.polygon(tri);
    EXPECT_FALSE(hidden.floodFill({3, 3}, kWhite));
    EXPECT_EQ(shown(hidden), shown(canvas(8, 8)));
}

TEST(Context, WrappedPixelsWithPaddingKeepThePaddingUntouched) {
    // Four rows of six pixels, of which the bitmap uses four; the last two in each row are padding
    // filled with a marker value.
    std::vector<Pixel> memory(6 * 4, 0xABCDEF);
    Bitmap wrapped = Bitmap::wrap({memory.data(), 4, 4, 6}, nullptr);
    ASSERT_TRUE(wrapped);
    DrawingContext dc;
    dc.select(wrapped);
    dc.select(solidPen(kPureRed, 5));
    // The line starts and ends outside the bitmap, and the wide pen and the oversized fill both
    // run across the right edge where the padding begins.
    dc.moveTo({-3, 1});
    dc.lineTo({9, 2});
    dc.fillRect({-5, -5, 50, 50}, Brush::hatch(HatchStyle::Cross, kPureRed));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 6; ++x)
            EXPECT_EQ(memory[static_cast<std::size_t>(y * 6 + x)], 0xABCDEFu);
}

TEST(Clip, HugePensAndCoordinatesNeverReachOutsideTheBitmap) {
    // The bitmap sits inside a larger block; everything around it must stay as it was.
    std::vector<Pixel> memory(20 * 20, 0xABCDEF);
    // Starts two rows down and two columns in, and keeps the stride of 20, which leaves a border
    // two pixels wide on every side.
    const Bitmap inner = Bitmap::wrap({memory.data() + 2 * 20 + 2, 16, 16, 20}, nullptr);
    const std::uint32_t sparse[] = {1, 2000000};
    const Pen pens[] = {solidPen(kWhite, INT_MAX), solidPen(kWhite, 1000000),
                        Pen::geometric(kWhite, 1000000, sparse), Pen::geometric(kWhite, 1, sparse)};
    // The pens draw over one another in the same memory without a reset, because only the border
    // is checked afterwards, never the picture inside.
    for (const Pen& pen : pens) {
        DrawingContext dc;
        dc.select(inner);
        dc.select(pen);
        dc.select(Brush::hatch(HatchStyle::Cross, kPureRed));
        dc.setMixMode(MixMode::XorPen);
        dc.moveTo({INT_MIN, INT_MIN});
        dc.lineTo({INT_MAX, INT_MAX});
        const Point path[] = {{INT_MIN, 5}, {INT_MAX, 9}, {3, INT_MIN}, {INT_MIN, INT_MAX}};
        dc.polyline(path);
        dc.polygon(path);
        dc.rectangle({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
        dc.ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
        dc.arc({INT_MIN, 3, INT_MAX, 12}, {INT_MAX, 0}, {0, INT_MIN});
        dc.pie({-5, -5, 20, 20}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN});
        // The large origin is added to coordinates that are themselves extreme, so the remaining
        // calls also stress the conversion to device points.
        dc.setViewportOrigin({INT_MAX, INT_MAX});
        dc.ellipse({INT_MIN, INT_MIN, 0, 0});
        dc.floodFill({INT_MIN, INT_MIN}, 0);
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 2 || x >= 18 || y < 2 || y >= 18) {
                ASSERT_EQ(memory[static_cast<std::size_t>(y * 20 + x)], 0xABCDEFu) << x << "," << y;
            }
}

// One drawing operation of each kind with random arguments.
using Draw = std::function<void(DrawingContext&)>;

// Picks every argument now and returns a closure that holds them by value. Calling it on two
// contexts therefore repeats exactly the same drawing, which the comparison below depends on.
Draw randomDrawing(std::mt19937& rng) {
    std::uniform_int_distribution<int> near(-12, 44), kind(0, 8), width(1, 6);
    std::uniform_int_distribution<int> huge(INT_MIN, INT_MAX);
    auto pt = [&] {
        // About one point in nine is taken from the whole int range; the others lie on or near the
        // 32 by 32 canvas.
        return kind(rng) == 0 ? Point{huge(rng), huge(rng)} : Point{near(rng), near(rng)};
    };
    const Point a = pt(), b = pt(), c = pt(), d = pt();
    // The corners are not sorted, so the box may be inside out.
    const Rect box{a.x, a.y, b.x, b.y};
    const int w = width(rng);
    const std::uint32_t dashes[] = {2, 3};
    // Odd widths get the dash pattern and even widths a solid line.
    const Pen pen =
        Pen::geometric(kWhite, w, w % 2 ? std::span(dashes) : std::span<const std::uint32_t>{});
    // Widths 3 and 6 choose the hatch, the other four the solid brush.
    const Brush brush = w % 3 ? Brush::solid(kPureRed) : Brush::hatch(HatchStyle::DiagonalCross, kPureRed);
    switch (kind(rng)) {
        case 0:
            return [=](DrawingContext& dc) {
                dc.select(pen);
                dc.moveTo(a);
                dc.lineTo(b);
            };
        case 1:
            return [=](DrawingContext& dc) {
                const Point p[] = {a, b, c, d};
                dc.select(pen);
                dc.polyline(p);
            };
        case 2:
            return [=](DrawingContext& dc) {
                const Point p[] = {a, b, c, d};
                dc.select(pen);
                dc.select(brush);
                dc.polygon(p);
            };
        case 3:
            return [=](DrawingContext& dc) {
                dc.select(pen);
                dc.select(brush);
                dc.rectangle(box);
            };
        case 4:
            return [=](DrawingContext& dc) {
                dc.select(pen);
                dc.select(brush);
                dc.ellipse(box);
            };
        case 5:
            return [=](DrawingContext& dc) {
                dc.select(pen);
                dc.arc(box, c, d);
            };
        case 6:
            return [=](DrawingContext& dc) {
                dc.select(pen);
                dc.select(brush);
                dc.pie(box, c, d);
            };
        case 7:
            return [=](DrawingContext& dc) { dc.fillRect(box, brush); };
        // Reached for kind 8, the last value the distribution yields.
        default:
            return [=](DrawingContext& dc) { dc.setPixel(a, kPureRed); };
    }
}

TEST(Clip, EveryPrimitiveDrawsItsUnclippedPixelsInsideTheClipAndNothingElse) {
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> edge(-4, 36), origin(-6, 6);
    for (int trial = 0; trial < 600; ++trial) {
        const Draw draw = randomDrawing(rng);
        // The edges may lie beyond the canvas or in reversed order, so clips that cover everything
        // and clips that are empty both occur.
        const Rect clip{edge(rng), edge(rng), edge(rng), edge(rng)};
        const Point shift{origin(rng), origin(rng)};
        DrawingContext free = canvas(32, 32), clipped = canvas(32, 32);
        // Both contexts get the same origin and so the same device pixels. The clip is in device
        // coordinates and is not moved by it.
        free.setViewportOrigin(shift);
        clipped.setViewportOrigin(shift);
        clipped.setClip(clip);
        draw(free);
        draw(clipped);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Inside the clip the unclipped drawing is the reference; outside it the pixel
                // must still be the zero of a new bitmap. This also catches shapes whose outline
                // changes when they are cut.
                const Pixel expected = clip.contains({x, y}) ? free.bitmap().pixels().row(y)[x] : 0;
                ASSERT_EQ(clipped.bitmap().pixels().row(y)[x], expected)
                    << "trial " << trial << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace gravo::gdi
