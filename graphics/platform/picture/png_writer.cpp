// PNG files through libpng's simplified writer, straight from our pixel rows (BGRX,
// read as BGR with the fourth byte skipped by a row stride of whole pixels).
#include "platform/picture/png_writer.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace gravo::platform {

bool writePng(const gdi::Bitmap& bitmap, const std::string& path) {
    const gdi::PixelView view = bitmap.pixels();
    if (view.width <= 0 || view.height <= 0) return false;
    // The simplified writer wants packed BGR rows.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(view.width) * 3 * view.height);
    for (int y = 0; y < view.height; ++y) {
        std::uint8_t* out = rows.data() + static_cast<std::size_t>(y) * view.width * 3;
        const gdi::Pixel* in = view.row(y);
        for (int x = 0; x < view.width; ++x) {
            out[3 * x] = static_cast<std::uint8_t>(in[x]);
            out[3 * x + 1] = static_cast<std::uint8_t>(in[x] >> 8);
            out[3 * x + 2] = static_cast<std::uint8_t>(in[x] >> 16);
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(view.width);
    image.height = static_cast<png_uint_32>(view.height);
    image.format = PNG_FORMAT_BGR;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rows.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace gravo::platform
