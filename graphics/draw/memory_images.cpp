// Memory images: the block size of a rectangle, copying a rectangle of the active
// page into a caller's block, and combining a block back onto the page by one of
// the five put operations. The caller's block may have any alignment, so the
// header and rows are copied bytewise.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "draw/drawing_frame.h"
#include "draw/image_block.h"
#include "graphics.h"
#include "window/refresh.h"

using gravo::draw::ImageHeader;
using gravo::draw::kImageHeaderSize;
using gravo::gdi::RasterOp;

namespace {

constexpr std::array<RasterOp, 5> kPutOps = {RasterOp::SrcCopy, RasterOp::SrcInvert,
                                             RasterOp::SrcPaint, RasterOp::SrcAnd,
                                             RasterOp::NotSrcCopy};

}  // namespace

// 0 for a rectangle whose block would not fit in an int; getimage and putimage
// leave such images alone.
int imagesize(int left, int top, int right, int bottom) {
    gravo::draw::currentWindow();
    const auto layout = gravo::draw::imageLayout(left, top, right, bottom);
    return layout ? layout->blockBytes : 0;
}

// Copies the rectangle of the image size that starts at (left, top), the corners
// unsorted, straight from the page's rows into the block. Parts outside the page
// are recorded black; the viewport's clip does not apply to reading.
void getimage(int left, int top, int right, int bottom, void* bitmap) {
    auto& w = gravo::draw::currentWindow();
    const auto layout = gravo::draw::imageLayout(left, top, right, bottom);
    if (!layout || bitmap == nullptr) return;
    ImageHeader header = layout->header;
    auto* block = static_cast<unsigned char*>(bitmap);
    unsigned char* rows = block + kImageHeaderSize;
    header.bmBits = rows;

    gravo::PageLock page(w);
    if (!page) return;
    std::memcpy(block, &header, kImageHeaderSize);
    const gravo::gdi::PixelView source = page->bitmap().pixels();
    const gravo::gdi::Point origin = page->viewportOrigin();
    // The page pixel of the block's first one, and the block's columns that lie
    // on the page, [from, to).
    const std::int64_t firstX = std::int64_t{left} + origin.x;
    const std::int64_t firstY = std::int64_t{top} + origin.y;
    const std::int64_t width = header.bmWidth;
    const std::int64_t from = std::clamp<std::int64_t>(-firstX, 0, width);
    const std::int64_t to = std::clamp<std::int64_t>(source.width - firstX, from, width);
    const auto rowBytes = static_cast<std::size_t>(header.bmWidthBytes);
    const auto before = static_cast<std::size_t>(from) * sizeof(gravo::gdi::Pixel);
    const auto within = static_cast<std::size_t>(to - from) * sizeof(gravo::gdi::Pixel);
    for (int y = 0; y < header.bmHeight; ++y) {
        unsigned char* out = rows + rowBytes * static_cast<std::size_t>(y);
        const std::int64_t pageY = firstY + y;
        if (pageY < 0 || pageY >= source.height || within == 0) {
            std::memset(out, 0, rowBytes);
            continue;
        }
        std::memset(out, 0, before);
        std::memcpy(out + before, source.row(static_cast<int>(pageY)) + firstX + from, within);
        std::memset(out + before + within, 0, rowBytes - before - within);
    }
}

// Ops outside COPY_PUT..NOT_PUT draw nothing; the whole window is asked for a
// repaint in every case. The rows are read from the block itself, right after its
// header, as rows of bmWidth pixels, bmWidthBytes x bmHeight bytes in all: bmBits
// is not followed, since a block that was copied, moved or read back from a file
// still holds the address of where it was made. Pixels past those bytes put black.
void putimage(int left, int top, const void* bitmap, int op) {
    auto& w = gravo::draw::currentWindow();
    const auto opIndex = static_cast<unsigned>(op);
    if (bitmap != nullptr && opIndex < kPutOps.size()) {
        ImageHeader header;
        std::memcpy(&header, bitmap, kImageHeaderSize);
        const std::int64_t available = std::int64_t{header.bmWidthBytes} * header.bmHeight;
        if (header.bmWidth > 0 && header.bmHeight > 0 && available > 0) {
            const gravo::gdi::PixelBytes rows{
                {static_cast<const std::uint8_t*>(bitmap) + kImageHeaderSize,
                 static_cast<std::size_t>(std::min<std::int64_t>(available, PTRDIFF_MAX))},
                header.bmWidth,
                header.bmHeight,
                std::int64_t{header.bmWidth} * std::int64_t{sizeof(gravo::gdi::Pixel)}};
            gravo::PageLock page(w);
            if (page) page->bitBlt({left, top}, rows, kPutOps[opIndex]);
        }
    }
    RefreshWindow(std::nullopt);
}
