// GIF through giflib, from memory: the first frame on the logical screen. Pixels of
// the frame's transparent index, and the screen outside the frame, are transparent;
// interlaced frames are put back in row order. Sizes are checked before any row is
// allocated. Reading decodes the frame's palette indices whole, so a damaged file
// gives nothing; drawing takes them through the palette, straight onto the page
// where the picture is drawn at its own size.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/picture/picture.h"
#include "platform/picture/picture_rows.h"
#include "platform/picture/streamed_pixels.h"

namespace gravo::platform {

namespace {

// The read position never passes the end, since readFromMemory moves it only by what it copied.
struct MemorySource {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Near the end it hands over what is left and returns that smaller count, which giflib takes as a
// failed read. A negative request counts as 0.
int readFromMemory(GifFileType* gif, GifByteType* into, int wanted) {
    auto* source = static_cast<MemorySource*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(wanted, 0)),
                                                source->bytes.size() - source->at);
    std::memcpy(into, source->bytes.data() + source->at, n);
    source->at += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The graphics control extension's transparent index, or -1.
int transparentIndex(const GifByteType* block) {
    // The block starts with its length, then the flags, whose lowest bit says that the index in
    // byte 4 is valid. The -1 can never equal a pixel's index, which is 0 to 255.
    if (block && block[0] >= 4 && (block[1] & 1) != 0) return block[4];
    return -1;
}

// Calls visit(y, x, indices, count) for each run of frame pixels that lands on the
// screen and shows in target: count indices for screen pixels x .. x + count - 1 of
// screen row y.
template <class Visit>
void eachVisibleRun(const IndexedPicture& picture, const RowTarget& target, Visit visit) {
    const gdi::Rect& frame = picture.frame;
    const int first = std::max(target.firstColumn() - frame.left, 0);
    const int last = std::min(target.lastColumn(picture.screen.width) - frame.left, frame.width());
    if (first >= last) return;
    for (int row = 0; row < frame.height(); ++row) {
        const int y = frame.top + row;
        if (y >= picture.screen.height) break;
        if (!target.shows(y)) continue;
        visit(y, frame.left + first,
              picture.indices.data() + static_cast<std::size_t>(row) * frame.width() + first, last - first);
    }
}

}  // namespace

std::optional<IndexedPicture> readGifIndices(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 6 || std::memcmp(bytes.data(), "GIF", 3) != 0) return std::nullopt;
    MemorySource source{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readFromMemory, &error));
    if (!gif) return std::nullopt;

    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) != GIF_OK) return std::nullopt;
        if (type == TERMINATE_RECORD_TYPE) return std::nullopt;  // no frame at all
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return std::nullopt;
            if (code == GRAPHICS_EXT_FUNC_CODE) transparent = transparentIndex(block);
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return std::nullopt;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) return std::nullopt;
        if (DGifGetImageDesc(gif.get()) != GIF_OK) return std::nullopt;
        break;
    }

    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || frame.Width <= 0 || frame.Height <= 0) return std::nullopt;
    if (!acceptablePictureSize(frame.Width, frame.Height)) return std::nullopt;
    // A logical screen of no size is taken to be the frame's.
    const int width = gif->SWidth > 0 ? gif->SWidth : frame.Left + frame.Width;
    const int height = gif->SHeight > 0 ? gif->SHeight : frame.Top + frame.Height;
    if (!acceptablePictureSize(width, height)) return std::nullopt;

    IndexedPicture out;
    out.screen = {width, height};
    out.frame = {frame.Left, frame.Top, frame.Left + frame.Width, frame.Top + frame.Height};
    out.transparent = transparent;
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
        const GifColorType& c = map->Colors[i];
        out.palette[static_cast<std::size_t>(i)] = gdi::Pixel{c.Red} << 16 | gdi::Pixel{c.Green} << 8 | c.Blue;
    }
    // Every index is written by a line below, or the read fails.
    out.indices.resize(static_cast<std::size_t>(frame.Width) * frame.Height);
    auto line = [&](int row) { return out.indices.data() + static_cast<std::size_t>(row) * frame.Width; };
    if (frame.Interlace) {
        static constexpr int kStart[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = kStart[pass]; row < frame.Height; row += kStep[pass])
                if (DGifGetLine(gif.get(), line(row), frame.Width) != GIF_OK) return std::nullopt;
    } else {
        for (int row = 0; row < frame.Height; ++row)
            if (DGifGetLine(gif.get(), line(row), frame.Width) != GIF_OK) return std::nullopt;
    }
    return out;
}

void drawGifRows(const IndexedPicture& picture, const RowTarget& target) {
    const auto& palette = picture.palette;
    const int transparent = picture.transparent;
    eachVisibleRun(picture, target, [&](int y, int x, const std::uint8_t* from, int count) {
        gdi::Pixel* out = target.pixels.row(target.at.y + y) + target.at.x + x;
        if (transparent < 0) return streamPixels(out, count, [&](int i) { return palette[from[i]]; });
        for (int i = 0; i < count; ++i)
            if (from[i] != transparent) out[i] = palette[from[i]];
    });
    finishStreaming();
}

std::optional<RasterPicture> expandGif(const IndexedPicture& picture) {
    const int width = picture.screen.width, height = picture.screen.height;
    auto bitmap = gdi::Bitmap::create(width, height);
    if (!bitmap) return std::nullopt;
    const RowTarget whole = RowTarget::whole(bitmap->pixels());
    drawGifRows(picture, whole);
    RasterPicture out{*bitmap, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
    bool opaque = picture.frame.left == 0 && picture.frame.top == 0 && picture.frame.right >= width &&
                  picture.frame.bottom >= height;
    eachVisibleRun(picture, whole, [&](int y, int x, const std::uint8_t* from, int count) {
        std::uint8_t* alpha = out.alpha.data() + static_cast<std::size_t>(y) * width + x;
        for (int i = 0; i < count; ++i) {
            const bool shows = from[i] != picture.transparent;
            alpha[i] = shows ? 255 : 0;
            opaque = opaque && shows;
        }
    });
    if (opaque) out.alpha.clear();
    return out;
}

std::optional<RasterPicture> readGif(std::span<const std::uint8_t> bytes) {
    const auto indices = readGifIndices(bytes);
    if (!indices) return std::nullopt;
    return expandGif(*indices);
}

}  // namespace gravo::platform
