// PNG through libpng, from memory, every kind of file turned into 8-bit BGRA rows
// written straight into the bitmap (alpha in the unused byte, taken out below). An
// opaque file whose rows follow each other (no alpha, no tRNS, not interlaced) is
// kept as its bytes instead and decoded as it is drawn, to BGR and a zero byte, row
// by row onto the page where it is drawn at its own size.
// Samples are taken as they stand, 16-bit ones scaled to 8 bits: no gamma is applied,
// as the system codecs and image viewers show such files. libpng reports errors by
// longjmp, so the two steps it may leave that way hold nothing that needs a destructor.
//
// Only the chunks that make the picture are read (IHDR, PLTE, tRNS, IDAT, IEND): every
// other chunk is skipped unread, so that one claiming gigabytes costs nothing, and no
// chunk may claim more memory than the file has bytes.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/picture/picture.h"
#include "platform/picture/picture_rows.h"

namespace gravo::platform {

namespace {

struct MemorySource {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

void readFromMemory(png_structp png, png_bytep into, std::size_t wanted) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (wanted > source->bytes.size() - source->at) png_error(png, "file ends early");
    std::memcpy(into, source->bytes.data() + source->at, wanted);
    source->at += wanted;
}

// Errors end the step that met them (the file gives no picture), without a word on
// standard error; warnings are dropped.
[[noreturn]] void failQuietly(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The ancillary chunks libpng knows and would read: text, palettes, profiles and
// placement, none of which changes the pixels we take.
constexpr png_byte kUnusedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0"
                                     "pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
constexpr int kUnusedChunkCount = static_cast<int>(sizeof kUnusedChunks / 5);

// Fuzz builds take chunks whatever their checksums, so that mutated files reach the
// chunks' contents and the pixels rather than stopping at the first checksum.
#ifdef GRAVO_PNG_IGNORE_CHECKSUMS
constexpr bool kIgnoreChecksums = true;
#else
constexpr bool kIgnoreChecksums = false;
#endif

void limitWhatIsRead(png_structp png, std::size_t fileSize) {
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks, kUnusedChunkCount);
    png_set_chunk_malloc_max(png, fileSize);
    if constexpr (kIgnoreChecksums) {
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }
}

// The file's header: false on a malformed one.
bool readHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    return true;
}

// Rows of 8-bit samples in BGR order, and a fourth byte: the alpha, or filler where
// the file has none. False when the rows would be anything else.
bool toFourBytes(png_structp png, png_infop info, png_uint_32 filler) {
    png_set_expand(png);  // palettes and small grays to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, filler, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == png_get_image_width(png, info) * 4;
}

// Every row, as 8-bit BGRA: false when the rows are malformed or missing.
bool readRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    if (!toFourBytes(png, info, 0xFF)) return false;
    png_read_image(png, rows);
    return true;
}

// Whether the rows can go straight to the page as they are decoded: every pixel
// opaque, each row final once read.
bool decodedRowByRow(png_structp png, png_infop info) {
    const png_byte type = png_get_color_type(png, info);
    return (type & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS) &&
           png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
}

// The rows of an opaque file one by one onto target, through scratch where a row
// shows only in part; stops after the last row that shows.
bool readRowsOnto(png_structp png, png_infop info, const TargetForSize& targetFor,
                  std::vector<gdi::Pixel>& scratch) {
    if (setjmp(png_jmpbuf(png))) return false;
    if (!decodedRowByRow(png, info) || !toFourBytes(png, info, 0)) return false;
    const auto width = static_cast<int>(png_get_image_width(png, info));
    const auto height = static_cast<int>(png_get_image_height(png, info));
    const auto target = targetFor({width, height});
    if (!target) return false;
    for (int y = 0; y < height && target->at.y + y < target->visible.bottom; ++y) {
        gdi::Pixel* straight = target->wholeRow(y, width);
        png_read_row(png, reinterpret_cast<png_bytep>(straight ? straight : scratch.data()), nullptr);
        if (!straight) target->put(y, scratch.data(), width);
    }
    return true;
}

class ReadStruct {
public:
    ReadStruct()
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning)) {
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~ReadStruct() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    ReadStruct(const ReadStruct&) = delete;
    ReadStruct& operator=(const ReadStruct&) = delete;
    bool made() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// A reader over bytes whose header has been read and found to be of a picture we
// take; false otherwise.
bool open(ReadStruct& reader, MemorySource& source, png_uint_32& width, png_uint_32& height) {
    if (source.bytes.size() < 8 || png_sig_cmp(source.bytes.data(), 0, 8) != 0 || !reader.made())
        return false;
    png_set_read_fn(reader.png(), &source, readFromMemory);
    limitWhatIsRead(reader.png(), source.bytes.size());
    return readHeader(reader.png(), reader.info(), width, height) && acceptablePictureSize(width, height);
}

}  // namespace

bool decodePng(std::span<const std::uint8_t> bytes, const TargetForSize& targetFor) {
    ReadStruct reader;
    MemorySource source{bytes};
    png_uint_32 width = 0, height = 0;
    if (!open(reader, source, width, height)) return false;
    std::vector<gdi::Pixel> scratch(width);
    return readRowsOnto(reader.png(), reader.info(), targetFor, scratch);
}

std::optional<std::variant<RasterPicture, gdi::Size>> openPng(std::span<const std::uint8_t> bytes) {
    {
        ReadStruct reader;
        MemorySource source{bytes};
        png_uint_32 width = 0, height = 0;
        if (!open(reader, source, width, height)) return std::nullopt;
        if (decodedRowByRow(reader.png(), reader.info()))
            return gdi::Size{static_cast<int>(width), static_cast<int>(height)};
    }
    auto pixels = readPng(bytes);
    if (!pixels) return std::nullopt;
    return std::move(*pixels);
}

std::optional<RasterPicture> readPng(std::span<const std::uint8_t> bytes) {
    ReadStruct reader;
    MemorySource source{bytes};
    png_uint_32 width = 0, height = 0;
    if (!open(reader, source, width, height)) return std::nullopt;

    auto bitmap = gdi::Bitmap::create(static_cast<int>(width), static_cast<int>(height));
    if (!bitmap) return std::nullopt;
    const gdi::PixelView view = bitmap->pixels();
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(view.row(static_cast<int>(y)));
    if (!readRows(reader.png(), reader.info(), rows.data())) return std::nullopt;

    RasterPicture out{*bitmap, {}};
    bool opaque = true;
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(view.width) * view.height);
    for (int y = 0; y < view.height; ++y) {
        gdi::Pixel* line = view.row(y);
        for (int x = 0; x < view.width; ++x) {
            const auto a = static_cast<std::uint8_t>(line[x] >> 24);
            alpha[static_cast<std::size_t>(y) * view.width + x] = a;
            opaque = opaque && a == 255;
            line[x] &= 0x00FFFFFFu;
        }
    }
    if (!opaque) out.alpha = std::move(alpha);
    return out;
}

}  // namespace gravo::platform
