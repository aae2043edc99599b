// Packed DIBs to bitmap files and back: SaveDIB, ReadDIBFile and LoadDIB.
//
// ReadDIBFile takes a C stream (FILE*): it is what C and C++ programs on every
// platform share, it reads the small headers through its buffer, and a file in
// memory (fmemopen) is one too, which the tests and the fuzz target use.
//
// A bitmap file is outside input: every size in its headers is checked against
// what a packed DIB can describe and what the file holds before a byte is read into
// the block, and a read that comes up short fails the whole read.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>

#include "dib_layout.h"
#include "dib_objects.h"
#include "dibutil.h"
#include "graphics.h"
#include "handles.h"
#include "platform/cursor.h"
#include "platform/files/open_for_reading.h"
#include "platform/files/write_whole_file.h"

using gravo::image::DibLock;
using gravo::image::UniqueDib;
using gravo::platform::BlockFill;

namespace {

constexpr std::size_t kReadBlockSize = 1064;  // a 40-byte header and 256 color entries

struct FileHeader {
    std::uint16_t bfType = 0;
    std::uint32_t bfSize = 0;
    std::uint16_t bfReserved1 = 0;
    std::uint16_t bfReserved2 = 0;
    std::uint32_t bfOffBits = 0;
};

std::array<std::uint8_t, gravo::image::kFileHeaderSize> encode(const FileHeader& h) {
    std::array<std::uint8_t, gravo::image::kFileHeaderSize> b{};
    const auto put = [&b](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> 8 * i);
    };
    put(0, h.bfType, 2);
    put(2, h.bfSize, 4);
    put(6, h.bfReserved1, 2);
    put(8, h.bfReserved2, 2);
    put(10, h.bfOffBits, 4);
    return b;
}

FileHeader decode(const std::uint8_t* b) {
    const auto get = [b](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint32_t{b[at + static_cast<std::size_t>(i)]} << 8 * i;
        return v;
    };
    FileHeader h;
    h.bfType = static_cast<std::uint16_t>(get(0, 2));
    h.bfSize = get(2, 4);
    h.bfReserved1 = static_cast<std::uint16_t>(get(6, 2));
    h.bfReserved2 = static_cast<std::uint16_t>(get(8, 2));
    h.bfOffBits = get(10, 4);
    return h;
}

bool readExactly(std::FILE* file, void* into, std::size_t bytes) {
    return bytes == 0 || std::fread(into, 1, bytes, file) == bytes;
}

// Skips bytes of the stream by reading them (works on pipes too).
bool skip(std::FILE* file, std::uint64_t bytes) {
    std::uint8_t scratch[4096];
    while (bytes > 0) {
        const std::size_t n = bytes < sizeof scratch ? static_cast<std::size_t>(bytes) : sizeof scratch;
        if (!readExactly(file, scratch, n)) return false;
        bytes -= n;
    }
    return true;
}

// The bytes from the stream's position to its end, when that can be told without
// disturbing the position; nullopt for a stream that cannot seek (a pipe).
std::optional<std::uint64_t> bytesLeft(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return std::nullopt;
    const long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here) return std::nullopt;
    return static_cast<std::uint64_t>(end - here);
}

// From offset `at` of the bitmap file to offset `to`, the file having begun at
// stream position `start` (-1: a stream that cannot seek, which only reads on).
bool moveTo(std::FILE* file, long start, std::uint64_t at, std::uint64_t to) {
    if (to == at) return true;
    if (start >= 0 && to <= static_cast<std::uint64_t>(LONG_MAX - start))
        return std::fseek(file, start + static_cast<long>(to), SEEK_SET) == 0;
    return to > at && skip(file, to - at);
}

// Reads the block's bytes from offset `from` to `to`. A block smaller than that
// grows as the bytes arrive, doubling, so that a stream which ends early never
// costs the memory its header promised.
bool readIntoBlock(UniqueDib& dib, std::FILE* file, std::size_t from, std::size_t to) {
    constexpr std::size_t kFirstStep = std::size_t{1} << 20;
    while (from < to) {
        const std::size_t size = dib->block.size();
        if (size <= from &&
            !dib->block.resize(std::min(to, std::max(from + kFirstStep, size * 2)),
                               BlockFill::Uninitialized)) {
            return false;
        }
        const std::size_t end = std::min(to, dib->block.size());
        DibLock lock(dib.get());
        if (!lock || !readExactly(file, lock.bytes() + from, end - from)) return false;
        from = end;
    }
    return true;
}

// The header fields a packed DIB can be built from: a known bit count with a
// compression that fits it, a width that is not negative, and RLE only bottom-up.
bool acceptableHeader(const gravo_dib_header& h) {
    if (h.biWidth < 0 || h.biHeight == INT32_MIN) return false;
    switch (h.biCompression) {
        case BI_RGB:
            return h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 ||
                   h.biBitCount == 16 || h.biBitCount == 24 || h.biBitCount == 32;
        case BI_RLE8:
            return h.biBitCount == 8 && h.biHeight >= 0;
        case BI_RLE4:
            return h.biBitCount == 4 && h.biHeight >= 0;
        default:
            return false;
    }
}

// The color table's bytes by the file's header, biClrUsed completed for the
// indexed depths; nullopt for a table no packed DIB can describe (more entries
// than the indexed depth has indices, or a size the 16-bit table size cannot hold).
std::optional<std::uint32_t> colorTableToRead(gravo_dib_header& h) {
    const bool indexed = h.biBitCount <= 8;
    if (h.biClrUsed != 0) {
        const std::uint32_t limit = indexed ? 1u << h.biBitCount : 0xFFFFu / 4;
        if (h.biClrUsed > limit) return std::nullopt;
        return h.biClrUsed * 4;
    }
    if (!indexed) return 0;
    h.biClrUsed = 1u << h.biBitCount;
    return h.biClrUsed * 4;
}

}  // namespace

namespace gravo::image {

// The file is written whole or not at all (platform/files/write_whole_file.h): a
// failure leaves any old file of that name as it was.
SavedDib saveDib(gravo_dib dib, const char* fileName) {
    if (!dib) return {20, "no bitmap was given"};
    if (!fileName) return {4, "no file name was given"};
    DibLock lock(dib);
    if (!lock) return {3, "the bitmap cannot be locked"};
    std::uint8_t* bytes = lock.bytes();
    std::uint64_t dibSize = 0;
    FileHeader fileHeader;
    // A DIB without the 40-byte header writes an empty file, and that is success.
    if (lock.size() >= kInfoHeaderSize && hasInfoHeader(bytes)) {
        gravo_dib_header header = readInfoHeader(bytes);
        const std::uint32_t tableBytes = PaletteSize(reinterpret_cast<const char*>(bytes));
        dibSize = kInfoHeaderSize + tableBytes;
        if (header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4) {
            dibSize += header.biSizeImage;
        } else {
            const auto image = imageBytes(header.biWidth, header.biHeight, header.biBitCount);
            if (!image) return {4, "the bitmap's size has no bitmap file"};
            header.biSizeImage = *image;
            writeInfoHeader(bytes, header);
            dibSize += *image;
        }
        // A header that promises more than the block holds writes nothing past the block.
        if (dibSize > lock.size() || kFileHeaderSize + dibSize > UINT32_MAX)
            return {4, "the bitmap's header promises more than its block holds"};
        fileHeader.bfType = kBitmapFileType;
        fileHeader.bfSize = static_cast<std::uint32_t>(kFileHeaderSize + dibSize);
        fileHeader.bfOffBits = kFileHeaderSize + kInfoHeaderSize + tableBytes;
    }
    const auto head = encode(fileHeader);
    const std::array<platform::FileBytesPart, 2> parts{
        platform::FileBytesPart(head.data(), dibSize != 0 ? head.size() : 0),
        platform::FileBytesPart(bytes, static_cast<std::size_t>(dibSize))};
    const platform::FileWriteResult written = platform::writeWholeFile(fileName, parts);
    if (!written) return {4, written.failure};
    return {0, {}};
}

}  // namespace gravo::image

int SaveDIB(gravo_dib dib, const char* fileName) {
    return gravo::image::saveDib(dib, fileName).code;
}

// Offsets in a bitmap file count from its file header, wherever the stream had
// it; a stream that cannot seek is read straight on, so a file from a pipe is read
// whenever its rows come after its table.
gravo_dib ReadDIBFile(std::FILE* file) {
    using namespace gravo::image;
    if (!file) return nullptr;
    const long start = std::ftell(file);
    UniqueDib dib = allocateDib(kReadBlockSize, BlockFill::Uninitialized);
    if (!dib) return nullptr;
    gravo_dib_header header{};
    FileHeader fileHeader;
    std::uint32_t tableBytes = 0;
    std::uint64_t headersEnd = kFileHeaderSize;  // offset of the color table
    {
        DibLock lock(dib.get());
        if (!lock) return nullptr;
        std::uint8_t head[kFileHeaderSize];
        if (!readExactly(file, head, sizeof head)) return nullptr;
        fileHeader = decode(head);
        if (fileHeader.bfType != kBitmapFileType) return nullptr;
        if (!readExactly(file, lock.bytes(), kInfoHeaderSize)) return nullptr;
        header = readInfoHeader(lock.bytes());
        // Only the 40-byte header is kept: a larger one's further fields are skipped,
        // so that the color table read next is the one that follows them.
        if (header.biSize < kInfoHeaderSize) return nullptr;
        if (!skip(file, header.biSize - kInfoHeaderSize)) return nullptr;
        headersEnd += header.biSize;
        header.biSize = kInfoHeaderSize;
        if (!acceptableHeader(header)) return nullptr;
        const auto table = colorTableToRead(header);
        if (!table) return nullptr;
        tableBytes = *table;
        if (header.biCompression == BI_RGB) {
            const auto image = imageBytes(header.biWidth, header.biHeight, header.biBitCount);
            if (!image) return nullptr;
            header.biSizeImage = *image;
        } else if (header.biSizeImage == 0) {
            return nullptr;  // an RLE stream of unknown length
        }
        writeInfoHeader(lock.bytes(), header);
    }
    const std::uint64_t tableEnd = headersEnd + tableBytes;
    const std::uint64_t rowsAt = fileHeader.bfOffBits != 0 ? fileHeader.bfOffBits : tableEnd;
    const std::size_t tableAt = header.biSize;
    const std::size_t rowsInBlock = tableAt + tableBytes;
    const std::size_t blockSize = rowsInBlock + header.biSizeImage;
    // Refuse before allocating when the file cannot hold the promised bytes; a
    // stream of unknown length gets room as its bytes arrive.
    if (const auto left = bytesLeft(file)) {
        if (tableEnd > headersEnd + *left || rowsAt + header.biSizeImage > headersEnd + *left)
            return nullptr;
        if (!dib->block.resize(blockSize, BlockFill::Uninitialized)) return nullptr;
    }
    if (!readIntoBlock(dib, file, tableAt, rowsInBlock)) return nullptr;
    if (!moveTo(file, start, tableEnd, rowsAt)) return nullptr;
    if (!readIntoBlock(dib, file, rowsInBlock, blockSize)) return nullptr;
    if (dib->block.size() != blockSize &&
        !dib->block.resize(blockSize, BlockFill::Uninitialized)) {
        return nullptr;
    }
    return dib.release();
}

gravo_dib LoadDIB(const char* fileName) {
    using gravo::platform::PointerShape;
    gravo::platform::showCursor(PointerShape::Wait);
    gravo_dib result = nullptr;
    // Only a regular file: a FIFO or a device would keep the call waiting.
    const auto file = fileName ? gravo::platform::openForReading(fileName) : std::nullopt;
    if (!file) {
        showerrorbox("File not found");
    } else {
        result = ReadDIBFile(file->stream.get());
    }
    gravo::platform::showCursor(PointerShape::Arrow);
    return result;
}
