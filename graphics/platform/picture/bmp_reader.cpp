// BMP files: the 14-byte file header ("BM", the offset of the rows) and the DIB
// after it.
#include "platform/picture/byte_reader.h"
#include "platform/picture/dib_decoder.h"
#include "platform/picture/picture.h"

namespace gravo::platform {

std::optional<RasterPicture> readBmp(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    if (in.u8() != 'B' || in.u8() != 'M') return std::nullopt;
    in.u32();  // file size: often wrong, never needed
    in.u32();  // reserved
    const std::uint32_t rowsAt = in.u32();
    if (!in.ok()) return std::nullopt;
    DibDecodeOptions options;
    // An offset of 0, or one inside the headers, means the rows follow the table.
    if (rowsAt > 14 + 12 && rowsAt < bytes.size()) options.rowsAt = rowsAt;
    auto dib = decodeDib(bytes, 14, options);
    if (!dib) return std::nullopt;
    return std::move(dib->picture);
}

}  // namespace gravo::platform
