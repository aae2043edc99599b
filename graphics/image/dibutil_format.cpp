// Room for a DIB of a device bitmap in a given format, and the changes of bit depth
// and compression of a device bitmap or a DIB.
#include <optional>

#include "dib_layout.h"
#include "dib_objects.h"
#include "dib_rows.h"
#include "dibutil.h"
#include "handles.h"
#include "palette_selection.h"

using gravo::image::ForegroundPalette;
using gravo::platform::BlockFill;

namespace {

// The bit count a format change makes of a request (bit count, compression), or
// nullopt for a refused one. dibBits: the given DIB's bit count (ChangeDIBFormat),
// or nullopt (ChangeBitmapFormat).
std::optional<std::uint16_t> resultingBitCount(std::uint16_t bits, std::uint32_t compression,
                                               std::optional<int> dibBits) {
    switch (bits) {
        case 0:
            if (compression == BI_RLE4 && (!dibBits || *dibBits == 4)) return 4;
            if (compression == BI_RLE8 && (!dibBits || *dibBits == 8)) return 8;
            if (compression == BI_RGB && dibBits) return static_cast<std::uint16_t>(*dibBits);
            return std::nullopt;
        case 1:
            if (compression == BI_RGB) return 1;
            return std::nullopt;
        case 4:
            if (compression == BI_RGB || compression == BI_RLE4) return 4;
            return std::nullopt;
        case 8:
            if (compression == BI_RGB || compression == BI_RLE8) return 8;
            return std::nullopt;
        case 24:
            if (compression == BI_RGB) return 24;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

gravo_dib_header headerFor(const gravo::gdi::Bitmap& bitmap, std::uint16_t bits,
                           std::uint32_t compression) {
    gravo_dib_header header{};
    header.biSize = gravo::image::kInfoHeaderSize;
    header.biWidth = bitmap.width();
    header.biHeight = bitmap.height();
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biCompression = compression;
    return header;
}

// AllocRoomForDIB on a drawing-layer bitmap.
gravo::image::UniqueDib roomFor(const gravo_dib_header& given, const gravo::gdi::Bitmap& bitmap) {
    using namespace gravo::image;
    // Both callers build 40-byte headers; any other would not fit the 40 bytes copied.
    if (given.biSize != kInfoHeaderSize) return nullptr;
    const std::size_t tableBytes = colorTableBytes(given);
    UniqueDib dib = allocateDib(given.biSize + tableBytes, BlockFill::Zeroed);
    if (!dib) return nullptr;
    gravo_dib_header header = given;
    {
        auto screen = gravo::platform::ScreenContext::take();
        if (!screen || !completeHeader(header, bitmap, screen->palettes())) return nullptr;
    }
    if (header.biSizeImage == 0) {
        header.biSizeImage = imageBytes(header.biWidth, header.biHeight, header.biBitCount).value_or(0);
    }
    {
        DibLock lock(dib.get());
        if (!lock) return nullptr;
        writeInfoHeader(lock.bytes(), header);
    }
    if (!dib->block.resize(std::size_t{header.biSize} + header.biSizeImage + tableBytes,
                           BlockFill::Zeroed)) {
        return nullptr;
    }
    return dib;
}

// Writes the color table and rows of the bitmap into a block from roomFor, with the
// palette (if any) selected into the screen's context.
bool fill(gravo_dib dib, const gravo::gdi::Bitmap& bitmap, const gravo::gdi::Palette* palette) {
    using namespace gravo::image;
    auto screen = gravo::platform::ScreenContext::take();
    if (!screen) return false;
    std::optional<ForegroundPalette> selected;
    if (palette) selected.emplace(*screen, *palette, ForegroundPalette::Restore::BackgroundRealized);
    DibLock lock(dib);
    return lock && writeColorTableAndRows(lock.bytes(), lock.size(), bitmap, screen->palettes());
}

}  // namespace

gravo_dib AllocRoomForDIB(gravo_dib_header header, gravo_bitmap bitmap) {
    if (!bitmap) return nullptr;
    return roomFor(header, bitmap->bitmap).release();
}

gravo_dib ChangeBitmapFormat(gravo_bitmap bitmap, std::uint16_t bitCount,
                             std::uint32_t compression, gravo_palette palette) {
    if (!bitmap) return nullptr;
    const auto bits = resultingBitCount(bitCount, compression, std::nullopt);
    if (!bits) return nullptr;
    auto dib = roomFor(headerFor(bitmap->bitmap, *bits, compression), bitmap->bitmap);
    if (!dib || !fill(dib.get(), bitmap->bitmap, palette ? &palette->palette : nullptr)) {
        return nullptr;
    }
    return dib.release();
}

gravo_dib ChangeDIBFormat(gravo_dib dib, std::uint16_t bitCount, std::uint32_t compression) {
    using namespace gravo::image;
    if (!dib) return nullptr;
    std::optional<int> dibBits;
    {
        DibLock lock(dib);
        if (!lock || lock.size() < kCoreHeaderSize) return nullptr;
        dibBits = bitCountOf(lock.bytes());
    }
    const auto bits = resultingBitCount(bitCount, compression, dibBits);
    if (!bits) return nullptr;
    const UniquePalette palette(CreateDIBPalette(dib));
    if (!palette) return nullptr;
    const auto bitmap = dibToBitmap(dib, &palette->palette);
    if (!bitmap) return nullptr;
    auto changed = roomFor(headerFor(*bitmap, *bits, compression), *bitmap);
    if (!changed || !fill(changed.get(), *bitmap, &palette->palette)) return nullptr;
    return changed.release();
}
