// PNG, JPEG and GIF in a browser build: the browser's own codecs, asked on the page's
// thread (page.h). Each reader accepts only the kind it is named for and checks the
// size before a pixel of ours is allocated; colours come as stored (no colour
// management), with straight alpha. A GIF gives its first frame on its logical
// screen, the rest of the screen transparent.
#include <algorithm>

#include "platform/picture/picture.h"
#include "platform/picture/png_writer.h"
#include "platform/web/page.h"

namespace gravo::platform {
namespace {

std::optional<RasterPicture> decode(std::span<const std::uint8_t> bytes, PictureKind kind,
                                    const char* mimeType) {
    if (bytes.empty() || sniffPictureKind(bytes) != kind) return std::nullopt;
    auto decoded = web::page::decode(bytes, mimeType);
    if (!decoded || !acceptablePictureSize(decoded->width, decoded->height)) return std::nullopt;
    auto bitmap = gdi::Bitmap::create(decoded->width, decoded->height);
    if (!bitmap) return std::nullopt;
    RasterPicture out{*bitmap, std::vector<std::uint8_t>(decoded->rgba.size())};
    const gdi::PixelView view = out.pixels.pixels();
    bool opaque = true;
    const std::uint32_t* in = decoded->rgba.data();
    std::uint8_t* alpha = out.alpha.data();
    for (int y = 0; y < view.height; ++y) {
        gdi::Pixel* row = view.row(y);
        for (int x = 0; x < view.width; ++x, ++in, ++alpha) {
            const std::uint32_t p = *in;  // bytes R, G, B, A
            row[x] = ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
            *alpha = static_cast<std::uint8_t>(p >> 24);
            opaque = opaque && *alpha == 255;
        }
    }
    if (opaque) out.alpha.clear();
    return out;
}

}  // namespace

#if defined(GRAVO_SYSTEM_CODEC_JPEG)
std::optional<RasterPicture> readJpeg(std::span<const std::uint8_t> bytes) {
    return decode(bytes, PictureKind::Jpeg, "image/jpeg");
}
#endif
#if defined(GRAVO_SYSTEM_CODEC_GIF)
std::optional<RasterPicture> readGif(std::span<const std::uint8_t> bytes) {
    return decode(bytes, PictureKind::Gif, "image/gif");
}
#endif
#if defined(GRAVO_SYSTEM_CODEC_PNG)
std::optional<RasterPicture> readPng(std::span<const std::uint8_t> bytes) {
    return decode(bytes, PictureKind::Png, "image/png");
}

EncodedPng encodePng(std::span<const std::uint8_t> bgrRows, int width, int height) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || bgrRows.size() < pixels * 3)
        return {{}, "the picture has no pixels to write"};
    std::vector<std::uint32_t> rgba(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* bgr = &bgrRows[i * 3];
        rgba[i] = bgr[2] | (std::uint32_t{bgr[1]} << 8) | (std::uint32_t{bgr[0]} << 16) | 0xFF000000u;
    }
    auto bytes = web::page::encodePng(rgba, width, height);
    if (bytes.empty()) return {{}, "the browser could not make the PNG file"};
    return {std::move(bytes), {}};
}
#endif

}  // namespace gravo::platform
