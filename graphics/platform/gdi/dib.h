// Device-independent pixel rows: a bitmap's pixels as rows of 1, 4, 8 or 24 bits
// per pixel, bottom row first, each row padded with zero bytes to a multiple of 4,
// with a color table for the indexed depths; and rows of that kind (also 16 and 32
// bits, top-down or bottom-up) turned back into a bitmap.
// The headers, the packed block and the file form are not made here; this is the
// pixel conversion under them. Uncompressed rows only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "bitmap.h"

namespace gravo::gdi {

// One color table entry, in the byte order it has in a DIB: blue, green, red, 0.
struct DibColor {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    friend constexpr bool operator==(DibColor, DibColor) = default;
};

// Bytes of one row: bitCount * width bits rounded up to whole 32-bit words.
constexpr std::int64_t dibRowBytes(std::int64_t width, int bitCount) {
    return (bitCount * width + 31) / 32 * 4;
}

// DIB rows held elsewhere, for instance in a packed DIB block.
struct DibView {
    int width = 0;
    int height = 0;    // positive: the bottom row comes first; negative: the top row
    int bitCount = 0;  // 1, 4, 8 (indexed), 16 (5-5-5), 24 or 32 (blue, green, red, unused)
    std::span<const DibColor> colors;  // the color table of the indexed depths
    std::span<const std::uint8_t> rows;
};

// DIB rows of our own making.
struct Dib {
    int width = 0;
    int height = 0;  // rows, bottom row first
    int bitCount = 24;
    std::vector<DibColor> colors;    // 2, 16 or 256 entries; none at 24 bits
    std::vector<std::uint8_t> rows;  // height rows of rowBytes() each

    std::size_t rowBytes() const { return static_cast<std::size_t>(dibRowBytes(width, bitCount)); }
    DibView view() const { return {width, height, bitCount, colors, rows}; }
};

// The color table toDib writes for an indexed depth (empty for any other):
//   1 bit:  black, white.
//   4 bits: the sixteen classic display colors in the order programs number them:
//           black, six dark colors, light gray, dark gray, six light colors, white
//           (the table is in dib.cpp).
//   8 bits: those sixteen, then a 6 x 6 x 6 color cube (levels 0, 51, ... 255, red
//           slowest), then 24 grays from 8 to 238 in steps of 10.
std::span<const DibColor> standardColorTable(int bitCount);

// The bitmap's pixels as DIB rows of 1, 4, 8 or 24 bits. Indexed depths get the
// standard table and each pixel its nearest entry (least squared RGB distance).
// nullopt for any other bit count or when memory runs out.
std::optional<Dib> toDib(const Bitmap& bitmap, int bitCount);

// The same rows written into out (bitmap height rows of dibRowBytes each, padding
// included), each pixel of an indexed depth as the index of its nearest entry in
// table (at most 2^bitCount entries, at least one). False, out untouched, for
// another bit count, a table that does not fit, or an out of the wrong size.
bool writeDibRows(const Bitmap& bitmap, int bitCount, std::span<const DibColor> table,
                  std::span<std::uint8_t> out);

// A bitmap made from DIB rows. An index beyond the color table gives black.
// nullopt for a negative width, an unknown bit count, rows shorter than the format
// needs, or when memory runs out; nothing outside dib.rows is read. Rows of no width
// are counted as one pixel wide: every row costs its users work, so a few bytes
// cannot claim billions of them.
std::optional<Bitmap> fromDib(const DibView& dib);

}  // namespace gravo::gdi
