// Dash styles of user line patterns, and the stored bytes of the fill patterns.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "draw/line_style.h"

namespace {

using gravo::draw::userStyleFromPattern;

// Copies the entries in use into a vector, so a style compares with a plain list and the result
// outlives a temporary style passed in.
std::vector<std::uint32_t> lengths(const gravo::draw::PenStyle& style) {
    const auto used = style.inUse();
    return {used.begin(), used.end()};
}

// Bits are read from bit 0 up, as alternating dash and gap. 0x18FF has runs of 8 ones, 3 zeros, 2
// ones and 3 zeros, which gives 7, 4, 1, 4.
TEST(UserLinePattern, Table) {
    using L = std::vector<std::uint32_t>;
    struct Case {
        unsigned pattern;
        L expected;
    };
    // Only the low 16 bits count: 0x12345 gives the dashes of 0x2345, and 0xFFFF0000 those of 0,
    // which still draws one unit.
    const Case cases[] = {
        {0x0000, {0, 16}},
        {0x0001, {0, 16}},
        {0x000F, {3, 13}},
        {0x00FF, {7, 9}},
        {0x0F0F, {3, 5, 3, 5}},
        {0x3333, {1, 3, 1, 3, 1, 3, 1, 3}},
        {0x1010, {0, 8, 0, 8}},
        {0x18FF, {7, 4, 1, 4}},
        {0x5555, {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2}},
        {0x12345, {0, 2, 0, 4, 0, 2, 1, 4, 0, 3}},
        {0xFFFF0000, {0, 16}},
        // Bit 15 set: the closing gap is the lead 0 bits plus one.
        {0xFFFF, {15, 1}},
        {0x8001, {0, 15, 0, 1}},
        {0x8000, {0, 16}},
        {0xF000, {3, 13}},
        {0xAAAA, {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lengths(userStyleFromPattern(c.pattern)), c.expected) << std::hex << c.pattern;
    }
}

// Drawn with square caps (a dash of L covers L + 1 units, a gap of G leaves G - 1),
// every style must reproduce its pattern, with the lead 0 bits moved to the end.
std::uint32_t unitsDrawn(const gravo::draw::PenStyle& style) {
    std::uint32_t bits = 0;
    int at = 0;
    for (int i = 0; i < style.count; ++i) {
        const auto length = static_cast<int>(style.lengths[static_cast<std::size_t>(i)]);
        // Even entries are dashes and set bits; odd entries are gaps and only move the position.
        if (i % 2 == 0) {
            for (int k = 0; k <= length; ++k) bits |= 1u << (at + k);
            at += length + 1;
        } else {
            at += length - 1;
        }
    }
    // The +1 of each dash and the -1 of its gap cancel, so the lengths themselves add up to the 16
    // units of one period.
    EXPECT_EQ(at, 16);
    return bits;
}

TEST(UserLinePattern, EveryPatternIsReproducedByItsDashes) {
    // Starts at 1 because pattern 0 draws one unit and so is not reproduced; the table above
    // covers it.
    for (unsigned p = 1; p <= 0xFFFF; ++p) {
        const auto style = userStyleFromPattern(p);
        ASSERT_GE(style.count, 2) << p;
        ASSERT_LE(style.count, 16) << p;
        ASSERT_EQ(style.count % 2, 0) << p;
        const int lead = std::countr_zero(p);
        // For 0xF000 lead is 12, so the dashes must draw 0x000F.
        ASSERT_EQ(unitsDrawn(style), p >> lead | (p << (16 - lead) & 0xFFFF)) << p;
    }
}

TEST(BuiltInStyles, Lengths) {
    EXPECT_EQ(lengths(gravo::draw::SOLID), (std::vector<std::uint32_t>{16, 0}));
    EXPECT_EQ(lengths(gravo::draw::DOTTED), (std::vector<std::uint32_t>{3, 4}));
    EXPECT_EQ(lengths(gravo::draw::CENTER), (std::vector<std::uint32_t>{3, 4, 7, 4}));
    EXPECT_EQ(lengths(gravo::draw::DASHED), (std::vector<std::uint32_t>{7, 4}));
}

// In a monochrome GDI brush the 0 bits take the text color, so ink bits are stored inverted: 0x77
// inks two pixels of its row.
TEST(FillPatterns, BrushRowsAreTheComplement) {
    using gravo::draw::brushRows;
    using P = gravo::draw::FillPattern;
    EXPECT_EQ(brushRows(gravo::draw::kSlashPattern),
              (P{0x1F, 0x3E, 0x7C, 0xF8, 0xF1, 0xE3, 0xC7, 0x8F}));
    EXPECT_EQ(brushRows(gravo::draw::kBackslashPattern),
              (P{0xF8, 0x7C, 0x3E, 0x1F, 0x8F, 0xC7, 0xE3, 0xF1}));
    EXPECT_EQ(brushRows(gravo::draw::kInterleavePattern),
              (P{0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC}));
    EXPECT_EQ(brushRows(gravo::draw::kWideDotPattern),
              (P{0x7F, 0xFF, 0xF7, 0xFF, 0x7F, 0xFF, 0xF7, 0xFF}));
    EXPECT_EQ(brushRows(gravo::draw::kCloseDotPattern),
              (P{0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF}));
}

}  // namespace
