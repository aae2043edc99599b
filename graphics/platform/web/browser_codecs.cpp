// PNG, JPEG and GIF in a browser build: the browser's own codecs, asked on the page's
// thread (page.h). Each reader accepts only the kind it is named for and checks the
// size before a pixel of ours is allocated; colours come as stored (no colour
// management), with straight alpha. A GIF gives its first frame on its logical
// screen, the rest of the screen transparent. PNG files are written by our own
// encoder.
#include <algorithm>

#include "platform/picture/picture.h"
#include "platform/picture/png_deflate_encoder.h"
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

// Made here: the page's encoder cannot be asked while the program exits.
EncodedPng encodePng(std::span<const std::uint8_t> bgrRows, int width, int height) {
    return deflatePng(bgrRows, width, height);
}
#endif

}  // namespace gravo::platform
