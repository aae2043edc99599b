// PNG files from our pixel rows (BGRX): packed to BGR, encoded in memory, and
// written as one whole file.
#include "platform/picture/png_writer.h"

#include <array>

namespace gravo::platform {

FileWriteResult writePng(const gdi::Bitmap& bitmap, const std::string& path) {
    const gdi::PixelView view = bitmap.pixels();
    if (view.width <= 0 || view.height <= 0) return {false, "the picture is empty"};
    // Widened before multiplying, since 30000 by 30000 pixels need 2,700,000,000 bytes, more than
    // a 32-bit int holds. Rows follow each other without padding.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(view.width) * 3 * view.height);
    for (int y = 0; y < view.height; ++y) {
        std::uint8_t* out = rows.data() + static_cast<std::size_t>(y) * view.width * 3;
        const gdi::Pixel* in = view.row(y);
        for (int x = 0; x < view.width; ++x) {
            // Lowest byte first, the unused top byte dropped: pixel 0x00112233 becomes 33 22 11.
            out[3 * x] = static_cast<std::uint8_t>(in[x]);
            out[3 * x + 1] = static_cast<std::uint8_t>(in[x] >> 8);
            out[3 * x + 2] = static_cast<std::uint8_t>(in[x] >> 16);
        }
    }
    const EncodedPng png = encodePng(rows, view.width, view.height);
    // Empty bytes are the encoder's sign of failure; returning here, before writeWholeFile is
    // called, leaves whatever is at path as it was.
    if (png.bytes.empty()) return {false, png.failure};
    const std::array<FileBytesPart, 1> parts{FileBytesPart(png.bytes)};
    return writeWholeFile(path, parts);
}

}  // namespace gravo::platform
