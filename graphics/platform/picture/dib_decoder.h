// The pixels of a packed DIB as BMP files and icons hold it: a 12-byte core header
// or a 40-byte (or larger V4/V5) info header, a color table, and rows of 1, 4, 8,
// 16, 24 or 32 bits, uncompressed, RLE4/RLE8 or described by bit-field masks,
// bottom-up or top-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/picture/picture.h"

namespace gravo::platform {

struct DibDecodeOptions {
    // Where the rows start in the bytes; nullopt: right after the color table.
    std::optional<std::size_t> rowsAt;
    // Icons: the header's height counts the mask's rows as well as the picture's.
    bool halfHeight = false;
    // Icons: the fourth byte of 32-bit pixels is their alpha.
    bool alphaByte = false;
};

struct DecodedDib {
    RasterPicture picture;
    std::size_t rowsEnd = 0;  // where the picture's rows end in the bytes
};

// Decodes the DIB whose header starts at headerAt.
std::optional<DecodedDib> decodeDib(std::span<const std::uint8_t> bytes, std::size_t headerAt,
                                    const DibDecodeOptions& options);

}  // namespace gravo::platform
