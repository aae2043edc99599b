// DIBs back to device bitmaps, palettes from color tables and from the system
// palette, room for a DIB, and the two format changes with their request table and
// RLE round trips.
#include <gtest/gtest.h>

#include <cstring>

#include "dib_fixture.h"
#include "image/dib_objects.h"
#include "platform/memory/movable_block.h"
#include "platform/screen_context.h"

namespace gravo::test {
namespace {

using DibFormatTest = DibTest;

// A DIB of the picture at an indexed depth, through ChangeBitmapFormat.
UniqueDib indexedDib(const gdi::Bitmap& picture, std::uint16_t bits, std::uint32_t compression) {
    // The bitmap handle lives only for this call. A refused change comes back as an empty
    // UniqueDib, which the callers check for.
    const auto handle = bitmapHandle(picture);
    return UniqueDib(ChangeBitmapFormat(handle.get(), bits, compression, nullptr));
}

// Compares sizes first, then four bytes a pixel, row by row, so nothing is assumed about where one
// row lies relative to the next.
bool samePixels(const gdi::Bitmap& a, const gdi::Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.pixels().row(y), b.pixels().row(y), 4 * std::size_t(a.width())) != 0) {
            return false;
        }
    }
    return true;
}

// 24 bits keep all three colors, so the pixels must come back exactly. The width of 45 gives rows
// of 135 bytes padded to 136, which shows that the padding is not taken for pixels.
TEST_F(DibFormatTest, DibToBitmapGivesThePixelsBack) {
    const gdi::Bitmap picture = gradient(45, 23);
    UniqueDib dib(image::bitmapToDib(picture, nullptr));
    const UniqueBitmap back(DIBToBitmap(dib.get(), nullptr));
    ASSERT_TRUE(back);
    EXPECT_TRUE(samePixels(back->bitmap, picture));
    EXPECT_FALSE(dib->block.locked());

    const UniquePalette palette(GetSystemPalette());
    // A 24-bit DIB carries its colors in the rows, so a palette, even one with a single entry,
    // must not change them.
    const UniqueBitmap withPalette(DIBToBitmap(dib.get(), palette.get()));
    ASSERT_TRUE(withPalette);
    EXPECT_TRUE(samePixels(withPalette->bitmap, picture));

    EXPECT_EQ(DIBToBitmap(nullptr, nullptr), nullptr);
    platform::setScreenContextAvailable(false);
    EXPECT_EQ(DIBToBitmap(dib.get(), nullptr), nullptr);
    // The lock must be released on the failing path as well.
    EXPECT_FALSE(dib->block.locked());
}

TEST_F(DibFormatTest, DibToBitmapRefusesAHeaderThatPromisesMoreThanTheBlock) {
    UniqueDib dib(CreateDIB(8, 8, 8));
    char* bytes = lockdib(dib.get());
    // Offset 4 is biWidth. Eight 8-bit pixels fill a row of 8 bytes, 64 in all, but nine are
    // padded to 12, so the eight rows would need 96 bytes.
    const std::int32_t wide = 9;  // one row more than there is
    std::memcpy(bytes + 4, &wide, 4);
    unlockdib(dib.get());
    EXPECT_EQ(DIBToBitmap(dib.get(), nullptr), nullptr);
    EXPECT_FALSE(dib->block.locked());
}

TEST_F(DibFormatTest, PaletteFromTheColorTable) {
    UniqueDib dib24(CreateDIB(4, 4, 24));
    EXPECT_EQ(CreateDIBPalette(dib24.get()), nullptr);
    EXPECT_EQ(CreateDIBPalette(nullptr), nullptr);

    UniqueDib dib8(CreateDIB(4, 4, 8));
    char* bytes = lockdib(dib8.get());
    const std::uint8_t entry[4] = {10, 20, 30, 99};  // blue, green, red, reserved
    // Entry 7 starts at 40 + 4 * 7 = 68. The table stores blue, green, red and the palette red,
    // green, blue, so 10, 20, 30 turns into 30, 20, 10. The reserved 99 is dropped: the palette
    // entry's flags must be 0.
    std::memcpy(bytes + 40 + 4 * 7, entry, 4);
    unlockdib(dib8.get());
    const UniquePalette p8(CreateDIBPalette(dib8.get()));
    ASSERT_TRUE(p8);
    EXPECT_EQ(p8->palette.size(), 256);
    EXPECT_EQ(p8->palette.entries()[7], (gdi::PaletteEntry{30, 20, 10, 0}));
    EXPECT_FALSE(dib8->block.locked());

    // biClrUsed 3: three entries.
    bytes = lockdib(dib8.get());
    const std::uint32_t three = 3;
    // Offset 32 is biClrUsed. When it is not 0 it decides the number of entries instead of the bit
    // count.
    std::memcpy(bytes + 32, &three, 4);
    unlockdib(dib8.get());
    const UniquePalette p3(CreateDIBPalette(dib8.get()));
    ASSERT_TRUE(p3);
    EXPECT_EQ(p3->palette.size(), 3);

    // The 12-byte header: three-byte entries.
    UniqueDib core = image::allocateDib(12 + 6, platform::BlockFill::Zeroed);
    // Header size 12, then width, height, planes and bit count as 16-bit values of 1, then two
    // entries of blue, green, red. One bit means two colors, and the second entry, 4, 5, 6,
    // becomes red 6, green 5, blue 4.
    const std::uint8_t coreBytes[18] = {12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 4, 5, 6};
    std::memcpy(lockdib(core.get()), coreBytes, sizeof coreBytes);
    unlockdib(core.get());
    const UniquePalette p1(CreateDIBPalette(core.get()));
    ASSERT_TRUE(p1);
    ASSERT_EQ(p1->palette.size(), 2);
    EXPECT_EQ(p1->palette.entries()[1], (gdi::PaletteEntry{6, 5, 4, 0}));

    // A table larger than the block gives no palette.
    bytes = lockdib(dib24.get());
    // 60000 entries of four bytes would take 240000 bytes, while the rows of this DIB take 48.
    // Reading them would run past the block.
    const std::uint32_t many = 60000;
    std::memcpy(bytes + 32, &many, 4);
    unlockdib(dib24.get());
    EXPECT_EQ(CreateDIBPalette(dib24.get()), nullptr);
}

TEST_F(DibFormatTest, PaletteEntriesOfDevices) {
    struct Case {
        int bits, planes, entries;
    };
    // Bits and planes are multiplied, and the product n gives 2 to the power n: one bit on four
    // planes makes 16. A product of 32 gives 1, as 32 bits or as 16 on two planes, since shifting
    // a 32-bit value by 32 has no defined result.
    for (const Case c : {Case{8, 1, 256}, Case{32, 1, 1}, Case{4, 1, 16}, Case{1, 4, 16},
                         Case{24, 1, 1 << 24}, Case{16, 2, 1}}) {
        gravo_context_object device{{c.bits, c.planes}};
        EXPECT_EQ(PalEntriesOnDevice(&device), c.entries) << c.bits << " x " << c.planes;
    }
    EXPECT_EQ(PalEntriesOnDevice(screencontext()), 1);  // 32-bit pages
}

TEST_F(DibFormatTest, SystemPaletteHoldsTheScreensEntries) {
    const UniquePalette palette(GetSystemPalette());
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->palette.size(), 1);
    EXPECT_EQ(palette->palette.entries()[0], gdi::systemPaletteEntries(0, 1)[0]);
    // The first palette is still alive here, so two equal addresses could only mean that the same
    // object was handed out twice.
    const UniquePalette second(GetSystemPalette());
    EXPECT_NE(second.get(), palette.get());  // a new palette each time
    platform::setScreenContextAvailable(false);
    EXPECT_EQ(GetSystemPalette(), nullptr);
}

TEST_F(DibFormatTest, RoomForADibOfABitmap) {
    const auto bitmap = bitmapHandle(gradient(10, 10));
    gravo_dib_header h{};
    h.biSize = 40;
    h.biWidth = 10;
    h.biHeight = 10;
    h.biPlanes = 1;
    h.biBitCount = 8;
    // The header leaves biSizeImage at 0 and gets it filled in: rows of 10 bytes padded to 12,
    // times ten, are 120. The block also holds the 256-entry table between header and rows.
    UniqueDib room(AllocRoomForDIB(h, bitmap.get()));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->block.size(), 40u + 1024 + 120);
    EXPECT_EQ(headerOf(room.get()).biSizeImage, 120u);

    h.biSize = 12;
    EXPECT_EQ(AllocRoomForDIB(h, bitmap.get()), nullptr);
    h.biSize = 40;
    EXPECT_EQ(AllocRoomForDIB(h, nullptr), nullptr);
    // The allocation succeeds and the later resize fails, so no half-made block may be returned.
    platform::injectMovableMemoryFaults({.resizesBeforeFailure = 0});
    EXPECT_EQ(AllocRoomForDIB(h, bitmap.get()), nullptr);
}

// The request table: requested bit count and compression -> resulting bit count
// (0: refused), for each function; a DIB of 4 or 8 bits as the format change's input.
struct Request {
    // 0 leaves the depth to the function. RLE4 then means 4 and RLE8 means 8, while BI_RGB keeps
    // the depth of a given DIB and is refused for a bitmap.
    std::uint16_t bits;
    std::uint32_t compression;
    std::uint16_t fromBitmap;  // ChangeBitmapFormat
    std::uint16_t fromDib4;    // ChangeDIBFormat of a 4-bit DIB
    std::uint16_t fromDib8;    // ChangeDIBFormat of an 8-bit DIB
};

TEST_F(DibFormatTest, RequestTable) {
    // RLE is accepted only at its own depth. With 0 bits a DIB keeps its depth, so RLE8 of the
    // 4-bit DIB is refused, but an explicit 8 converts it. Without compression 1, 4, 8 and 24 are
    // accepted from every source, and 2, 16 and 32 from none.
    const Request table[] = {
        {0, BI_RLE4, 4, 4, 0}, {0, BI_RLE8, 8, 0, 8}, {0, BI_RGB, 0, 4, 8},
        {1, BI_RGB, 1, 1, 1},  {1, BI_RLE8, 0, 0, 0}, {4, BI_RGB, 4, 4, 4},
        {4, BI_RLE4, 4, 4, 4}, {4, BI_RLE8, 0, 0, 0}, {8, BI_RGB, 8, 8, 8},
        {8, BI_RLE8, 8, 8, 8}, {8, BI_RLE4, 0, 0, 0}, {24, BI_RGB, 24, 24, 24},
        {24, BI_RLE8, 0, 0, 0}, {16, BI_RGB, 0, 0, 0}, {32, BI_RGB, 0, 0, 0},
        {2, BI_RGB, 0, 0, 0},  {8, 3, 0, 0, 0},
    };
    const gdi::Bitmap picture = gradient(13, 7);
    const auto bitmap = bitmapHandle(picture);
    UniqueDib dib4 = indexedDib(picture, 4, BI_RGB);
    UniqueDib dib8 = indexedDib(picture, 8, BI_RGB);
    ASSERT_TRUE(dib4 && dib8);
    const Bytes before8 = blockBytes(dib8.get());
    // Takes ownership of what the function returned, so each DIB made in the loop is freed at
    // once. Null becomes 0, the table's mark for a refusal.
    const auto resultBits = [](gravo_dib made) -> std::uint16_t {
        UniqueDib owned(made);
        return owned ? headerOf(owned.get()).biBitCount : 0;
    };
    for (const Request& r : table) {
        const std::string request = std::to_string(r.bits) + "/" + std::to_string(r.compression);
        EXPECT_EQ(resultBits(ChangeBitmapFormat(bitmap.get(), r.bits, r.compression, nullptr)),
                  r.fromBitmap)
            << "bitmap " << request;
        EXPECT_EQ(resultBits(ChangeDIBFormat(dib4.get(), r.bits, r.compression)), r.fromDib4)
            << "4-bit DIB " << request;
        EXPECT_EQ(resultBits(ChangeDIBFormat(dib8.get(), r.bits, r.compression)), r.fromDib8)
            << "8-bit DIB " << request;
    }
    EXPECT_EQ(blockBytes(dib8.get()), before8);  // the given DIB is left as it was
    EXPECT_FALSE(dib8->block.locked());

    UniqueDib dib24(image::bitmapToDib(picture, nullptr));
    EXPECT_EQ(ChangeDIBFormat(dib24.get(), 8, BI_RGB), nullptr);  // no color table
    EXPECT_EQ(ChangeBitmapFormat(nullptr, 8, BI_RGB, nullptr), nullptr);
    EXPECT_EQ(ChangeDIBFormat(nullptr, 8, BI_RGB), nullptr);
}

TEST_F(DibFormatTest, RleRoundTripsKeepEveryPixel) {
    const gdi::Bitmap picture = gradient(61, 19);
    for (const auto& [bits, rle] : {std::pair{std::uint16_t{4}, std::uint32_t{BI_RLE4}},
                                    std::pair{std::uint16_t{8}, std::uint32_t{BI_RLE8}}}) {
        UniqueDib plain = indexedDib(picture, bits, BI_RGB);
        ASSERT_TRUE(plain);
        // The reference is the uncompressed DIB drawn back, not the picture: going to 16 or 256
        // colors loses detail, while RLE itself must lose none.
        const auto expected = image::dibToBitmap(plain.get(), nullptr);
        ASSERT_TRUE(expected);

        // Asking for 0 bits keeps the depth, so only the compression changes. At 4 bits the 61
        // pixels end in half a byte, which the encoder has to handle.
        UniqueDib packed(ChangeDIBFormat(plain.get(), 0, rle));
        ASSERT_TRUE(packed) << bits;
        const gravo_dib_header h = headerOf(packed.get());
        EXPECT_EQ(h.biCompression, rle);
        // The block must fit exactly, with no spare room left behind the stream. The table takes 4
        // << 4 = 64 bytes or 4 << 8 = 1024.
        EXPECT_EQ(packed->block.size(), 40u + (4u << bits) + h.biSizeImage);
        const auto decoded = image::dibToBitmap(packed.get(), nullptr);
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(samePixels(*decoded, *expected)) << bits;

        // Back to uncompressed rows: the same rows as the DIB we began with.
        UniqueDib unpacked(ChangeDIBFormat(packed.get(), bits, BI_RGB));
        ASSERT_TRUE(unpacked);
        EXPECT_EQ(blockBytes(unpacked.get()), blockBytes(plain.get())) << bits;

        // Through a file as well.
        const auto file = path("rle" + std::to_string(bits) + ".bmp");
        ASSERT_EQ(SaveDIB(packed.get(), file.c_str()), 0);
        UniqueDib loaded(LoadDIB(file.c_str()));
        ASSERT_TRUE(loaded);
        Bytes read = blockBytes(loaded.get());
        EXPECT_EQ(headerOf(loaded.get()).biClrUsed, 1u << bits);  // the reader fills it in
        // The loaded header holds 16 or 256 colors where the packed one has 0. Clearing these four
        // bytes, biClrUsed, lets the comparison cover all the rest: header, table and stream.
        std::memset(read.data() + 32, 0, 4);
        EXPECT_EQ(read, blockBytes(packed.get()));
    }
}

TEST_F(DibFormatTest, ChangeBitmapFormatUsesAGivenPaletteAsTheColorTable) {
    // Palette entries are red, green, blue, flags: pure red and pure blue. In the DIB's table they
    // appear as 0, 0, 255, 0 and 255, 0, 0, 0.
    const gdi::PaletteEntry entries[] = {{255, 0, 0, 0}, {0, 0, 255, 0}};
    const UniquePalette palette(image::makePaletteHandle(*gdi::Palette::create(entries)));
    auto picture = gdi::Bitmap::create(2, 1);
    // Neither color is in the palette, so the test shows that each pixel goes to its nearest entry
    // and not only to an exact match.
    picture->pixels().row(0)[0] = 0xF00000;  // nearly red
    picture->pixels().row(0)[1] = 0x0000E0;  // nearly blue
    const auto bitmap = bitmapHandle(*picture);
    UniqueDib dib(ChangeBitmapFormat(bitmap.get(), 4, BI_RGB, palette.get()));
    ASSERT_TRUE(dib);
    const Bytes block = blockBytes(dib.get());
    EXPECT_EQ(Bytes(block.begin() + 40, block.begin() + 48), (Bytes{0, 0, 255, 0, 255, 0, 0, 0}));
    // The table keeps its full 16 entries, 64 bytes, though only two were given. The left pixel
    // lies in the upper four bits: 0 << 4 | 1 = 0x01.
    EXPECT_EQ(block[40 + 64], 0x01);  // pixel 0 -> entry 0, pixel 1 -> entry 1
}

TEST_F(DibFormatTest, FailuresLeaveTheGivenDibUnlockedAndNothingBehind) {
    const gdi::Bitmap picture = gradient(9, 9);
    UniqueDib dib8 = indexedDib(picture, 8, BI_RGB);
    ASSERT_TRUE(dib8);
    // Moves the failure from the first allocation to the third. When the change needs fewer
    // allocations than failAt allows, it succeeds, so a result is accepted but must then really
    // have 4 bits.
    for (int failAt = 0; failAt < 3; ++failAt) {
        platform::injectMovableMemoryFaults({.allocationsBeforeFailure = failAt});
        UniqueDib changed(ChangeDIBFormat(dib8.get(), 4, BI_RGB));
        // Cleared before the checks, so that nothing after the tested call runs into the fault.
        platform::injectMovableMemoryFaults({});
        EXPECT_FALSE(dib8->block.locked());
        if (changed) {
            EXPECT_EQ(headerOf(changed.get()).biBitCount, 4);
        }
    }
    // Unlike in the loop, null is the only accepted result here and without a screen context,
    // since the change can't do without either.
    platform::injectMovableMemoryFaults({.resizesBeforeFailure = 0});
    EXPECT_EQ(ChangeDIBFormat(dib8.get(), 4, BI_RGB), nullptr);
    platform::injectMovableMemoryFaults({});
    platform::setScreenContextAvailable(false);
    EXPECT_EQ(ChangeDIBFormat(dib8.get(), 4, BI_RGB), nullptr);
    EXPECT_FALSE(dib8->block.locked());
}

}  // namespace
}  // namespace gravo::test
