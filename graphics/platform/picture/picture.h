// Pictures read from files: the decoded pixels of a raster kind (BMP, ICO, PNG with
// transparency or interlaced) with their transparency where the kind has one, a GIF
// frame's palette indices, a JPEG or opaque PNG file whose header was read, or the
// records of a metafile (WMF, EMF), which are played on the drawing layer at the size
// they are drawn. GIF, JPEG and those PNG pictures are turned into pixels as they are
// drawn, straight onto the page when drawn at their own size. loadPicture tells the kinds apart by their first bytes, never by a name.
//
// Every reader takes the whole file's bytes and trusts none of them: a malformed
// file, or one declaring a picture larger than kMaxPicturePixels, gives nothing.
#pragma once

#include <array>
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

// A GIF's first frame: its palette indices, placed on the logical screen. Pixels of
// the transparent index (-1: none), and the screen outside the frame, are
// transparent.
struct IndexedPicture {
    gdi::Size screen{};
    gdi::Rect frame{};                      // on the screen; may reach past it
    std::vector<std::uint8_t> indices;      // frame.width() to a row
    std::array<gdi::Pixel, 256> palette{};  // black past the file's colors
    int transparent = -1;
};

// A JPEG file's bytes, or an opaque PNG file's whose rows follow each other (not
// interlaced), its header read; the rows are decoded each time it is drawn.
struct EncodedPicture {
    std::vector<std::uint8_t> bytes;
    gdi::Size natural{};
};

struct Picture {
    PictureKind kind = PictureKind::Bmp;
    std::variant<RasterPicture, MetafilePicture, IndexedPicture, EncodedPicture> content;

    gdi::Size naturalSize() const;
    // Draws the whole picture upright, stretched to exactly dst (logical, right and
    // bottom excluded) on the context's bitmap, within its clip. The context's own
    // pen, brush, colors and position are left as they were. False when an encoded
    // picture's rows turn out not to decode, or the memory to make a GIF's or an
    // encoded picture's pixels for stretching cannot be had. Nothing was drawn then,
    // except where a PNG file's rows fail part way down: those above stay drawn.
    bool draw(gdi::DrawingContext& dc, gdi::Rect dst) const;
    // Makes the pixels of a GIF, JPEG or PNG picture kept as it is drawn now, unless
    // it is to be drawn at its own size (width x height), where drawing makes them
    // row by row: a picture to be stretched is decoded before the page is locked.
    // False when its pixels cannot be had.
    bool decodeUnlessDrawnAt(std::int64_t width, std::int64_t height);
};

// The kind the bytes begin like, if any.
std::optional<PictureKind> sniffPictureKind(std::span<const std::uint8_t> bytes);

// The picture the bytes hold, or nothing, kept as it is best drawn: GIF, JPEG and
// opaque PNG pictures become pixels as they are drawn.
std::optional<Picture> openPicture(std::vector<std::uint8_t> bytes);
// The same with the pixels of every raster kind decoded (RasterPicture).
std::optional<Picture> loadPicture(std::span<const std::uint8_t> bytes);

// Each reader on its own (what loadPicture dispatches to, and what the fuzz targets
// feed).
std::optional<RasterPicture> readBmp(std::span<const std::uint8_t> bytes);
std::optional<RasterPicture> readPng(std::span<const std::uint8_t> bytes);
std::optional<RasterPicture> readJpeg(std::span<const std::uint8_t> bytes);
std::optional<RasterPicture> readGif(std::span<const std::uint8_t> bytes);
// What openPicture makes of GIF, JPEG and PNG files in builds with giflib, libjpeg
// and libpng: a GIF's indices (expandGif makes the pixels readGif gives), a JPEG's
// size once its header is read, and a PNG's size where it is drawn row by row, else
// the pixels readPng gives.
std::optional<IndexedPicture> readGifIndices(std::span<const std::uint8_t> bytes);
std::optional<RasterPicture> expandGif(const IndexedPicture& picture);
std::optional<gdi::Size> jpegSize(std::span<const std::uint8_t> bytes);
std::optional<std::variant<RasterPicture, gdi::Size>> openPng(std::span<const std::uint8_t> bytes);
std::optional<RasterPicture> readIcon(std::span<const std::uint8_t> bytes);
std::optional<MetafilePicture> readWmf(std::span<const std::uint8_t> bytes);
std::optional<MetafilePicture> readEmf(std::span<const std::uint8_t> bytes);

}  // namespace gravo::platform
