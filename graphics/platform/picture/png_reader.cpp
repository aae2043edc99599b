// PNG through libpng, from memory, every kind of file turned into 8-bit BGRA rows
// written straight into the bitmap (alpha in the unused byte, taken out below).
// Samples are taken as they stand, 16-bit ones scaled to 8 bits: no gamma is applied,
// as the system codecs and image viewers show such files. libpng reports errors by
// longjmp, so the two steps it may leave that way hold nothing that needs a destructor.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/picture/picture.h"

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

// The file's header: false on a malformed one.
bool readHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    return true;
}

// Every row, as 8-bit BGRA: false when the rows are malformed or missing.
bool readRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_expand(png);  // palettes and small grays to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_get_image_width(png, info) * 4) return false;
    png_read_image(png, rows);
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

}  // namespace

std::optional<RasterPicture> readPng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
    ReadStruct reader;
    if (!reader.made()) return std::nullopt;
    MemorySource source{bytes};
    png_set_read_fn(reader.png(), &source, readFromMemory);
    png_uint_32 width = 0, height = 0;
    if (!readHeader(reader.png(), reader.info(), width, height) ||
        !acceptablePictureSize(width, height))
        return std::nullopt;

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
