// PNG through libpng's simplified interface, from memory: every error comes back
// as a failed call (the library's longjmp stays inside it), and the size is checked
// before the pixels are allocated.
#include <png.h>

#include <cstring>

#include "platform/picture/picture.h"

namespace gravo::platform {

std::optional<RasterPicture> readPng(std::span<const std::uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    if (!acceptablePictureSize(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_BGRA;
    auto bitmap = gdi::Bitmap::create(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!bitmap) {
        png_image_free(&image);
        return std::nullopt;
    }
    const gdi::PixelView view = bitmap->pixels();
    // Written straight into the bitmap: BGRA is the pixel layout with alpha in the
    // unused byte, which is taken out below.
    if (!png_image_finish_read(&image, nullptr, view.data,
                               static_cast<png_int_32>(view.stride * 4), nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    RasterPicture out{*bitmap, {}};
    bool opaque = true;
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(view.width) * view.height);
    for (int y = 0; y < view.height; ++y) {
        gdi::Pixel* line = view.row(y);
        for (int x = 0; x < view.width; ++x) {
            const auto a = static_cast<std::uint8_t>(line[x] >> 24);
            alpha[static_cast<std::size_t>(y) * view.width + x] = a;
            opaque = opaque && a == 255;
            line[x] &= 0x00FFFFFFu;
        }
    }
    if (!opaque) out.alpha = std::move(alpha);
    return out;
}

}  // namespace gravo::platform
