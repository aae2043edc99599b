// The conversions behind BitmapToDIB, the format changes and DIBToBitmap, on the
// drawing layer's DIB rows and RLE codec.
#include "dib_rows.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/rle.h"

namespace gravo::image {

namespace {

// Narrower than what layoutOf reads: 16 and 32 bits can be read from a DIB but are not written.
bool writable(const gravo_dib_header& h) {
    if (h.biSize != kInfoHeaderSize) return false;
    switch (h.biCompression) {
        case BI_RGB:
            return h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 ||
                   h.biBitCount == 24;
        case BI_RLE8:
            return h.biBitCount == 8;
        case BI_RLE4:
            return h.biBitCount == 4;
        default:
            return false;
    }
}

// The entries the rows may use: the selected palette's or the standard table,
// no more than the header's color table has room for.
std::vector<gdi::DibColor> colorTable(const gravo_dib_header& h,
                                      const gdi::PaletteSelection& selection) {
    std::vector<gdi::DibColor> table;
    // Deeper rows carry their colors themselves, so an empty table is the normal result here and
    // not a failure.
    if (h.biBitCount > 8) return table;
    const std::size_t indices = std::size_t{1} << h.biBitCount;
    const gdi::Palette& palette = selection.palette();
    // A palette with more entries than indices is passed over as a whole, not cut: 20 entries at 4
    // bits, which has 16 indices, select the standard table.
    if (!palette.isDefault() && static_cast<std::size_t>(palette.size()) <= indices) {
        for (const gdi::PaletteEntry& e : palette.entries()) {
            table.push_back({e.blue, e.green, e.red, 0});
        }
    } else {
        const auto standard = gdi::standardColorTable(h.biBitCount);
        table.assign(standard.begin(), standard.end());
    }
    // A header with biClrUsed 10 at 4 bits has 40 bytes of table, so 10 entries remain. The cut
    // keeps the copy in writeColorTableAndRows inside the table and the pixels off entries that
    // are not stored.
    const std::size_t room = colorTableBytes(h) / 4;
    if (table.size() > room) table.resize(room);
    return table;
}

// The rows of the bitmap in the header's format: uncompressed, then encoded for RLE.
std::optional<std::vector<std::uint8_t>> encodedRows(const gravo_dib_header& h,
                                                     const gdi::Bitmap& bitmap,
                                                     std::span<const gdi::DibColor> table) {
    // Sized by the bitmap, not by the header's width and height, so the caller must keep the two
    // in agreement.
    const auto size = imageBytes(bitmap.width(), bitmap.height(), h.biBitCount);
    if (!size) return std::nullopt;
    try {
        std::vector<std::uint8_t> rows(*size);
        if (!gdi::writeDibRows(bitmap, h.biBitCount, table, rows)) return std::nullopt;
        return gdi::encodeRle(rows, bitmap.width(), bitmap.height(), h.biBitCount);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace

bool completeHeader(gravo_dib_header& h, const gdi::Bitmap& bitmap,
                    const gdi::PaletteSelection& selection) {
    if (!writable(h)) return false;
    // The size of uncompressed rows follows from the dimensions alone, so neither the table nor
    // the pixels are needed.
    if (h.biCompression == BI_RGB) {
        const auto size = imageBytes(bitmap.width(), bitmap.height(), h.biBitCount);
        if (!size) return false;
        h.biSizeImage = *size;
        return true;
    }
    const auto table = colorTable(h, selection);
    if (table.empty()) return false;
    // An encoded size is known only after encoding. The rows are dropped here and encoded again by
    // writeColorTableAndRows, so both calls need the same bitmap and palette selection to agree on
    // the size.
    const auto rows = encodedRows(h, bitmap, table);
    if (!rows || rows->size() > UINT32_MAX) return false;
    h.biSizeImage = static_cast<std::uint32_t>(rows->size());
    return true;
}

bool writeColorTableAndRows(std::uint8_t* dib, std::size_t blockSize, const gdi::Bitmap& bitmap,
                            const gdi::PaletteSelection& selection) {
    // The header is read from the block itself, so it must have been written there before this
    // call.
    if (blockSize < kInfoHeaderSize) return false;
    gravo_dib_header h = readInfoHeader(dib);
    if (!writable(h)) return false;
    const std::size_t tableBytes = colorTableBytes(h);
    if (tableBytes > blockSize - kInfoHeaderSize) return false;
    const auto table = colorTable(h, selection);
    if (h.biBitCount <= 8 && table.empty()) return false;
    std::uint8_t* out = dib + kInfoHeaderSize;
    // The table may have fewer entries than its space: a palette of 10 at 8 bits fills 40 of 1024
    // bytes, and the other 984 must not keep old contents.
    std::memset(out, 0, tableBytes);
    // Entries are copied as they lie in memory, which relies on DibColor being the 4-byte form
    // counted by colorTable.
    if (!table.empty()) std::memcpy(out, table.data(), table.size() * sizeof(gdi::DibColor));

    std::uint8_t* rows = out + tableBytes;
    const std::size_t room = blockSize - kInfoHeaderSize - tableBytes;
    if (h.biCompression == BI_RGB) {
        const auto size = imageBytes(bitmap.width(), bitmap.height(), h.biBitCount);
        // Checked before writing, as the span handed on is exactly the size of the rows and must
        // lie within the block.
        if (!size || *size > room) return false;
        return gdi::writeDibRows(bitmap, h.biBitCount, table, {rows, *size});
    }
    const auto encoded = encodedRows(h, bitmap, table);
    if (!encoded || encoded->size() > room) return false;
    std::memcpy(rows, encoded->data(), encoded->size());
    // The size is taken from the stream just stored, so the header matches it even if it held
    // another value before. Uncompressed headers are left as they were.
    h.biSizeImage = static_cast<std::uint32_t>(encoded->size());
    writeInfoHeader(dib, h);
    return true;
}

std::optional<gdi::Bitmap> bitmapFromLayout(const DibLayout& layout) {
    // Uncompressed rows are read straight from the block behind the layout, without a copy.
    if (layout.compression == BI_RGB) return gdi::fromDib(layout.view());
    try {
        const auto size = imageBytes(layout.width, layout.height, layout.bitCount);
        if (!size) return std::nullopt;
        std::vector<std::uint8_t> rows(*size);
        if (!gdi::decodeRle(layout.rows, layout.width, layout.height, layout.bitCount, rows)) {
            return std::nullopt;
        }
        gdi::DibView view = layout.view();
        // Only the rows change; size, depth and colors still hold for the decoded form. The view
        // borrows the local vector, so the bitmap must be made before it goes out of scope.
        view.rows = rows;
        return gdi::fromDib(view);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace gravo::image
