// Telling the kinds apart by their first bytes, and dispatching to their readers.
#include <cstring>

#include "platform/picture/picture.h"
#include "platform/picture/picture_rows.h"

namespace gravo::platform {

namespace {

// Recognises a picture by its opening bytes and hands those bytes to the reader for that kind.
// Both entry points start from sniffPictureKind: loadPicture decodes a raster kind at once, while
// openPicture keeps GIF indices or JPEG and PNG file bytes where the build can make their rows
// during drawing, and otherwise falls back to loadPicture. An unknown kind or a reader that gives
// nothing comes back as an empty optional. A finished Picture then reports its natural size from
// whichever content it holds.
bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

// No two of these tests can accept the same bytes, so their order does not affect the result. A
// match is only a hint: the kind's reader can still refuse the file. Each test that indexes
// directly checks the size first, so short or empty input falls through to nullopt.
std::optional<PictureKind> sniffPictureKind(std::span<const std::uint8_t> bytes) {
    if (startsWith(bytes, {'B', 'M'})) return PictureKind::Bmp;
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return PictureKind::Png;
    if (startsWith(bytes, {0xFF, 0xD8, 0xFF})) return PictureKind::Jpeg;
    if (startsWith(bytes, {'G', 'I', 'F', '8'})) return PictureKind::Gif;
    if (startsWith(bytes, {0xD7, 0xCD, 0xC6, 0x9A})) return PictureKind::Wmf;  // placeable header
    // An EMF begins with its header record (type 1) and has " EMF" at byte 40.
    if (startsWith(bytes, {1, 0, 0, 0}) && bytes.size() >= 44 &&
        std::memcmp(bytes.data() + 40, " EMF", 4) == 0)
        return PictureKind::Emf;
    // Icons and cursors: reserved 0, type 1 or 2, at least one entry.
    if (startsWith(bytes, {0, 0}) && bytes.size() >= 6 && (bytes[2] == 1 || bytes[2] == 2) &&
        bytes[3] == 0 && (bytes[4] | bytes[5]) != 0)
        return PictureKind::Icon;
    // A bare metafile: type 1 (memory) or 2 (disk), a header of 9 words, version 0x100 or 0x300.
    if (bytes.size() >= 18 && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9 &&
        bytes[3] == 0 && (bytes[5] == 1 || bytes[5] == 3) && bytes[4] == 0)
        return PictureKind::Wmf;
    return std::nullopt;
}

std::optional<Picture> loadPicture(std::span<const std::uint8_t> bytes) {
    const auto kind = sniffPictureKind(bytes);
    if (!kind) return std::nullopt;
    // Passes a reader's failure on, and otherwise tags the pixels with the sniffed kind. The
    // dereference of kind relies on the early return above.
    auto raster = [&](std::optional<RasterPicture> r) -> std::optional<Picture> {
        if (!r) return std::nullopt;
        return Picture{*kind, std::move(*r)};
    };
    auto metafile = [&](std::optional<MetafilePicture> m) -> std::optional<Picture> {
        if (!m) return std::nullopt;
        return Picture{*kind, std::move(*m)};
    };
    switch (*kind) {
        case PictureKind::Bmp: return raster(readBmp(bytes));
        case PictureKind::Png: return raster(readPng(bytes));
        case PictureKind::Jpeg: return raster(readJpeg(bytes));
        case PictureKind::Gif: return raster(readGif(bytes));
        case PictureKind::Icon: return raster(readIcon(bytes));
        case PictureKind::Wmf: return metafile(readWmf(bytes));
        case PictureKind::Emf: return metafile(readEmf(bytes));
    }
    return std::nullopt;
}

std::optional<Picture> openPicture(std::vector<std::uint8_t> bytes) {
    const auto kind = sniffPictureKind(bytes);
    // Moves the file's bytes into the picture, so the size must already have been read from them:
    // the argument is evaluated before this body runs. On failure the bytes are not moved.
    auto encoded = [&](std::optional<gdi::Size> size) -> std::optional<Picture> {
        if (!size) return std::nullopt;
        return Picture{*kind, EncodedPicture{std::move(bytes), *size}};
    };
    // A discarded branch needs no definition of the functions it calls, so builds without these
    // row decoders still link. Comparing the optional kind with a value is false when it is empty,
    // which keeps each dereference inside a matched branch.
    if constexpr (kGifRowsWhenDrawn) {
        if (kind == PictureKind::Gif) {
            auto indices = readGifIndices(bytes);
            if (!indices) return std::nullopt;
            return Picture{*kind, std::move(*indices)};
        }
    }
    if constexpr (kJpegRowsWhenDrawn) {
        if (kind == PictureKind::Jpeg) return encoded(jpegSize(bytes));
    }
    if constexpr (kPngRowsWhenDrawn) {
        if (kind == PictureKind::Png) {
            auto png = openPng(bytes);
            if (!png) return std::nullopt;
            // openPng answers with pixels when the file cannot be drawn row by row, and with just
            // a size when it can; only the second keeps the encoded bytes.
            if (auto* pixels = std::get_if<RasterPicture>(&*png)) return Picture{*kind, std::move(*pixels)};
            return encoded(std::get<gdi::Size>(*png));
        }
    }
    return loadPicture(bytes);
}

gdi::Size Picture::naturalSize() const {
    // One overload for each alternative of content: a new alternative without its own overload
    // here fails to compile.
    struct Natural {
        gdi::Size operator()(const RasterPicture& r) const { return r.pixels.size(); }
        gdi::Size operator()(const MetafilePicture& m) const { return m.natural; }
        // The whole logical screen, not the frame, which may be smaller or reach past it.
        gdi::Size operator()(const IndexedPicture& g) const { return g.screen; }
        gdi::Size operator()(const EncodedPicture& e) const { return e.natural; }
    };
    return std::visit(Natural{}, content);
}

}  // namespace gravo::platform
