// JPEG through libjpeg-turbo's libjpeg interface: baseline and progressive, gray,
// YCbCr and RGB straight to our pixel layout, CMYK (and Adobe's inverted YCCK/CMYK)
// converted here. The library's error exit jumps back here instead of ending the
// process; its warnings are silenced.
//
// Reading a file checks its header alone; its rows are decoded as it is drawn, in
// bands of a few rows copied onto the page where it is drawn at its own size. Every error
// the library can end a decode with comes before the first row (a progressive or
// multi-scan file is read whole before then), so a picture is drawn whole or not at
// all. What follows the last scan is not read.
//
// A progressive file decodes every scan over the whole picture, and nothing in the
// format bounds their number: a few bytes of scan header repeated make seconds of
// work. Files with more scans than any encoder writes (a dozen is usual) are refused.
#include <array>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "platform/picture/picture.h"
#include "platform/picture/picture_rows.h"
#include "platform/picture/streamed_pixels.h"

namespace gravo::platform {

namespace {

// The limit libjpeg-turbo's own TurboJPEG interface offers.
constexpr int kMaxScans = 500;
// Rows asked of the library at a time: a row group of 4:2:0 pictures, few enough
// to stay in the first-level cache.
constexpr int kBandRows = 2;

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
    Decompressor() {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = errorExit;
        errors.base.emit_message = silent;
        errors.base.output_message = silentMessage;
    }
    ~Decompressor() {
        if (created) jpeg_destroy_decompress(&info);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

// Rows of our pixels for a band, and the library's CMYK samples.
struct Scratch {
    std::vector<gdi::Pixel> rows;
    std::vector<std::uint8_t> cmyk;
};

// Adobe writes CMYK inverted (0 = full ink); files without its marker are rare and
// are read the same way, as other readers do.
void cmykToPixels(const std::uint8_t* cmyk, gdi::Pixel* out, int width) {
    for (int x = 0; x < width; ++x) {
        const unsigned c = cmyk[x * 4], m = cmyk[x * 4 + 1], y = cmyk[x * 4 + 2], k = cmyk[x * 4 + 3];
        out[x] = (c * k / 255) << 16 | (m * k / 255) << 8 | (y * k / 255);
    }
}

bool readHeader(Decompressor& d, std::span<const std::uint8_t> bytes) {
    jpeg_create_decompress(&d.info);
    d.created = true;
    d.progress.progress_monitor = refuseEndlessScans;
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    return jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK &&
           acceptablePictureSize(d.info.image_width, d.info.image_height);
}

// Scratch row i of a band. The library writes rows that start on a vector boundary
// past the cache, and they are read straight back here: rows start one pixel past
// one, so that they stay in the cache.
gdi::Pixel* scratchRow(Scratch& scratch, int i, int width) {
    return scratch.rows.data() + 1 + static_cast<std::size_t>(i) * (static_cast<std::size_t>(width) + 8);
}

// One band of rows from the library into scratch rows, and what shows of them onto
// the page, with the fourth byte of each pixel (the library's 255) cleared.
bool readBand(Decompressor& d, const RowTarget& target, bool cmyk, Scratch& scratch) {
    const auto width = static_cast<int>(d.info.output_width);
    const auto first = static_cast<int>(d.info.output_scanline);
    const int rows = std::min(kBandRows, static_cast<int>(d.info.output_height) - first);
    std::array<JSAMPROW, kBandRows> band{};
    for (int i = 0; i < rows; ++i)
        band[i] = cmyk ? scratch.cmyk.data() + static_cast<std::size_t>(i) * width * 4
                       : reinterpret_cast<JSAMPROW>(scratchRow(scratch, i, width));
    const auto got = static_cast<int>(jpeg_read_scanlines(&d.info, band.data(), static_cast<JDIMENSION>(rows)));
    if (got <= 0) return false;
    const int from = target.firstColumn(), to = target.lastColumn(width);
    for (int i = 0; i < got; ++i) {
        const int y = first + i;
        if (!target.shows(y) || from >= to) continue;
        gdi::Pixel* row = scratchRow(scratch, i, width);
        if (cmyk) cmykToPixels(band[i], row, width);
        streamColors(target.pixels.row(target.at.y + y) + target.at.x + from, row + from, to - from);
    }
    return true;
}

// The decode itself; kept free of objects with destructors, since the error exit
// jumps out of the library into it. Stops after the last row that shows.
bool decode(Decompressor& d, std::span<const std::uint8_t> bytes, const TargetForSize& targetFor,
            Scratch& scratch) {
    if (setjmp(d.errors.back) != 0) return false;
    if (!readHeader(d, bytes)) return false;
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&d.info);
    const auto width = static_cast<int>(d.info.output_width);
    const auto target = targetFor({width, static_cast<int>(d.info.output_height)});
    if (!target) return false;
    scratch.rows.resize((static_cast<std::size_t>(width) + 8) * kBandRows + 1);
    if (cmyk) scratch.cmyk.resize(static_cast<std::size_t>(width) * 4 * kBandRows);
    bool read = true;
    while (read && d.info.output_scanline < d.info.output_height &&
           target->at.y + static_cast<int>(d.info.output_scanline) < target->visible.bottom)
        read = readBand(d, *target, cmyk, scratch);
    finishStreaming();
    return read;
}

}  // namespace

bool decodeJpeg(std::span<const std::uint8_t> bytes, const TargetForSize& targetFor) {
    if (bytes.size() < 3) return false;
    Decompressor d;
    Scratch scratch;
    return decode(d, bytes, targetFor, scratch);
}

std::optional<gdi::Size> jpegSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 3) return std::nullopt;
    Decompressor d;
    auto header = [&]() -> bool {
        if (setjmp(d.errors.back) != 0) return false;
        return readHeader(d, bytes);
    };
    if (!header()) return std::nullopt;
    return gdi::Size{static_cast<int>(d.info.image_width), static_cast<int>(d.info.image_height)};
}

std::optional<RasterPicture> readJpeg(std::span<const std::uint8_t> bytes) {
    std::optional<gdi::Bitmap> bitmap;
    const bool read = decodeJpeg(bytes, [&](gdi::Size size) -> std::optional<RowTarget> {
        bitmap = gdi::Bitmap::createForOverwrite(size.width, size.height);
        if (!bitmap) return std::nullopt;
        return RowTarget::whole(bitmap->pixels());
    });
    if (!read || !bitmap) return std::nullopt;
    return RasterPicture{*bitmap, {}};
}

}  // namespace gravo::platform
