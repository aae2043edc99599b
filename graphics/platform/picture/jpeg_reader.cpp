// JPEG through libjpeg-turbo's libjpeg interface: baseline and progressive, gray,
// YCbCr and RGB straight to our pixel layout, CMYK (and Adobe's inverted YCCK/CMYK)
// converted here. The library's error exit jumps back here instead of ending the
// process; its warnings are silenced.
//
// A progressive file decodes every scan over the whole picture, and nothing in the
// format bounds their number: a few bytes of scan header repeated make seconds of
// work. Files with more scans than any encoder writes (a dozen is usual) are refused.
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "platform/picture/picture.h"

namespace gravo::platform {

namespace {

// The limit libjpeg-turbo's own TurboJPEG interface offers.
constexpr int kMaxScans = 500;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf back;
};

[[noreturn]] void errorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1);
}

// Called between the steps of reading the input, a scan's header among them.
void refuseEndlessScans(j_common_ptr info) {
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        errorExit(info);
}
void silent(j_common_ptr, int) {}
void silentMessage(j_common_ptr) {}

// Destroys the decompressor whichever way the decode ends.
struct Decompressor {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    bool created = false;
    ~Decompressor() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

// The decode itself; kept free of objects with destructors, since the error exit
// jumps out of the library into it.
bool decode(Decompressor& d, std::span<const std::uint8_t> bytes, std::optional<gdi::Bitmap>& out,
            std::vector<std::uint8_t>& cmykRow) {
    if (setjmp(d.errors.back) != 0) return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    d.progress.progress_monitor = refuseEndlessScans;
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) return false;
    if (!acceptablePictureSize(d.info.image_width, d.info.image_height)) return false;
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&d.info);
    out = gdi::Bitmap::create(static_cast<int>(d.info.output_width),
                              static_cast<int>(d.info.output_height));
    if (!out) return false;
    const gdi::PixelView view = out->pixels();
    if (cmyk) cmykRow.resize(static_cast<std::size_t>(view.width) * 4);
    // Adobe writes CMYK inverted (0 = full ink); files without its marker are rare
    // and are read the same way, as other readers do.
    while (d.info.output_scanline < d.info.output_height) {
        const auto y = static_cast<int>(d.info.output_scanline);
        JSAMPROW row = cmyk ? cmykRow.data() : reinterpret_cast<JSAMPROW>(view.row(y));
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1) return false;
        if (cmyk) {
            gdi::Pixel* line = view.row(y);
            for (int x = 0; x < view.width; ++x) {
                const unsigned c = cmykRow[x * 4], m = cmykRow[x * 4 + 1], yl = cmykRow[x * 4 + 2],
                               k = cmykRow[x * 4 + 3];
                line[x] = (c * k / 255) << 16 | (m * k / 255) << 8 | (yl * k / 255);
            }
        } else {
            gdi::Pixel* line = view.row(y);
            for (int x = 0; x < view.width; ++x) line[x] &= 0x00FFFFFFu;
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

}  // namespace

std::optional<RasterPicture> readJpeg(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 3) return std::nullopt;
    Decompressor d;
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = errorExit;
    d.errors.base.emit_message = silent;
    d.errors.base.output_message = silentMessage;
    std::optional<gdi::Bitmap> bitmap;
    std::vector<std::uint8_t> cmykRow;
    if (!decode(d, bytes, bitmap, cmykRow) || !bitmap) return std::nullopt;
    return RasterPicture{*bitmap, {}};
}

}  // namespace gravo::platform
