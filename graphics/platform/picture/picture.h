// Pictures read from files: the decoded pixels of a raster kind (BMP, GIF, JPEG,
// ICO, PNG) with their transparency where the kind has one, or the records of a
// metafile (WMF, EMF), which are played on the drawing layer at the size they are
// drawn. loadPicture tells the kinds apart by their first bytes, never by a name.
//
// Every reader takes the whole file's bytes and trusts none of them: a malformed
// file, or one declaring a picture larger than kMaxPicturePixels, gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/drawing_context.h"
#include "platform/gdi/geometry.h"

namespace gravo::platform {

// The largest picture a reader decodes (256 MiB of pixels); larger ones give nothing
// rather than an allocation of gigabytes.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{64} << 20;
inline constexpr int kMaxPictureSide = 1 << 16;

constexpr bool acceptablePictureSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

enum class PictureKind { Bmp, Png, Jpeg, Gif, Icon, Wmf, Emf };

// Decoded pixels. alpha is empty for an opaque picture, else one coverage byte per
// pixel in row order (0 leaves the page as it was, 255 covers it).
struct RasterPicture {
    gdi::Bitmap pixels;
    std::vector<std::uint8_t> alpha;
};

// A metafile's bytes, checked enough to be played: records are read as they are
// played, each within these bytes.
struct MetafilePicture {
    std::vector<std::uint8_t> bytes;
    gdi::Size natural{};  // the frame's size in pixels, for the picture's natural size
};

struct Picture {
    PictureKind kind = PictureKind::Bmp;
    std::variant<RasterPicture, MetafilePicture> content;

    gdi::Size naturalSize() const;
    // Draws the whole picture upright, stretched to exactly dst (logical, right and
    // bottom excluded) on the context's bitmap, within its clip. The context's own
    // pen, brush, colors and position are left as they were.
    void draw(gdi::DrawingContext& dc, gdi::Rect dst) const;
};

// The kind the bytes begin like, if any.
std::optional<PictureKind> sniffPictureKind(std::span<const std::uint8_t> bytes);

// The picture the bytes hold, or nothing.
std::optional<Picture> loadPicture(std::span<const std::uint8_t> bytes);

// Each reader on its own (what loadPicture dispatches to, and what the fuzz targets
// feed).
std::optional<RasterPicture> readBmp(std::span<const std::uint8_t> bytes);
std::optional<RasterPicture> readPng(std::span<const std::uint8_t> bytes);
std::optional<RasterPicture> readJpeg(std::span<const std::uint8_t> bytes);
std::optional<RasterPicture> readGif(std::span<const std::uint8_t> bytes);
std::optional<RasterPicture> readIcon(std::span<const std::uint8_t> bytes);
std::optional<MetafilePicture> readWmf(std::span<const std::uint8_t> bytes);
std::optional<MetafilePicture> readEmf(std::span<const std::uint8_t> bytes);

}  // namespace gravo::platform
