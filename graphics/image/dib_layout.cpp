// Header fields and the parts of a packed DIB. Fields are read bytewise: a block
// has no alignment promise beyond its start, and the 12-byte header's fields are
// 16-bit.
#include "dib_layout.h"

#include <algorithm>
#include <cstring>

namespace gravo::image {

namespace {

// Low byte first, whatever the machine's own order: bytes 34 12 (hex) read as 0x1234.
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more shifted by
// 24 would not fit a signed int.
std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// The full table of an indexed depth, in entries; 0 for any other bit count.
unsigned fullTableEntries(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 ? 1u << bitCount : 0u;
}

// Each run-length compression goes with one depth only, and any compression not listed here is
// refused, which leaves bit-field images out.
bool readableBitCount(int bitCount, std::uint32_t compression) {
    switch (compression) {
        case BI_RGB:
            return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                   bitCount == 24 || bitCount == 32;
        case BI_RLE8:
            return bitCount == 8;
        case BI_RLE4:
            return bitCount == 4;
        default:
            return false;
    }
}

}  // namespace

// Needs four readable bytes; layoutOf checks for them before it calls this.
std::uint32_t headerSizeField(const std::uint8_t* dib) { return u32(dib); }

bool hasInfoHeader(const std::uint8_t* dib) { return headerSizeField(dib) == kInfoHeaderSize; }

gravo_dib_header readInfoHeader(const std::uint8_t* dib) {
    gravo_dib_header header;
    std::memcpy(&header, dib, sizeof header);
    return header;
}

void writeInfoHeader(std::uint8_t* dib, const gravo_dib_header& header) {
    std::memcpy(dib, &header, sizeof header);
}

// The two headers keep the field at different offsets, 14 and 10, so the header kind has to be
// settled before any field is read.
int bitCountOf(const std::uint8_t* dib) { return hasInfoHeader(dib) ? u16(dib + 14) : u16(dib + 10); }

// Signed 32-bit in the info header but unsigned 16-bit in the 12-byte one, so only an info header
// can give a negative width or height.
std::int32_t widthOf(const std::uint8_t* dib) {
    return hasInfoHeader(dib) ? static_cast<std::int32_t>(u32(dib + 4)) : u16(dib + 4);
}

std::int32_t heightOf(const std::uint8_t* dib) {
    return hasInfoHeader(dib) ? static_cast<std::int32_t>(u32(dib + 8)) : u16(dib + 6);
}

// The 12-byte header has no count of used colors, so its table is always the full one, at 3 bytes
// an entry: 8 bits a pixel give 256 * 3 = 768 bytes.
std::uint16_t colorTableBytes(const std::uint8_t* dib) {
    if (hasInfoHeader(dib)) return colorTableBytes(readInfoHeader(dib));
    return static_cast<std::uint16_t>(fullTableEntries(bitCountOf(dib)) * 3);
}

// A nonzero biClrUsed counts at any depth, and the size keeps only its low 16 bits: 256 entries
// give 1024 bytes, while 16385 give 65540, which wraps to 4.
std::uint16_t colorTableBytes(const gravo_dib_header& header) {
    if (header.biClrUsed != 0) return static_cast<std::uint16_t>(header.biClrUsed * 4 & 0xFFFC);
    return static_cast<std::uint16_t>(fullTableEntries(header.biBitCount) * 4);
}

std::uint16_t colorCount(const std::uint8_t* dib) {
    if (hasInfoHeader(dib)) {
        const std::uint32_t used = u32(dib + 32);
        if (used != 0) return static_cast<std::uint16_t>(used & 0xFFFF);
    }
    return static_cast<std::uint16_t>(fullTableEntries(bitCountOf(dib)));
}

// Size of the uncompressed rows, with a negative height counted by its magnitude; empty when the
// size would not fit 32 bits. Dividing the limit by the row count tests this without forming a
// product that could overflow.
std::optional<std::uint32_t> imageBytes(std::int64_t width, std::int64_t height, int bitCount) {
    if (width < 0 || bitCount < 0) return std::nullopt;
    const std::int64_t rows = height < 0 ? -height : height;
    // A row of no width is bounded as one of one pixel: its rows still cost work.
    const std::int64_t boundedRowBytes = gdi::dibRowBytes(std::max<std::int64_t>(width, 1), bitCount);
    if (rows > 0 && boundedRowBytes > std::int64_t{UINT32_MAX} / rows) return std::nullopt;
    return static_cast<std::uint32_t>(gdi::dibRowBytes(width, bitCount) * rows);
}

// Checks run from the outside in: four bytes for the size field, then the whole header, then the
// table, then the rows. Each step reads only what the one before has shown to lie in the block, so
// their order matters.
std::optional<DibLayout> layoutOf(const std::uint8_t* dib, std::size_t blockSize) {
    if (dib == nullptr || blockSize < 4) return std::nullopt;
    const bool info = hasInfoHeader(dib);
    const std::size_t headerBytes = info ? kInfoHeaderSize : kCoreHeaderSize;
    if (blockSize < headerBytes) return std::nullopt;

    DibLayout layout;
    layout.width = widthOf(dib);
    layout.height = heightOf(dib);
    layout.bitCount = bitCountOf(dib);
    layout.compression = info ? readInfoHeader(dib).biCompression : std::uint32_t{BI_RGB};
    if (!readableBitCount(layout.bitCount, layout.compression)) return std::nullopt;
    if (!info && layout.compression != BI_RGB) return std::nullopt;
    if (layout.compression != BI_RGB && layout.height < 0) return std::nullopt;  // RLE is bottom-up
    // INT32_MIN has no positive counterpart in 32 bits, so a height that passes here can be
    // negated.
    if (layout.width < 0 || layout.height == INT32_MIN) return std::nullopt;
    // Run-length images must pass this bound too, though their stored stream has another length.
    const auto uncompressed = imageBytes(layout.width, layout.height, layout.bitCount);
    if (!uncompressed) return std::nullopt;

    // The color table: as many entries as its bytes hold (the 16-bit size rule).
    const std::size_t tableBytes = colorTableBytes(dib);
    // The subtraction cannot wrap, because the block is already known to hold the header.
    if (tableBytes > blockSize - headerBytes) return std::nullopt;
    const std::uint8_t* table = dib + headerBytes;
    const std::size_t entrySize = info ? 4 : 3;
    layout.colors.resize(tableBytes / entrySize);
    for (std::size_t i = 0; i < layout.colors.size(); ++i) {
        const std::uint8_t* e = table + i * entrySize;
        // The fourth byte is set to 0 for both entry sizes, whatever a 4-byte entry holds there.
        layout.colors[i] = {e[0], e[1], e[2], 0};
    }

    const std::size_t rowsOffset = headerBytes + tableBytes;
    const std::size_t available = blockSize - rowsOffset;
    if (layout.compression == BI_RGB) {
        // Bytes past the last row are allowed and left out of the rows.
        if (*uncompressed > available) return std::nullopt;
        layout.rows = {dib + rowsOffset, *uncompressed};
    } else {
        // The stream is what biSizeImage says, as far as the block holds it.
        const std::size_t stored = readInfoHeader(dib).biSizeImage;
        // With 5000 stated and 3000 left in the block, the stream is 3000 bytes long.
        layout.rows = {dib + rowsOffset, stored < available ? stored : available};
    }
    return layout;
}

}  // namespace gravo::image
