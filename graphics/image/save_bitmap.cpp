// Interim BMP writer over the drawing layer's DIB rows, until the DIB utilities
// (BitmapToDIB, SaveDIB, DestroyDIB) take its place.
#include "image/save_bitmap.h"

#include <cstdio>
#include <vector>

#include "platform/gdi/dib.h"

namespace gravo {

// Converts to 24-bit rows before opening the file, so a failed conversion leaves an existing file
// untouched; either failure returns silently.
void saveBitmapFile(const gdi::Bitmap& bitmap, const std::string& fileName) {
    const auto dib = gdi::toDib(bitmap, 24);
    if (!dib) return;
    std::vector<std::uint8_t> header(54, 0);
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        // Low byte first whatever the host's byte order: put(10, 54, 4) stores 36 00 00 00 in hex.
        for (int i = 0; i < bytes; ++i) header[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const auto image = static_cast<std::uint32_t>(dib->rows.size());
    header[0] = 'B';
    header[1] = 'M';
    // 14 bytes of file header plus 40 of info header precede the rows, so 16 bytes of rows give
    // 70.
    put(2, 54 + image, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(dib->width), 4);
    // A positive height declares bottom-up rows, the order dib->rows must have.
    put(22, static_cast<std::uint32_t>(dib->height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, image, 4);
    std::FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f) return;
    std::fwrite(header.data(), 1, header.size(), f);
    std::fwrite(dib->rows.data(), 1, dib->rows.size(), f);
    std::fclose(f);
}

}  // namespace gravo
