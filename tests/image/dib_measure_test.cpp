// Measurements of packed DIBs: row sizes, color table sizes and counts by header
// and bit count, the rows' address, and blank DIBs of CreateDIB.
#include <gtest/gtest.h>

#include <cstring>

#include "dib_fixture.h"

namespace gravo::test {
namespace {

// Checks the DIB measuring functions against sizes worked out by hand, on three kinds of input:
// blocks from CreateDIB, bare 40-byte headers filled in field by field, and raw 12-byte headers.
// Each test loops over a small table of cases and streams the case's values into most checks, so a
// failure names its row. Blocks are held by UniqueDib, and their bytes are read between lockdib
// and unlockdib.
struct Depth {
    std::uint16_t bits;
    // Rows are padded to 4 bytes: 10 pixels at 4 bits are 40 bits, rounded up to 64, so 8 bytes.
    std::uint32_t rowBytes;    // of a 10-pixel row
    std::uint16_t tableBytes;  // PaletteSize
    std::uint16_t colors;      // DIBNumColors
};

TEST(DibMeasureTest, TenByTenAtEachDepth) {
    for (const Depth d : {Depth{1, 4, 8, 2}, Depth{4, 8, 64, 16}, Depth{8, 12, 1024, 256},
                          Depth{24, 32, 0, 0}}) {
        UniqueDib dib(CreateDIB(10, 10, d.bits));
        ASSERT_TRUE(dib) << d.bits;
        // Header, color table and ten rows with nothing between or after: at 8 bits, 40 + 1024 +
        // 120 = 1184.
        EXPECT_EQ(dib->block.size(), 40u + d.tableBytes + 10 * d.rowBytes) << d.bits;
        char* bytes = lockdib(dib.get());
        EXPECT_EQ(PaletteSize(bytes), d.tableBytes) << d.bits;
        EXPECT_EQ(DIBNumColors(bytes), d.colors) << d.bits;
        EXPECT_EQ(DIBWidth(bytes), 10);
        EXPECT_EQ(DIBHeight(bytes), 10);
        EXPECT_EQ(FindDIBBits(bytes), bytes + 40 + d.tableBytes) << d.bits;
        gravo_dib_header h;
        std::memcpy(&h, bytes, sizeof h);
        EXPECT_EQ(h.biBitCount, d.bits);
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biSizeImage, 0u);  // a blank DIB leaves it to be measured
        unlockdib(dib.get());
        // Starts past the header, so color table and rows must both be zero.
        for (std::size_t i = 40; i < dib->block.size(); ++i) ASSERT_EQ(blockBytes(dib.get())[i], 0);
    }
}

TEST(DibMeasureTest, ColorCountFieldAndItsSixteenBitSize) {
    struct Case {
        std::uint16_t bits;
        std::uint32_t clrUsed;
        std::uint16_t tableBytes, colors;
    };
    // Entries take 4 bytes and the size is kept in 16 bits: 16384 * 4 = 65536 wraps to 0, while
    // the count still fits. 0x10002 is itself cut to 2 colors, 8 bytes.
    for (const Case c : {Case{8, 3, 12, 3}, Case{8, 16384, 0, 16384}, Case{24, 5, 20, 5},
                         Case{4, 0x10002, 8, 2}, Case{16, 0, 0, 0}, Case{32, 0, 0, 0}}) {
        Bytes header(40, 0);
        gravo_dib_header h{};
        h.biSize = 40;
        h.biBitCount = c.bits;
        h.biClrUsed = c.clrUsed;
        std::memcpy(header.data(), &h, sizeof h);
        const char* bytes = reinterpret_cast<const char*>(header.data());
        EXPECT_EQ(PaletteSize(bytes), c.tableBytes) << c.bits << " " << c.clrUsed;
        EXPECT_EQ(DIBNumColors(bytes), c.colors) << c.bits << " " << c.clrUsed;
    }
}

TEST(DibMeasureTest, TwelveByteHeaderHasThreeByteEntries) {
    // rowBytes is 0 because no rows are measured here.
    for (const Depth d : {Depth{1, 0, 6, 2}, Depth{4, 0, 48, 16}, Depth{8, 0, 768, 256},
                          Depth{24, 0, 0, 0}}) {
        // Little-endian fields: size 12, width 0x1234, height 0x5678, one plane, then the bit
        // count.
        std::uint8_t core[12] = {12, 0, 0, 0, 0x34, 0x12, 0x78, 0x56, 1, 0,
                                 static_cast<std::uint8_t>(d.bits), 0};
        char* bytes = reinterpret_cast<char*>(core);
        EXPECT_EQ(PaletteSize(bytes), d.tableBytes) << d.bits;
        EXPECT_EQ(DIBNumColors(bytes), d.colors) << d.bits;
        EXPECT_EQ(DIBWidth(bytes), 0x1234);
        EXPECT_EQ(DIBHeight(bytes), 0x5678);
        EXPECT_EQ(FindDIBBits(bytes), bytes + 12 + d.tableBytes);
    }
}

TEST(DibMeasureTest, CreateDibRoundsTheBitCountUp) {
    struct Case {
        std::uint16_t asked, made;
    };
    // Counts above 24 are not rounded: 25 and 32 both give 4.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 4}, Case{5, 8}, Case{16, 24}, Case{24, 24},
                         Case{25, 4}, Case{32, 4}}) {
        UniqueDib dib(CreateDIB(10, 10, c.asked));
        ASSERT_TRUE(dib) << c.asked;
        EXPECT_EQ(headerOf(dib.get()).biBitCount, c.made) << c.asked;
    }
}

TEST(DibMeasureTest, CreateDibRefusesWhatItsHeaderCannotDescribe) {
    EXPECT_EQ(CreateDIB(0x80000000u, 1, 1), nullptr);  // beyond the signed width
    EXPECT_EQ(CreateDIB(1, 0x80000000u, 1), nullptr);
    EXPECT_EQ(CreateDIB(100000, 100000, 24), nullptr);  // 30 GB of rows
    UniqueDib empty(CreateDIB(0, 0, 8));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->block.size(), 40u + 1024);
    // Rows of no width are bounded as rows of one pixel: each costs work.
    EXPECT_EQ(CreateDIB(0, 2000000000, 8), nullptr);
}

TEST(DibMeasureTest, AZeroWidthDibCannotMakeWorkOutOfProportionToItsBytes) {
    // A hundred million rows of no pixels in 1,064 bytes: compressing them would
    // write two bytes a row.
    UniqueDib tall(CreateDIB(0, 100000000, 8));
    ASSERT_TRUE(tall);
    EXPECT_EQ(ChangeDIBFormat(tall.get(), 8, BI_RLE8), nullptr);
    EXPECT_EQ(ChangeDIBFormat(tall.get(), 0, BI_RGB), nullptr);
}

}  // namespace
}  // namespace gravo::test
