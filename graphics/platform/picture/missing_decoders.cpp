// The readers (and the PNG writer) of a build without their library: no file of
// that kind is read, and no PNG file is written.
#include "platform/picture/picture.h"
#include "platform/picture/png_writer.h"

namespace gravo::platform {

#if defined(GRAVO_WITHOUT_PNG)
std::optional<RasterPicture> readPng(std::span<const std::uint8_t>) { return std::nullopt; }
EncodedPng encodePng(std::span<const std::uint8_t>, int, int) {
    return {{}, "this build of GRAVO writes no PNG files"};
}
#endif
#if defined(GRAVO_WITHOUT_JPEG)
std::optional<RasterPicture> readJpeg(std::span<const std::uint8_t>) { return std::nullopt; }
#endif
#if defined(GRAVO_WITHOUT_GIF)
std::optional<RasterPicture> readGif(std::span<const std::uint8_t>) { return std::nullopt; }
#endif

}  // namespace gravo::platform
