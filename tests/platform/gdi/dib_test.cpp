// DIB rows: sizes and padding, the exact bytes of each depth, nearest-color
// mapping, round trips at every depth, and rows read back from views that other
// code holds (top-down, 16 and 32 bits, short or odd input).
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "canvas.h"
#include "platform/gdi/dib.h"

namespace gravo::gdi {
namespace {

using testing::canvas;
using testing::TextPicture;

Bitmap bitmapOf(const TextPicture& p) {
    return canvas(p).bitmap();
}

// Copies width pixels from each row, top row first, so a stride longer than the width does not
// affect the comparison.
std::vector<Pixel> pixelsOf(const Bitmap& b) {
    std::vector<Pixel> out;
    for (int y = 0; y < b.height(); ++y)
        out.insert(out.end(), b.pixels().row(y), b.pixels().row(y) + b.width());
    return out;
}

TEST(Dib, RowsArePaddedToWholeWords) {
    // Bits are rounded up to whole 32-bit words: 10 pixels of 24 bits are 30 bytes, stored as 32,
    // and 33 pixels of 1 bit need 5 bytes, stored as 8. The INT_MAX case must be computed in 64
    // bits, because three times that width overflows an int.
    const struct {
        std::int64_t width;
        int bits;
        std::int64_t bytes;
    } cases[] = {
        {10, 1, 4},
        {10, 4, 8},
        {10, 8, 12},
        {10, 24, 32},
        {640, 24, 1920},
        {641, 24, 1924},
        {1, 1, 4},
        {32, 1, 4},
        {33, 1, 8},
        {0, 24, 0},
        {INT_MAX, 24, (std::int64_t{INT_MAX} * 3 + 3) / 4 * 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dibRowBytes(c.width, c.bits), c.bytes) << c.width << " x " << c.bits;
}

TEST(Dib, TrueColorRowsAreBottomUpBlueGreenRedWithZeroPadding) {
    const Bitmap bitmap = bitmapOf({
        "rgb",
        "#.y",
    });
    const std::optional<Dib> dib = toDib(bitmap, 24);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->width, 3);
    EXPECT_EQ(dib->height, 2);
    EXPECT_TRUE(dib->colors.empty());
    // The bottom picture row comes first. Three pixels take 9 bytes, so three zero bytes fill each
    // row up to 12.
    EXPECT_EQ(dib->rows, (std::vector<std::uint8_t>{
                             0xFF, 0xFF, 0xFF, 0, 0,    0, 0,    0xFF, 0xFF, 0, 0, 0,  // # . y
                             0,    0,    0xFF, 0, 0xFF, 0, 0xFF, 0,    0,    0, 0, 0,  // r g b
                         }));
}

TEST(Dib, IndexedRowsPackTheLeftmostPixelHighest) {
    const Bitmap bitmap = bitmapOf({"#.##.....#"});
    const std::optional<Dib> one = toDib(bitmap, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->colors.size(), 2u);
    // White is index 1. The first eight pixels fill one byte, and the last two, black and white,
    // sit at the top of the second as 01.
    EXPECT_EQ(one->rows, (std::vector<std::uint8_t>{0b10110000, 0b01000000, 0, 0}));

    const std::optional<Dib> four = toDib(bitmapOf({"#.r"}), 4);
    ASSERT_TRUE(four);
    ASSERT_EQ(four->colors.size(), 16u);
    // White is entry 15; pure red is nearest to the dark red entry 4.
    EXPECT_EQ(four->rows, (std::vector<std::uint8_t>{0xF0, 0x40, 0, 0}));

    const std::optional<Dib> eight = toDib(bitmapOf({"#.r"}), 8);
    ASSERT_TRUE(eight);
    ASSERT_EQ(eight->colors.size(), 256u);
    // Entries found in the table: white 15, black 0, red in the cube at 16 + 5 * 36.
    EXPECT_EQ(eight->rows, (std::vector<std::uint8_t>{15, 0, 16 + 180, 0}));
}

TEST(Dib, NearestColorMapping) {
    // Mid-range colours sit close to the decision points: at 1 bit, gray 100 goes to black and
    // gray 200 to white, while pure red is nearer to black because two of its three channels
    // match. At 8 bits 0x333366 is step 1, 1, 2 of the colour cube, hence 16 + 36 + 6 + 2.
    const struct {
        int bits;
        Pixel color;
        int index;
    } cases[] = {
        {1, 0x646464, 0}, {1, 0xC8C8C8, 1},   {1, 0xFF0000, 0},   {4, 0xFA0505, 4},
        {4, 0xC0C0C0, 7}, {4, 0x7F7FFF, 9},   {4, 0xFFFF10, 14},  {8, 0x333366, 16 + 36 + 6 + 2},
        {8, 0x7F7F7F, 8}, {8, 0x090909, 232}, {8, 0xEDEDEE, 255},
    };
    for (const auto& c : cases) {
        Bitmap b = *Bitmap::create(1, 1);
        b.pixels().data[0] = c.color;
        const std::optional<Dib> dib = toDib(b, c.bits);
        ASSERT_TRUE(dib);
        // The single pixel occupies the highest bits of the first byte, so the shift is 7 at 1
        // bit, 4 at 4 bits and 0 at 8 bits.
        const int index = dib->rows[0] >> (8 - c.bits);
        EXPECT_EQ(index, c.index) << c.bits << " bits, " << std::hex << c.color;
    }
}

TEST(Dib, StandardTables) {
    EXPECT_EQ(standardColorTable(1).size(), 2u);
    EXPECT_EQ(standardColorTable(4).size(), 16u);
    ASSERT_EQ(standardColorTable(8).size(), 256u);
    EXPECT_TRUE(standardColorTable(24).empty());
    EXPECT_EQ(standardColorTable(4)[9], (DibColor{255, 128, 128, 0}));  // blue, green, red
    EXPECT_EQ(standardColorTable(8)[16 + 215], (DibColor{255, 255, 255, 0}));
    EXPECT_EQ(standardColorTable(8)[255], (DibColor{238, 238, 238, 0}));
}

TEST(Dib, RoundTripsAtEveryDepth) {
    std::mt19937 random(99);
    for (int bits : {1, 4, 8, 24}) {
        const std::span<const DibColor> table = standardColorTable(bits);
        // Widths 1 to 9 leave a 1-bit row's last byte filled to each possible degree, spill into a
        // second byte at 9, and reach every padding length at 24 bits.
        for (int width = 1; width <= 9; ++width) {
            for (int height : {1, 2, 5}) {
                Bitmap b = *Bitmap::create(width, height);
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        // The top byte is cleared because a 24-bit row has no room for it and the
                        // comparison would fail.
                        Pixel p = static_cast<Pixel>(random()) & 0xFFFFFFu;
                        if (!table.empty()) {
                            // Indexed depths lose colours that are not in the table, so the pixel
                            // is drawn from the table itself. Should a colour occur twice there,
                            // as white does at 8 bits, the index may differ but the colour read
                            // back is the same.
                            const DibColor& c = table[random() % table.size()];
                            p = Pixel{c.red} << 16 | Pixel{c.green} << 8 | c.blue;
                        }
                        b.pixels().row(y)[x] = p;
                    }
                }
                const std::optional<Dib> dib = toDib(b, bits);
                ASSERT_TRUE(dib);
                ASSERT_EQ(dib->rows.size(), dib->rowBytes() * static_cast<std::size_t>(height));
                const std::optional<Bitmap> back = fromDib(dib->view());
                ASSERT_TRUE(back);
                ASSERT_EQ(pixelsOf(*back), pixelsOf(b))
                    << bits << " bits, " << width << " x " << height;
            }
        }
    }
}

TEST(Dib, ReadsTopDownSixteenAndThirtyTwoBitRows) {
    // Two rows of two pixels; at 16 bits 0x7C00 is full red, 0x03E0 full green,
    // 0x001F full blue, 0x4210 one half of each.
    const std::vector<std::uint8_t> sixteen{0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x10, 0x42};
    // A negative height means the first row in memory is the top one. Samples are little-endian,
    // so 0x10, 0x42 is 0x4210; each 5-bit value of 16 widens to 16 * 8 + 16 / 4 = 132, or 0x84.
    std::optional<Bitmap> b = fromDib({2, -2, 16, {}, sixteen});
    ASSERT_TRUE(b);
    EXPECT_EQ(pixelsOf(*b), (std::vector<Pixel>{0xFF0000, 0x00FF00, 0x0000FF, 0x848484}));

    const std::vector<std::uint8_t> thirtyTwo{1, 2, 3, 0xEE, 4, 5, 6, 0xEE};
    // The height is positive here, so the second group of bytes becomes the top pixel. The fourth
    // byte of each pixel, 0xEE, must not reach the result.
    b = fromDib({1, 2, 32, {}, thirtyTwo});
    ASSERT_TRUE(b);
    EXPECT_EQ(pixelsOf(*b), (std::vector<Pixel>{0x060504, 0x030201}));
}

TEST(Dib, IndicesBeyondTheTableReadAsBlack) {
    const std::vector<DibColor> table{{0, 0, 255, 0}, {0, 255, 0, 0}};
    // The four indices are 0, 1, 2 and 3, and the table ends after 1.
    const std::vector<std::uint8_t> rows{0x01, 0x23, 0, 0};
    const std::optional<Bitmap> b = fromDib({4, 1, 4, table, rows});
    ASSERT_TRUE(b);
    DrawingContext dc;
    dc.select(*b);
    EXPECT_EQ(testing::shown(dc), testing::rows({"rg.."}));
}

TEST(Dib, RefusesWhatItCannotReadSafely) {
    const std::vector<std::uint8_t> rows(16, 0);
    const struct {
        const char* name;
        DibView view;
    } cases[] = {
        {"unknown bit count", {1, 1, 2, {}, rows}},
        {"no bit count", {1, 1, 0, {}, rows}},
        {"negative width", {-1, 1, 24, {}, rows}},
        {"rows too short", {4, 2, 24, {}, rows}},
        {"rows too short top-down", {4, -2, 24, {}, rows}},
        {"height beyond any row count", {1, INT_MIN, 8, {}, rows}},
        {"huge width", {INT_MAX, 1, 32, {}, rows}},
    };
    for (const auto& c : cases) EXPECT_FALSE(fromDib(c.view)) << c.name;
    for (int bits : {0, 2, 16, 32}) EXPECT_FALSE(toDib(bitmapOf({"#"}), bits)) << bits;

    // Rows of no width count as one pixel wide: a few bytes cannot claim as many
    // empty rows as an int holds (a fuzzer's input once kept its reader busy for
    // seconds), while rows whose bytes are there give a bitmap with no pixels.
    EXPECT_FALSE(fromDib({0, -INT_MAX, 24, {}, {}}));
    EXPECT_FALSE(fromDib({0, 3, 24, {}, {}}));
    const std::vector<std::uint8_t> threeRows(3 * 4);
    const std::optional<Bitmap> none = fromDib({0, 3, 24, {}, threeRows});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size(), (Size{0, 3}));
}

}  // namespace
}  // namespace gravo::gdi
