// Stretched transfers: the filter's values when enlarging, shrinking and mixing the
// two, exact copies at equal size, and clipping that cuts the picture without
// changing the pixels that remain.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "platform/gdi/drawing_context.h"

namespace gravo::gdi {
namespace {

// All three channels get the same value, so the result does not depend on their order. v must lie
// in 0 to 255, or it spills into the neighbouring channel.
constexpr Pixel gray(int v) {
    return static_cast<Pixel>(v << 16 | v << 8 | v);
}

Bitmap bitmapOf(int width, int height, const std::vector<Pixel>& pixels) {
    // The list holds the rows from the top without padding, so it needs at least width * height
    // values. Rows of the bitmap are reached through row(), as their distance in memory may differ
    // from the width.
    Bitmap b = *Bitmap::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            b.pixels().row(y)[x] = pixels[static_cast<std::size_t>(y * width + x)];
    }
    return b;
}

std::vector<Pixel> pixelsOf(const Bitmap& b) {
    // The counterpart of bitmapOf: rows are appended from the top, each cut to the visible width,
    // so that results compare as plain lists.
    std::vector<Pixel> out;
    for (int y = 0; y < b.height(); ++y)
        out.insert(out.end(), b.pixels().row(y), b.pixels().row(y) + b.width());
    return out;
}

// Stretches source onto place of a fresh width x height target.
std::vector<Pixel> stretched(const Bitmap& source, Rect place, int width, int height,
                             std::optional<Rect> clip = std::nullopt, Point origin = {}) {
    DrawingContext dc;
    // The target stays in a variable because the pixels are read from it after drawing: the
    // context draws into the bitmap that was selected, not into a copy. Pixels that the transfer
    // leaves alone read as 0.
    Bitmap target = *Bitmap::create(width, height);
    dc.select(target);
    dc.setClip(clip);
    dc.setViewportOrigin(origin);
    dc.stretchBlt(place, source);
    return pixelsOf(target);
}

TEST(StretchBlt, FilterValues) {
    // Enlarging maps pixel centres back: 2 to 4 pixels puts them at -0.25, 0.25, 0.75 and 1.25,
    // held at the ends, so 0 and 200 give 0, 50, 150 and 200. Shrinking weighs by covered area: 3
    // to 2 pixels takes 1.5 source pixels each, so the first is (0 + 90 / 2) / 1.5 = 30. Halves
    // round up, as 255 / 2 becomes 0x80.
    const struct {
        const char* name;
        int sw, sh;
        std::vector<Pixel> source;
        int tw, th;
        std::vector<Pixel> expected;
    } cases[] = {
        {"2x up interpolates between neighbours and holds the edges",
         2,
         1,
         {gray(0), gray(200)},
         4,
         1,
         {gray(0), gray(50), gray(150), gray(200)}},
        {"2x up in both directions",
         2,
         2,
         {gray(0), gray(80), gray(160), gray(240)},
         4,
         4,
         {gray(0), gray(20), gray(60), gray(80),       //
          gray(40), gray(60), gray(100), gray(120),    //
          gray(120), gray(140), gray(180), gray(200),  //
          gray(160), gray(180), gray(220), gray(240)}},
        {"3x down averages each 3 x 3 block",
         6,
         3,
         {gray(0), gray(10), gray(20), gray(200), gray(200), gray(200),   //
          gray(30), gray(40), gray(50), gray(200), gray(200), gray(200),  //
          gray(60), gray(70), gray(80), gray(200), gray(200), gray(200)},
         2,
         1,
         {gray(40), gray(200)}},
        {"3 to 2 weighs the shared pixel by half",
         3,
         1,
         {gray(0), gray(90), gray(180)},
         2,
         1,
         {gray(30), gray(150)}},
        {"1 x N onto a wider and equally high rectangle",
         1,
         3,
         {gray(0), gray(90), gray(180)},
         3,
         3,
         {gray(0), gray(0), gray(0), gray(90), gray(90), gray(90), gray(180), gray(180),
          gray(180)}},
        {"1 x N down to one pixel", 1, 3, {gray(0), gray(90), gray(180)}, 1, 1, {gray(90)}},
        {"one pixel onto many", 1, 1, {0x123456}, 3, 2, std::vector<Pixel>(6, 0x123456)},
        {"shrinking across, enlarging down",
         4,
         1,
         {gray(10), gray(30), gray(100), gray(200)},
         2,
         3,
         {gray(20), gray(150), gray(20), gray(150), gray(20), gray(150)}},
        {"each channel on its own", 2, 1, {0xFF0000, 0x0000FF}, 1, 1, {0x800080}},
    };
    for (const auto& c : cases) {
        const Bitmap source = bitmapOf(c.sw, c.sh, c.source);
        // The rectangle fills the target exactly, so the whole scaled picture is compared.
        EXPECT_EQ(stretched(source, {0, 0, c.tw, c.th}, c.tw, c.th), c.expected) << c.name;
    }
}

TEST(StretchBlt, EqualSizeIsAnExactCopyAtTheLogicalPosition) {
    const Bitmap source = bitmapOf(2, 2, {1, 2, 3, 4});
    // The origin (1,1) moves the rectangle to (1,1)-(3,3), which are the indexes 5, 6, 9 and 10 of
    // a target four pixels wide.
    EXPECT_EQ(stretched(source, {0, 0, 2, 2}, 4, 3, std::nullopt, {1, 1}),
              (std::vector<Pixel>{0, 0, 0, 0, 0, 1, 2, 0, 0, 3, 4, 0}));
    // The rectangle starts one column left of the target and on its last row, so only the source's
    // top right pixel, 2, is visible, at (0,2).
    EXPECT_EQ(stretched(source, {-1, 2, 1, 4}, 3, 3),
              (std::vector<Pixel>{0, 0, 0, 0, 0, 0, 2, 0, 0}));
}

TEST(StretchBlt, ClippingKeepsTheValuesOfTheVisiblePixels) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        // Both ends are included.
        auto between = [&](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(random);
        };
        const int sw = between(1, 9), sh = between(1, 9);
        std::vector<Pixel> pixels(static_cast<std::size_t>(sw * sh));
        // The mask clears the unused top byte, leaving plain colours.
        for (Pixel& p : pixels) p = static_cast<Pixel>(random()) & 0xFFFFFFu;
        const Bitmap source = bitmapOf(sw, sh, pixels);
        const int pw = between(1, 20), ph = between(1, 20);
        // The unclipped picture is the reference. A clipped transfer has to match it pixel for
        // pixel, which fails if the scale is worked out from the visible part instead of from the
        // full rectangle.
        const std::vector<Pixel> whole = stretched(source, {0, 0, pw, ph}, pw, ph);

        // At -pw the picture ends just left of the target and at 8 it starts just right of it, so
        // positions entirely outside occur as well.
        const Point at{between(-pw, 8), between(-ph, 8)};
        // The right edge may come out left of the left one, as with 6 and 0. Such a clip contains
        // no pixel, and the target must stay empty.
        const Rect clip{between(-2, 6), between(-2, 6), between(0, 10), between(0, 10)};
        const std::vector<Pixel> cut =
            stretched(source, {at.x, at.y, at.x + pw, at.y + ph}, 8, 8, clip);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Both the clip and the picture include their left and top edges and exclude the
                // right and bottom ones.
                const bool shown = x >= clip.left && x < clip.right && y >= clip.top &&
                                   y < clip.bottom && x - at.x >= 0 && x - at.x < pw &&
                                   y - at.y >= 0 && y - at.y < ph;
                // The index into the reference is only computed for shown pixels, where it is
                // within range; elsewhere the fresh target's 0 is expected.
                const Pixel want =
                    shown ? whole[static_cast<std::size_t>((y - at.y) * pw + x - at.x)] : 0;
                ASSERT_EQ(cut[static_cast<std::size_t>(y * 8 + x)], want)
                    << "round " << round << " at " << x << "," << y;
            }
        }
    }
}

TEST(StretchBlt, EmptyRectanglesOrSourcesDrawNothing) {
    const Bitmap source = bitmapOf(1, 1, {0xFFFFFF});
    const std::vector<Pixel> blank(4, 0);
    // The last two have their right edge left of the left one. They count as empty; the picture is
    // not mirrored.
    for (Rect r : {Rect{0, 0, 0, 2}, Rect{0, 0, 2, 0}, Rect{2, 2, 0, 0}, Rect{1, 0, 0, 2}}) {
        EXPECT_EQ(stretched(source, r, 2, 2), blank);
    }
    // Neither source has a pixel to read: one is default-constructed, the other has rows but no
    // columns.
    EXPECT_EQ(stretched(Bitmap{}, {0, 0, 2, 2}, 2, 2), blank);
    EXPECT_EQ(stretched(*Bitmap::create(0, 5), {0, 0, 2, 2}, 2, 2), blank);
}

TEST(StretchBlt, HugeRectanglesTouchOnlyTheVisiblePixels) {
    const Bitmap corners = bitmapOf(2, 2, {gray(10), gray(20), gray(30), gray(40)});
    // The visible pixels lie deep inside the top left quarter of the picture.
    EXPECT_EQ(stretched(corners, {0, 0, INT_MAX, INT_MAX}, 3, 2), std::vector<Pixel>(6, gray(10)));
    // The rectangle is 2^31 + 1 pixels wide, more than an int holds. Its only visible pixel is
    // (0,0), the last one before the right and bottom edges, so it shows the bottom right source
    // pixel.
    EXPECT_EQ(stretched(corners, {INT_MIN, INT_MIN, 1, 1}, 2, 2),
              (std::vector<Pixel>{gray(40), 0, 0, 0}));
    const Bitmap plain = bitmapOf(1, 1, {0x102030});
    // Adding the origin puts the left edge at INT_MIN + INT_MAX = -1 and the right edge at twice
    // INT_MAX, beyond the range of int. The rectangle still covers the whole target.
    EXPECT_EQ(
        stretched(plain, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 3, 3, std::nullopt, {INT_MAX, 5}),
        std::vector<Pixel>(9, 0x102030));
}

TEST(StretchBlt, OntoItsOwnBitmapReadsThePictureAsItWas) {
    // The top left 2 x 2 pixels enlarged over the whole 4 x 4 bitmap, and the whole
    // bitmap shrunk into its middle.
    const std::vector<Pixel> start{gray(0),   gray(40),  gray(80),  gray(120),  //
                                   gray(160), gray(200), gray(240), gray(20),   //
                                   gray(60),  gray(100), gray(140), gray(180),  //
                                   gray(220), gray(30),  gray(70),  gray(110)};
    // The corner's values again, but in storage of their own, so the expected result comes from a
    // transfer without overlap.
    const Bitmap corner = bitmapOf(2, 2, {gray(0), gray(40), gray(160), gray(200)});
    const Bitmap copy = bitmapOf(4, 4, start);
    const struct {
        Rect place;
        std::vector<Pixel> expected;
    } cases[] = {
        {{0, 0, 4, 4}, stretched(corner, {0, 0, 4, 4}, 4, 4)},
        {{1, 1, 3, 3},
         [&] {
             std::vector<Pixel> want = start;
             // The same shrinking from a separate copy onto a blank target; only the four pixels
             // inside the rectangle are of use.
             const std::vector<Pixel> small = stretched(copy, {1, 1, 3, 3}, 4, 4);
             // These are (1,1), (2,1), (1,2) and (2,2) in a bitmap four pixels wide. The pixels
             // around them must keep their start values.
             for (std::size_t i : {5u, 6u, 9u, 10u}) want[i] = small[i];
             return want;
         }()},
    };
    for (const auto& c : cases) {
        // Each case needs a new page, since drawing overwrites its own source.
        Bitmap page = bitmapOf(4, 4, start);
        DrawingContext dc;
        dc.select(page);
        if (c.place.width() == 4) {
            // Only the corner is the source: a view of the same pixels.
            const Bitmap cornerOfPage =
                Bitmap::wrap({page.pixels().data, 2, 2, page.pixels().stride}, nullptr);
            // The view keeps the page's stride, so its second row is the start of the page's
            // second row. Writing straight from it would spoil the source: target pixel (1,0)
            // becomes 10, replacing the 40 that later pixels still need.
            dc.stretchBlt(c.place, cornerOfPage);
        } else {
            // Here source and target are the very bitmap selected into the context.
            dc.stretchBlt(c.place, page);
        }
        EXPECT_EQ(pixelsOf(page), c.expected) << c.place.left;
    }
}

}  // namespace
}  // namespace gravo::gdi
