// The memory image block of getimage and putimage: a bitmap header followed at
// once by the pixel rows, top row first, each pixel in the pages' format.
// bmBits is as wide as an address, so on 64-bit systems it sits at offset 24 and
// the header takes 32 bytes; on 32-bit systems at 20, and 24 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/gdi/bitmap.h"

namespace gravo::draw {

struct ImageHeader {
    std::int32_t bmType = 0;
    std::int32_t bmWidth = 0;
    std::int32_t bmHeight = 0;
    std::int32_t bmWidthBytes = 0;
    std::uint16_t bmPlanes = 1;
    std::uint16_t bmBitsPixel = gdi::Bitmap::bitsPerPixel();
    void* bmBits = nullptr;
};
static_assert(offsetof(ImageHeader, bmPlanes) == 16 && offsetof(ImageHeader, bmBitsPixel) == 18);
static_assert(offsetof(ImageHeader, bmBits) == (sizeof(void*) == 8 ? 24 : 20));

inline constexpr std::size_t kImageHeaderSize = sizeof(ImageHeader);

// Rows hold whole 16-bit words; 32-bit pixels always do.
constexpr std::int64_t imageRowBytes(std::int64_t width) {
    return (width * gdi::Bitmap::bitsPerPixel() + 15) / 16 * 2;
}

// The image between two corners: |right - left| + 1 by |bottom - top| + 1, its
// block size, and its header. nullopt when the block would not fit in an int.
struct ImageLayout {
    ImageHeader header;
    int blockBytes;
};

inline std::optional<ImageLayout> imageLayout(int left, int top, int right, int bottom) {
    const std::int64_t width = std::int64_t{right} > left ? std::int64_t{right} - left + 1
                                                          : std::int64_t{left} - right + 1;
    const std::int64_t height = std::int64_t{bottom} > top ? std::int64_t{bottom} - top + 1
                                                           : std::int64_t{top} - bottom + 1;
    const std::int64_t rowBytes = imageRowBytes(width);
    constexpr std::int64_t kLimit = 0x7FFFFFFF;
    if (rowBytes > kLimit || height > (kLimit - std::int64_t{kImageHeaderSize}) / rowBytes) {
        return std::nullopt;
    }
    ImageLayout layout;
    layout.header.bmWidth = static_cast<std::int32_t>(width);
    layout.header.bmHeight = static_cast<std::int32_t>(height);
    layout.header.bmWidthBytes = static_cast<std::int32_t>(rowBytes);
    layout.blockBytes = static_cast<int>(std::int64_t{kImageHeaderSize} + rowBytes * height);
    return layout;
}

}  // namespace gravo::draw
