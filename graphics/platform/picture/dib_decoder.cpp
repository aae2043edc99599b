// Decoding DIB pixels: uncompressed rows go through the drawing layer's fromDib; RLE
// rows are expanded to 8-bit indices first; bit-field rows are read here, each field
// scaled to 8 bits. Of uncompressed rows only the last row's padding may be missing;
// a file with fewer rows than its header says holds no picture (and a tiny file
// cannot make us allocate a huge one). RLE data is held to what its runs can cover.
#include "platform/picture/dib_decoder.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/picture/byte_reader.h"
#include "platform/gdi/dib.h"

namespace gravo::platform {

namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
// The most pixels one byte of RLE data can cover: a 4-byte delta skips 255 x 255.
constexpr std::uint64_t kRlePixelsPerByte = 255 * 255 / 4 + 1;

struct Header {
    std::uint32_t size = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows of the picture, always positive
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colorsUsed = 0;
    std::uint32_t masks[4] = {};  // red, green, blue, alpha
    bool core = false;
};

std::optional<Header> readHeader(ByteReader& in, bool halfHeight) {
    Header h;
    h.size = in.u32();
    if (h.size == 12) {
        h.core = true;
        h.width = in.u16();
        h.height = in.u16();
        in.u16();  // planes
        h.bitCount = in.u16();
    } else if (h.size >= 40 && h.size <= 1024) {
        h.width = in.i32();
        const std::int32_t height = in.i32();
        in.u16();  // planes
        h.bitCount = in.u16();
        h.compression = in.u32();
        in.u32();  // image size
        in.i32();  // resolution
        in.i32();
        h.colorsUsed = in.u32();
        in.u32();  // important colors
        if (h.size >= 52)
            for (int i = 0; i < 3; ++i) h.masks[i] = in.u32();
        if (h.size >= 56) h.masks[3] = in.u32();
        h.topDown = height < 0;
        h.height = height < 0 ? -std::int64_t{height} : height;
    } else {
        return std::nullopt;
    }
    if (!in.ok()) return std::nullopt;
    if (halfHeight) h.height /= 2;
    if (!acceptablePictureSize(h.width, h.height)) return std::nullopt;
    return h;
}

// Scales a masked field to 0..255.
struct Field {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    explicit Field(std::uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        max = m >> shift;
        if ((max & (max + 1)) != 0)  // holes: take the span
            max = static_cast<std::uint32_t>((std::uint64_t{1} << std::bit_width(max)) - 1);
    }
    std::uint32_t operator()(std::uint32_t v) const {
        if (max == 0) return 0;
        return static_cast<std::uint32_t>((std::uint64_t{(v & mask) >> shift} * 255 + max / 2) / max);
    }
};

// Rows of bit-field pixels (16 or 32 bits).
std::optional<RasterPicture> decodeBitFields(const Header& h, std::span<const std::uint8_t> rows,
                                             bool withAlpha) {
    auto bitmap = gdi::Bitmap::create(static_cast<int>(h.width), static_cast<int>(h.height));
    if (!bitmap) return std::nullopt;
    RasterPicture out{*bitmap, {}};
    const Field red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alpha(h.masks[3]);
    const auto rowBytes = static_cast<std::size_t>(gdi::dibRowBytes(h.width, h.bitCount));
    const int bytesPerPixel = h.bitCount / 8;
    if (withAlpha) out.alpha.assign(static_cast<std::size_t>(h.width * h.height), 0);
    const gdi::PixelView view = out.pixels.pixels();
    for (int y = 0; y < view.height; ++y) {
        const int stored = h.topDown ? y : view.height - 1 - y;
        const std::size_t start = rowBytes * static_cast<std::size_t>(stored);
        gdi::Pixel* line = view.row(y);
        for (int x = 0; x < view.width; ++x) {
            const std::size_t at = start + static_cast<std::size_t>(x * bytesPerPixel);
            std::uint32_t v = 0;
            for (int b = 0; b < bytesPerPixel; ++b)
                if (at + b < rows.size()) v |= std::uint32_t{rows[at + b]} << (8 * b);
            line[x] = red(v) << 16 | green(v) << 8 | blue(v);
            if (withAlpha) out.alpha[static_cast<std::size_t>(y) * view.width + x] =
                static_cast<std::uint8_t>(alpha(v));
        }
    }
    return out;
}

// RLE8 or RLE4 runs expanded to 8-bit index rows, stored bottom-up (or top-down as
// the header says). Pixels the runs skip keep index 0.
std::vector<std::uint8_t> expandRle(const Header& h, std::span<const std::uint8_t> data) {
    const auto rowBytes = static_cast<std::size_t>(gdi::dibRowBytes(h.width, 8));
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(h.height), 0);
    const bool four = h.compression == kRle4;
    std::int64_t x = 0, y = 0;  // y counts stored rows
    auto put = [&](std::uint8_t index) {
        if (x < h.width && y < h.height) rows[static_cast<std::size_t>(y) * rowBytes + x] = index;
        ++x;
    };
    std::size_t i = 0;
    while (i + 1 < data.size() && y < h.height) {
        const std::uint8_t count = data[i], value = data[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k)
                put(four ? static_cast<std::uint8_t>((k % 2 == 0) ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            break;
        } else if (value == 2) {  // delta
            if (i + 1 >= data.size()) break;
            x += data[i];
            y += data[i + 1];
            i += 2;
        } else {  // absolute run of value pixels, padded to a 16-bit boundary
            const std::size_t bytes = four ? (value + 1u) / 2 : value;
            for (int k = 0; k < value; ++k) {
                const std::size_t at = i + (four ? static_cast<std::size_t>(k / 2) : k);
                if (at >= data.size()) break;
                put(four ? static_cast<std::uint8_t>(k % 2 == 0 ? data[at] >> 4 : data[at] & 0x0F)
                         : data[at]);
            }
            i += (bytes + 1) & ~std::size_t{1};
        }
    }
    return rows;
}

}  // namespace

std::optional<DecodedDib> decodeDib(std::span<const std::uint8_t> bytes, std::size_t headerAt,
                                    const DibDecodeOptions& options) {
    ByteReader in(bytes, headerAt);
    if (headerAt > bytes.size()) return std::nullopt;
    auto header = readHeader(in, options.halfHeight);
    if (!header) return std::nullopt;
    Header& h = *header;

    const bool fields = h.compression == kBitFields || h.compression == kAlphaBitFields;
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    switch (h.bitCount) {
        case 1: case 4: case 8: case 24:
            if (h.compression != kRgb && !(h.compression == kRle8 && h.bitCount == 8) &&
                !(h.compression == kRle4 && h.bitCount == 4))
                return std::nullopt;
            break;
        case 16: case 32:
            if (h.compression != kRgb && !fields) return std::nullopt;
            break;
        default:
            return std::nullopt;
    }

    // The 40-byte header keeps its masks after itself.
    in.seek(headerAt + h.size);
    if (fields && h.size < 52) {
        for (int i = 0; i < 3; ++i) h.masks[i] = in.u32();
        if (h.compression == kAlphaBitFields) h.masks[3] = in.u32();
    }
    if (!fields && !h.core) h.masks[3] = 0;

    // The color table: as many entries as the header says are used (the full table
    // when it says 0), of which at most 2^bitCount are ever indexed.
    std::vector<gdi::DibColor> colors;
    std::uint64_t entries = h.colorsUsed;
    if (h.bitCount <= 8 && entries == 0) entries = 1u << h.bitCount;
    const std::size_t entryBytes = h.core ? 3 : 4;
    if (h.bitCount <= 8) {
        const auto wanted = std::min<std::uint64_t>(entries, 1u << h.bitCount);
        for (std::uint64_t k = 0; k < wanted && in.remaining() >= entryBytes; ++k) {
            gdi::DibColor c;
            c.blue = in.u8();
            c.green = in.u8();
            c.red = in.u8();
            if (!h.core) in.u8();
            colors.push_back(c);
        }
        if (wanted > colors.size()) return std::nullopt;
    }
    const std::size_t tableEnd =
        std::min<std::uint64_t>(in.position() + (entries > colors.size() ? (entries - colors.size()) * entryBytes : 0),
                                bytes.size());
    std::size_t rowsAt = options.rowsAt.value_or(tableEnd);
    if (rowsAt >= bytes.size()) return std::nullopt;
    const std::span<const std::uint8_t> data = bytes.subspan(rowsAt);

    DecodedDib out;
    const auto rowBytes = static_cast<std::uint64_t>(gdi::dibRowBytes(h.width, h.bitCount));
    const std::uint64_t imageBytes = rowBytes * static_cast<std::uint64_t>(h.height);
    out.rowsEnd = rowsAt + static_cast<std::size_t>(std::min<std::uint64_t>(imageBytes, data.size()));

    if (!rle) {
        const std::uint64_t lastRowPixels = (static_cast<std::uint64_t>(h.width) * h.bitCount + 7) / 8;
        if (data.size() < imageBytes - rowBytes + lastRowPixels) return std::nullopt;
    } else if (static_cast<std::uint64_t>(h.width) * h.height > data.size() * kRlePixelsPerByte) {
        return std::nullopt;
    }

    if (fields) {
        auto picture = decodeBitFields(h, data, h.masks[3] != 0 || (options.alphaByte && h.bitCount == 32));
        if (!picture) return std::nullopt;
        out.picture = std::move(*picture);
        return out;
    }

    std::vector<std::uint8_t> expanded;
    gdi::DibView view{static_cast<int>(h.width), static_cast<int>(h.topDown ? -h.height : h.height),
                      h.bitCount, colors, data};
    if (rle) {
        expanded = expandRle(h, data);
        view.bitCount = 8;
        view.rows = expanded;
    } else if (data.size() < imageBytes) {
        expanded.assign(data.begin(), data.end());
        expanded.resize(static_cast<std::size_t>(imageBytes), 0);
        view.rows = expanded;
    } else {
        view.rows = data.first(static_cast<std::size_t>(imageBytes));
    }
    auto bitmap = gdi::fromDib(view);
    if (!bitmap) return std::nullopt;
    out.picture.pixels = *bitmap;

    if (options.alphaByte && h.bitCount == 32) {
        // The alpha bytes, row for row as the pixels were placed.
        out.picture.alpha.resize(static_cast<std::size_t>(h.width * h.height));
        for (std::int64_t y = 0; y < h.height; ++y) {
            const std::int64_t stored = h.topDown ? y : h.height - 1 - y;
            for (std::int64_t x = 0; x < h.width; ++x)
                out.picture.alpha[static_cast<std::size_t>(y * h.width + x)] =
                    view.rows[static_cast<std::size_t>(stored * static_cast<std::int64_t>(rowBytes) + x * 4 + 3)];
        }
    }
    return out;
}

}  // namespace gravo::platform
