// ICO (and CUR) files: a directory of entries, each a DIB whose rows are followed
// by a 1-bit AND mask (1 = transparent), or a whole PNG file.
//
// The entry drawn is the largest, and among equally large ones the deepest: the
// picture is stretched to the caller's rectangle, and scaling the most detailed
// entry down loses less than scaling a small one up. A 32-bit entry's own alpha is
// used when it has any; otherwise the AND mask decides.
#include <algorithm>
#include <cstring>

#include "platform/picture/byte_reader.h"
#include "platform/picture/dib_decoder.h"
#include "platform/gdi/dib.h"
#include "platform/picture/picture.h"

namespace gravo::platform {

namespace {

struct Entry {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

bool isPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// The AND mask under the picture's rows: bottom-up 1-bit rows padded to 4 bytes.
void applyAndMask(RasterPicture& picture, std::span<const std::uint8_t> mask, bool topDown) {
    const gdi::PixelView view = picture.pixels.pixels();
    const auto rowBytes = static_cast<std::size_t>(gdi::dibRowBytes(view.width, 1));
    picture.alpha.assign(static_cast<std::size_t>(view.width) * view.height, 255);
    bool any = false;
    for (int y = 0; y < view.height; ++y) {
        const int stored = topDown ? y : view.height - 1 - y;
        for (int x = 0; x < view.width; ++x) {
            const std::size_t at = rowBytes * stored + static_cast<std::size_t>(x / 8);
            const bool clear = at < mask.size() && ((mask[at] >> (7 - x % 8)) & 1) != 0;
            if (clear) {
                picture.alpha[static_cast<std::size_t>(y) * view.width + x] = 0;
                any = true;
            }
        }
    }
    if (!any) picture.alpha.clear();
}

std::optional<RasterPicture> readEntry(std::span<const std::uint8_t> bytes, const Entry& e) {
    if (e.offset >= bytes.size()) return std::nullopt;
    const auto data = bytes.subspan(e.offset, std::min<std::size_t>(e.size, bytes.size() - e.offset));
    if (isPng(data)) return readPng(data);
    DibDecodeOptions options;
    options.halfHeight = true;
    options.alphaByte = true;
    auto dib = decodeDib(data, 0, options);
    if (!dib) return std::nullopt;
    const bool topDown = data.size() >= 12 && static_cast<std::int32_t>(
        data[8] | data[9] << 8 | data[10] << 16 | static_cast<std::uint32_t>(data[11]) << 24) < 0;
    const bool ownAlpha = std::any_of(dib->picture.alpha.begin(), dib->picture.alpha.end(),
                                      [](std::uint8_t a) { return a != 0; });
    if (ownAlpha) {
        if (std::all_of(dib->picture.alpha.begin(), dib->picture.alpha.end(),
                        [](std::uint8_t a) { return a == 255; }))
            dib->picture.alpha.clear();
        return std::move(dib->picture);
    }
    applyAndMask(dib->picture, data.subspan(std::min(dib->rowsEnd, data.size())), topDown);
    return std::move(dib->picture);
}

}  // namespace

std::optional<RasterPicture> readIcon(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    const std::uint16_t reserved = in.u16();
    const std::uint16_t type = in.u16();
    const std::uint16_t count = in.u16();
    if (!in.ok() || reserved != 0 || (type != 1 && type != 2) || count == 0) return std::nullopt;

    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        Entry e;
        e.width = in.u8();
        e.height = in.u8();
        const std::uint8_t colors = in.u8();
        in.u8();
        const std::uint16_t planes = in.u16();
        e.bitCount = in.u16();
        e.size = in.u32();
        e.offset = in.u32();
        if (!in.ok()) break;
        if (e.width == 0) e.width = 256;
        if (e.height == 0) e.height = 256;
        // Cursors keep a hot spot where icons keep planes and depth.
        if (type == 2 || e.bitCount == 0) e.bitCount = colors ? 8 : (planes > 1 ? planes : 32);
        entries.push_back(e);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const long areaA = long{a.width} * a.height, areaB = long{b.width} * b.height;
        return areaA != areaB ? areaA > areaB : a.bitCount > b.bitCount;
    });
    // The best entry that decodes: a damaged entry does not hide the others.
    for (const Entry& e : entries)
        if (auto picture = readEntry(bytes, e)) return picture;
    return std::nullopt;
}

}  // namespace gravo::platform
