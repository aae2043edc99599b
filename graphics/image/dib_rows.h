// Device bitmaps to the color table and rows of a packed DIB and back: the pixel
// conversion the DIB utilities hand to the drawing layer, in the formats a packed
// DIB can hold (1, 4, 8 and 24 bits uncompressed, 8 and 4 bits run-length encoded).
//
// The color table of an indexed depth is the palette selected into the context
// when that is a palette of the program's own with no more entries than the depth
// has indices, and the drawing layer's standard table otherwise; each pixel gets
// the index of its nearest entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "dib_layout.h"
#include "dibutil.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/palette.h"

namespace gravo::image {

// Completes a 40-byte header for writing the bitmap in its bit count and
// compression: biSizeImage becomes the bytes the rows will take (for RLE, the
// encoded size). False for a format that cannot be written.
bool completeHeader(gravo_dib_header& header, const gdi::Bitmap& bitmap,
                    const gdi::PaletteSelection& selection);

// Writes the color table right after the 40-byte header at dib and the bitmap's rows
// right after the table, in the header's format; for RLE, biSizeImage becomes the
// encoded size. False, with the block's rows unspecified, when the format cannot be
// written or the rows do not fit in blockSize bytes.
bool writeColorTableAndRows(std::uint8_t* dib, std::size_t blockSize, const gdi::Bitmap& bitmap,
                            const gdi::PaletteSelection& selection);

// A device bitmap of a checked DIB layout (RLE streams decoded). nullopt when
// memory runs out.
std::optional<gdi::Bitmap> bitmapFromLayout(const DibLayout& layout);

}  // namespace gravo::image
