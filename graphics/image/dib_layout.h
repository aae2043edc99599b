// Where the parts of a packed DIB lie, and the size rules of its headers: the
// header (40 or 12 bytes, told apart by the first field), the color table and the
// pixel rows. The measurements follow the header's fields as they stand; layoutOf
// checks them against the block that holds them, so that nothing built on a layout
// reads past the block, whatever the header says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dibutil.h"
#include "platform/gdi/dib.h"

namespace gravo::image {

inline constexpr std::uint32_t kInfoHeaderSize = 40;
inline constexpr std::uint32_t kCoreHeaderSize = 12;
inline constexpr std::uint32_t kFileHeaderSize = 14;
inline constexpr std::uint16_t kBitmapFileType = 0x4D42;  // "BM"

static_assert(sizeof(gravo_dib_header) == kInfoHeaderSize);

// The fields of a packed DIB at the start of dib (at least 4 bytes; the header the
// first field announces must be readable).
std::uint32_t headerSizeField(const std::uint8_t* dib);
bool hasInfoHeader(const std::uint8_t* dib);  // the first field is exactly 40
gravo_dib_header readInfoHeader(const std::uint8_t* dib);
void writeInfoHeader(std::uint8_t* dib, const gravo_dib_header& header);
int bitCountOf(const std::uint8_t* dib);  // biBitCount, or bcBitCount
std::int32_t widthOf(const std::uint8_t* dib);
std::int32_t heightOf(const std::uint8_t* dib);

// Color table bytes and color count by the header's rule, 16-bit like their fields.
std::uint16_t colorTableBytes(const std::uint8_t* dib);
std::uint16_t colorCount(const std::uint8_t* dib);
std::uint16_t colorTableBytes(const gravo_dib_header& header);

// Bytes of pixel rows: the row size times the number of rows (the height's
// magnitude); nullopt for a negative width or a size beyond 32 bits.
std::optional<std::uint32_t> imageBytes(std::int64_t width, std::int64_t height, int bitCount);

// A checked packed DIB: every part lies inside the block, the bit count and the
// compression are ones the rows can be read in, and uncompressed rows are all there.
struct DibLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: top row first
    int bitCount = 0;
    std::uint32_t compression = BI_RGB;
    std::vector<gdi::DibColor> colors;   // the color table, 40- or 12-byte form alike
    std::span<const std::uint8_t> rows;  // uncompressed rows, or the RLE stream

    // The view of uncompressed rows (compression BI_RGB).
    gdi::DibView view() const { return {width, height, bitCount, colors, rows}; }
};
std::optional<DibLayout> layoutOf(const std::uint8_t* dib, std::size_t blockSize);

}  // namespace gravo::image
