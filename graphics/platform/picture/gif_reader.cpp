// GIF through giflib, from memory: the first frame on the logical screen. Pixels of
// the frame's transparent index, and the screen outside the frame, are transparent;
// interlaced frames are put back in row order. Sizes are checked before any row is
// allocated.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/picture/picture.h"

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

}  // namespace

std::optional<RasterPicture> readGif(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 6 || std::memcmp(bytes.data(), "GIF", 3) != 0) return std::nullopt;
    // Declared before gif so that it outlives it: giflib keeps the pointer and reads through it
    // until the file is closed.
    MemorySource source{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readFromMemory, &error));
    if (!gif) return std::nullopt;

    int transparent = -1;
    // Walks the records up to the first image descriptor and leaves the later ones unread. If
    // several graphics control extensions come before the frame, the last one counts.
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) != GIF_OK) return std::nullopt;
        if (type == TERMINATE_RECORD_TYPE) return std::nullopt;  // no frame at all
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return std::nullopt;
            if (code == GRAPHICS_EXT_FUNC_CODE) transparent = transparentIndex(block);
            // The sub-blocks have to be read to their end, where block becomes null, before giflib
            // can find the next record.
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return std::nullopt;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) return std::nullopt;
        if (DGifGetImageDesc(gif.get()) != GIF_OK) return std::nullopt;
        break;
    }

    const GifImageDesc& frame = gif->Image;
    // A frame's own color table takes precedence over the screen's.
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || frame.Width <= 0 || frame.Height <= 0) return std::nullopt;
    // Frame and screen are checked separately because each sizes a buffer: the indices follow the
    // frame, the bitmap and alpha the screen, and either may be the larger.
    if (!acceptablePictureSize(frame.Width, frame.Height)) return std::nullopt;
    // A logical screen of no size is taken to be the frame's.
    const int width = gif->SWidth > 0 ? gif->SWidth : frame.Left + frame.Width;
    const int height = gif->SHeight > 0 ? gif->SHeight : frame.Top + frame.Height;
    if (!acceptablePictureSize(width, height)) return std::nullopt;

    std::vector<GifByteType> indices(static_cast<std::size_t>(frame.Width) * frame.Height);
    auto line = [&](int row) { return indices.data() + static_cast<std::size_t>(row) * frame.Width; };
    if (frame.Interlace) {
        // The four passes meet each row once. For 10 rows: 0 and 8, then 4, then 2 and 6, then 1,
        // 3, 5, 7 and 9.
        static constexpr int kStart[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = kStart[pass]; row < frame.Height; row += kStep[pass])
                if (DGifGetLine(gif.get(), line(row), frame.Width) != GIF_OK) return std::nullopt;
    } else {
        for (int row = 0; row < frame.Height; ++row)
            if (DGifGetLine(gif.get(), line(row), frame.Width) != GIF_OK) return std::nullopt;
    }

    auto bitmap = gdi::Bitmap::create(width, height);
    if (!bitmap) return std::nullopt;
    // Alpha starts at 0, so whatever the frame does not paint stays transparent.
    RasterPicture out{*bitmap, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
    const gdi::PixelView view = out.pixels.pixels();
    // Holds only if the frame covers the whole screen, and is withdrawn below at the first
    // transparent pixel that lies on the screen.
    bool opaque = frame.Left == 0 && frame.Top == 0 && frame.Width >= width && frame.Height >= height;
    for (int row = 0; row < frame.Height; ++row) {
        const int y = frame.Top + row;
        if (y < 0 || y >= height) continue;
        const GifByteType* from = line(row);
        for (int col = 0; col < frame.Width; ++col) {
            const int x = frame.Left + col;
            if (x < 0 || x >= width) continue;
            const int index = from[col];
            if (index == transparent) {
                opaque = false;
                continue;
            }
            // An index beyond the color table is drawn as opaque black instead of failing the
            // picture.
            gdi::Pixel p = 0;
            if (index < map->ColorCount) {
                const GifColorType& c = map->Colors[index];
                p = gdi::Pixel{c.Red} << 16 | gdi::Pixel{c.Green} << 8 | c.Blue;
            }
            view.row(y)[x] = p;
            out.alpha[static_cast<std::size_t>(y) * width + x] = 255;
        }
    }
    // An empty alpha is how a RasterPicture says it is opaque; Picture::draw then stretches the
    // pixels directly, without the scratch layers.
    if (opaque) out.alpha.clear();
    return out;
}

}  // namespace gravo::platform
