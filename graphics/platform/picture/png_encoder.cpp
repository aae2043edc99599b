// PNG bytes through libpng's simplified writer, into memory.
#include <png.h>

#include <cstring>

#include "platform/picture/png_writer.h"

namespace gravo::platform {

EncodedPng encodePng(std::span<const std::uint8_t> bgrRows, int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGR;
    EncodedPng out;
    // Room for the largest file these rows can give, so that one pass writes it.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    out.bytes.resize(size);
    if (png_image_write_to_memory(&image, out.bytes.data(), &size, 0, bgrRows.data(), 0, nullptr) ==
        0) {
        out.failure = image.message[0] ? image.message : "the PNG encoder failed";
        out.bytes.clear();
    } else {
        out.bytes.resize(size);
    }
    png_image_free(&image);
    return out;
}

}  // namespace gravo::platform
