// Device bitmaps to packed DIBs, blank DIBs, and the measurements of a packed DIB.
#include <algorithm>
#include <cstring>

#include "dib_layout.h"
#include "dib_objects.h"
#include "dib_rows.h"
#include "dibutil.h"
#include "handles.h"
#include "palette_selection.h"

using gravo::platform::BlockFill;

namespace {

// The DIB bit count for a device's bits per pixel (times planes), and for CreateDIB.
std::uint16_t dibBitCount(unsigned bits, bool widerGivesFour) {
    // The steps round up to a depth a DIB can be written in, so 16 becomes 24. Above 24 the flag
    // decides: 32 gives 24 for bitmapToDib and 4 for CreateDIB.
    if (bits <= 1) return 1;
    if (bits <= 4) return 4;
    if (bits <= 8) return 8;
    if (bits <= 24 || !widerGivesFour) return 24;
    return 4;
}

}  // namespace

namespace gravo::image {

// The block grows in two steps: header and color table first, then the rows once completeHeader
// has set their size. The returned handle belongs to the caller; on failure the result is null.
gravo_dib bitmapToDib(const gdi::Bitmap& bitmap, const gdi::Palette* palette) {
    const gdi::Palette chosen = palette ? *palette : gdi::Palette();
    constexpr unsigned kPlanes = 1;
    const std::uint16_t bitCount = dibBitCount(gdi::Bitmap::bitsPerPixel() * kPlanes, false);
    gravo_dib_header header{};
    header.biSize = kInfoHeaderSize;
    header.biWidth = bitmap.width();
    header.biHeight = bitmap.height();
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    header.biCompression = BI_RGB;

    auto screen = platform::ScreenContext::take();
    if (!screen) return nullptr;
    // Selected before the rows are measured and written, because both steps take their colors from
    // screen->palettes().
    ForegroundPalette selected(*screen, chosen, ForegroundPalette::Restore::BackgroundRealized);
    // biClrUsed is still 0, so this is the full table of the depth: 1024 bytes for 8 bits, none
    // for 24.
    const std::size_t tableBytes = colorTableBytes(header);
    UniqueDib dib = allocateDib(kInfoHeaderSize + tableBytes, BlockFill::Zeroed);
    if (!dib) return nullptr;
    {
        // The lock ends with this scope, so no pointer into the block is held while it is resized
        // below.
        DibLock lock(dib.get());
        if (!lock) return nullptr;
        writeInfoHeader(lock.bytes(), header);
    }
    if (!completeHeader(header, bitmap, screen->palettes())) return nullptr;
    if (header.biSizeImage == 0) {
        header.biSizeImage = imageBytes(header.biWidth, header.biHeight, bitCount).value_or(0);
    }
    // The new bytes need no fill: the header is written again below, and the table and rows follow
    // it.
    if (!dib->block.resize(std::size_t{header.biSize} + tableBytes + header.biSizeImage,
                           BlockFill::Uninitialized)) {
        return nullptr;
    }
    DibLock lock(dib.get());
    if (!lock) return nullptr;
    // Must come before writeColorTableAndRows, which reads the format back from the block, and
    // must carry the completed biSizeImage.
    writeInfoHeader(lock.bytes(), header);
    if (!writeColorTableAndRows(lock.bytes(), lock.size(), bitmap, screen->palettes())) {
        return nullptr;
    }
    // Unlocked before the handle leaves the function; up to the release below, each early return
    // leaves the block to UniqueDib.
    lock.release();
    return dib.release();
}

}  // namespace gravo::image

gravo_dib BitmapToDIB(gravo_bitmap bitmap, gravo_palette palette) {
    if (!bitmap) return nullptr;
    // A missing palette is no error, unlike a missing bitmap: the default palette takes its place.
    return gravo::image::bitmapToDib(bitmap->bitmap, palette ? &palette->palette : nullptr);
}

// Widths and heights beyond the signed fields, and images beyond 32 bits of bytes,
// get no DIB: their header could not describe them.
gravo_dib CreateDIB(std::uint32_t width, std::uint32_t height, std::uint16_t bitCount) {
    using namespace gravo::image;
    if (width > INT32_MAX || height > INT32_MAX) return nullptr;
    const std::uint16_t bits = dibBitCount(bitCount, true);
    const auto image = imageBytes(width, height, bits);
    if (!image) return nullptr;
    // The fields left at 0 have meaning: the rows are uncompressed and the color table is the full
    // one for the depth.
    gravo_dib_header header{};
    header.biSize = kInfoHeaderSize;
    header.biWidth = static_cast<std::int32_t>(width);
    header.biHeight = static_cast<std::int32_t>(height);
    header.biPlanes = 1;
    header.biBitCount = bits;
    // For 100 by 50 at 8 bits this is 40 + 1024 + 5000 = 6064 bytes. Zero fill makes each table
    // entry and pixel 0.
    UniqueDib dib = allocateDib(kInfoHeaderSize + colorTableBytes(header) + std::size_t{*image},
                                BlockFill::Zeroed);
    if (!dib) return nullptr;
    DibLock lock(dib.get());
    if (!lock) return nullptr;
    writeInfoHeader(lock.bytes(), header);
    lock.release();
    return dib.release();
}

// Bytes, not entries: 1024 for a full 8-bit table after a 40-byte header, where DIBNumColors gives
// 256. No block size is known here, so the whole header must be readable.
std::uint16_t PaletteSize(const char* dib) {
    return gravo::image::colorTableBytes(reinterpret_cast<const std::uint8_t*>(dib));
}

std::uint16_t DIBNumColors(const char* dib) {
    return gravo::image::colorCount(reinterpret_cast<const std::uint8_t*>(dib));
}

std::int32_t DIBWidth(const char* dib) {
    return gravo::image::widthOf(reinterpret_cast<const std::uint8_t*>(dib));
}

// Negative for a 40-byte header with the top row first; callers that need a count of rows must
// take the magnitude.
std::int32_t DIBHeight(const char* dib) {
    return gravo::image::heightOf(reinterpret_cast<const std::uint8_t*>(dib));
}

// Skips as many bytes as the first field says, then the table: 40 + 1024 = 1064 for a full 8-bit
// table, 12 for a 12-byte header at 24 bits. The result points into dib and is valid only as long
// as dib is.
char* FindDIBBits(char* dib) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(dib);
    return dib + gravo::image::headerSizeField(bytes) + PaletteSize(dib);
}
