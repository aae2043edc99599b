// RLE8 and RLE4: exact streams of small rows, round trips of seeded random rows
// with runs, and decoding of streams that end early, move outside or lie.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/rle.h"

namespace gravo::gdi {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RleTest, EncodesRunsAndLiteralsOfEightBitRows) {
    // Rows of 8 pixels: 5 x 7 then 1 2 3; then 1 2 1 2 1 2 1 2.
    const Bytes rows = {7, 7, 7, 7, 7, 1, 2, 3, 1, 2, 1, 2, 1, 2, 1, 2};
    // The literal of three pixels is followed by a 0 byte that brings it to an even length; the
    // one of eight needs none. Only the first row has the end-of-row mark 0 0, as the end of the
    // bitmap also closes the last row.
    const Bytes expected = {5, 7, 0, 3, 1, 2, 3, 0, 0, 0,  // run, padded literal, end of row
                            0, 8, 1, 2, 1, 2, 1, 2, 1, 2,  // literal
                            0, 1};                         // end of bitmap
    EXPECT_EQ(encodeRle(rows, 8, 2, 8), expected);
}

TEST(RleTest, EncodesFourBitRowsTwoPixelsToAByte) {
    // 6 pixels: 3 3 3 3 then 1 2 (too short for a literal: runs of one).
    const Bytes rows = {0x33, 0x33, 0x12, 0x00};
    // Counts are in pixels, not bytes, and a run's byte holds its colour in both halves: the
    // single pixel 1 becomes 1, 0x11. The fourth byte of the row is padding and is not encoded.
    const Bytes expected = {4, 0x33, 1, 0x11, 1, 0x22, 0, 1};
    EXPECT_EQ(encodeRle(rows, 6, 1, 4), expected);
}

std::uint32_t next(std::uint32_t& x) {
    // The state is advanced in place and is also the result. Unsigned arithmetic wraps and the
    // mask keeps 31 bits, so the sequence is the same on every platform; a seed of 1 gives
    // 1103527590 first.
    x = (x * 1103515245u + 12345u) & 0x7FFFFFFFu;
    return x;
}

TEST(RleTest, RandomRowsRoundTrip) {
    for (const int bits : {4, 8}) {
        std::uint32_t seed = 1;
        for (int trial = 0; trial < 50; ++trial) {
            // Widths up to 700 exceed the 255 pixels that a one-byte count can hold, so long runs
            // and literals may have to be split.
            const int width = 1 + static_cast<int>(next(seed) % 700);
            const int height = 1 + static_cast<int>(next(seed) % 5);
            const auto rowBytes = static_cast<std::size_t>(dibRowBytes(width, bits));
            Bytes rows(rowBytes * static_cast<std::size_t>(height), 0);
            for (int y = 0; y < height; ++y) {
                unsigned value = 0;
                for (int x = 0; x < width; ++x) {
                    // About one pixel in four draws a new value and the others repeat the last
                    // one, which mixes runs with stretches of changing pixels.
                    if (next(seed) % 4 == 0) value = next(seed) & ((1u << bits) - 1);
                    // With 4 bits, pixel 5 falls into byte 5 * 4 / 8 = 2 and, being odd, into its
                    // low half. Combining by or works because the rows start as zeros.
                    std::uint8_t& byte = rows[rowBytes * static_cast<std::size_t>(y) +
                                              static_cast<std::size_t>(x * bits / 8)];
                    byte |= static_cast<std::uint8_t>(bits == 8 ? value
                                                      : x % 2 == 0 ? value << 4
                                                                   : value);
                }
            }
            const Bytes stream = encodeRle(rows, width, height, bits);
            ASSERT_FALSE(stream.empty());
            EXPECT_EQ(stream.size() % 2, 0u);
            // The filler shows up wherever the decoder leaves a byte unwritten, the padding at the
            // end of a row included.
            Bytes back(rows.size(), 0xAA);
            ASSERT_TRUE(decodeRle(stream, width, height, bits, back));
            ASSERT_EQ(back, rows) << bits << " bits, " << width << " x " << height;
        }
    }
}

TEST(RleTest, EveryPrefixOfAStreamDecodesWithinItsRows) {
    const Bytes rows = {5, 5, 5, 5, 1, 2, 3, 4, 9, 9, 9, 9, 9, 9, 9, 9};
    const Bytes stream = encodeRle(rows, 8, 2, 8);
    // Runs from the empty prefix to the whole stream, so the cut falls at each possible place,
    // inside codes and literals too.
    for (std::size_t n = 0; n <= stream.size(); ++n) {
        const Bytes prefix(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n));
        Bytes out(rows.size(), 0xAA);
        // A stream that just stops still counts as decoded. No byte of the rows is 0 or 0xAA, so
        // reached, cleared and untouched bytes can be told apart.
        ASSERT_TRUE(decodeRle(prefix, 8, 2, 8, out));
        // What was reached matches, the rest is 0.
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_TRUE(out[i] == rows[i] || out[i] == 0);
    }
}

TEST(RleTest, DecodingDropsWhatLiesOutsideThePicture) {
    struct Case {
        const char* name;
        Bytes stream;
        Bytes rows;  // 4 x 2 pixels, 8 bits
    };
    // The run of nine fills the four pixels of its row and does not wrap into the next. The delta
    // 2, 1 moves from (0,0) to column 2 of row 1, where two pixels of 7 follow. Three row ends
    // lead to row 3 of a picture of two rows, so the run after them is dropped.
    const Case cases[] = {
        {"run past the row's end", {9, 1, 0, 1}, {1, 1, 1, 1, 0, 0, 0, 0}},
        {"delta then a run", {0, 2, 2, 1, 2, 7, 0, 1}, {0, 0, 0, 0, 0, 0, 7, 7}},
        {"delta far outside", {0, 2, 255, 255, 5, 5}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"literal longer than the stream", {0, 200, 1, 2}, {1, 2, 0, 0, 0, 0, 0, 0}},
        {"delta cut short", {2, 3, 0, 2, 1}, {3, 3, 0, 0, 0, 0, 0, 0}},
        {"rows past the top", {0, 0, 0, 0, 0, 0, 4, 4}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"no end mark", {2, 6}, {6, 6, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Bytes out(8, 0xAA);
        ASSERT_TRUE(decodeRle(c.stream, 4, 2, 8, out)) << c.name;
        EXPECT_EQ(out, c.rows) << c.name;
    }
    Bytes wrongSize(3);
    // 4 x 2 pixels at 8 bits need 8 bytes. A buffer of another size is refused outright, unlike a
    // faulty stream, which is decoded as far as it goes.
    EXPECT_FALSE(decodeRle({}, 4, 2, 8, wrongSize));
    EXPECT_FALSE(decodeRle({}, 4, 2, 24, wrongSize));
}

}  // namespace
}  // namespace gravo::gdi
