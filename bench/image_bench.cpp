// Picture files through the public interface on a headless 640 x 480 window, with
// the figures they are held against measured in the same run:
//   image/read_jpeg_1920x1080/gravo     readimagefile of a 1920 x 1080 JPEG file into
//                                       the whole window (read, decode, stretch)
//   image/read_jpeg_1920x1080/decode_plus_stretch
//                                       libjpeg-turbo's decode of the same bytes alone
//                                       plus the drawing layer's stretch alone
//   image/read_bmp_1920x1080/gravo      readimagefile of a 24-bit BMP file the same way
//   image/write_bmp_1920x1080/gravo     writeimagefile of a 1920 x 1080 window
//   image/*_bmp_1920x1080/memcpy        a memcpy of the file's bytes
//   image/read_<kind>_1920x1080         readimagefile of a 1920 x 1080 JPEG, GIF or PNG
//                                       file at its own size into a 1920 x 1080 window
//   image/<library>_decode_1920x1080    the library alone decoding the same file from
//                                       memory into a buffer it keeps (libjpeg-turbo to
//                                       BGRX, giflib to palette indices, libpng to BGRX)
// The files are made once in the temporary folder.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics.h"
#include "platform/gdi/drawing_context.h"
#include "platform/picture/png_writer.h"

namespace gravo::bench {
namespace {

// Reading and writing 1920 x 1080 picture files through the public calls is timed beside the bare
// decoders and memory copies. The files are made on first use from one generated picture: JPEG,
// GIF and PNG from its pixels, BMP by loading the JPEG into a window and saving that. Each is
// reached through a function returning its path, which the benchmarks call before their timed
// loop, so making a file is never timed. The decoder benchmarks load the file into memory first,
// whereas the public calls go to the file in each iteration.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A picture with detail everywhere, so that the JPEG is of a realistic size.
std::vector<std::uint8_t> sourceBgrx() {
    // The cast makes the product a size_t; it comes to 8,294,400 bytes.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::uint32_t x = 1;
    for (int j = 0; j < kHeight; ++j)
        for (int i = 0; i < kWidth; ++i) {
            // A linear congruential step with a fixed start, wrapping at 32 bits, so every run
            // gets the same picture. The top bits are used below because the low bits of such a
            // generator repeat quickly.
            x = x * 1103515245u + 12345u;
            std::uint8_t* p = &px[(static_cast<std::size_t>(j) * kWidth + i) * 4];
            // Noise of 0 to 15 on a slow ramp. The largest sum is 239 + 15 = 254, and green
            // reaches 215 + 7 = 222 and red 249, so no channel wraps.
            p[0] = static_cast<std::uint8_t>(i / 8 + (x >> 28));
            p[1] = static_cast<std::uint8_t>(j / 5 + (x >> 29));
            p[2] = static_cast<std::uint8_t>((i + j) / 12);
            p[3] = 0;
        }
    return px;
}

// The size is asked first so that one read fills the buffer; file_size throws if the file does not
// exist.
std::vector<std::uint8_t> readAll(const std::string& path) {
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    std::ifstream(path, std::ios::binary)
        .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The static's initialiser runs once, at the first call, so each process writes the file anew and
// later calls return only the path.
const std::string& jpegFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "gravo-bench-1920x1080.jpg").string();
        auto px = sourceBgrx();
        tjhandle tj = tjInitCompress();
        unsigned char* out = nullptr;
        unsigned long size = 0;
        // With a null pointer and size 0 the library allocates the output itself, which is why
        // tjFree releases it after the write. The pitch of 0 means rows without padding, 7680
        // bytes each.
        tjCompress2(tj, px.data(), kWidth, 0, kHeight, TJPF_BGRX, &out, &size, TJSAMP_420, 90, 0);
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(size));
        tjFree(out);
        tjDestroy(tj);
        return p;
    }();
    return path;
}

// Keeps a headless window open for a scope. Copying is deleted because each copy would call
// closegraph again.
class Window {
public:
    Window(int width, int height) {
        // Set before initwindow, so that it already holds when the window is created.
        setheadlessgravo(true);
        initwindow(width, height, "image bench", 0, 0, true);
    }
    ~Window() { closegraph(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
};

const std::string& bmpFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "gravo-bench-1920x1080.bmp").string();
        // Closed when the lambda returns, after the file has been written.
        Window window(kWidth, kHeight);
        setactivepage(0);
        // The corners are inclusive: 0 to 1919 is 1920 columns, so the picture is not stretched.
        // This call also makes the JPEG if no benchmark has needed it yet.
        readimagefile(jpegFile().c_str(), 0, 0, kWidth - 1, kHeight - 1);
        writeimagefile(p.c_str(), 0, 0, kWidth - 1, kHeight - 1, true, nullptr);
        return p;
    }();
    return path;
}

// The source picture in 256 colors (3 bits of red and green, 2 of blue), as GIF.
const std::string& gifFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "gravo-bench-1920x1080.gif").string();
        const auto px = sourceBgrx();
        int error = 0;
        // The false argument lets an existing file be overwritten.
        GifFileType* gif = EGifOpenFileName(p.c_str(), false, &error);
        GifColorType colors[256];
        // Each field is spread over 0 to 255. Index 182 has red 5, green 5 and blue 2, which gives
        // 182, 182 and 170.
        for (int i = 0; i < 256; ++i)
            colors[i] = {static_cast<GifByteType>((i >> 5) * 255 / 7),
                         static_cast<GifByteType>((i >> 2 & 7) * 255 / 7),
                         static_cast<GifByteType>((i & 3) * 255 / 3)};
        ColorMapObject* map = GifMakeMapObject(256, colors);
        EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
        // Not interlaced and without a colour map of its own, so the global map applies and the
        // lines follow from top to bottom. giflibDecode relies on that order.
        EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
        std::vector<GifPixelType> line(kWidth);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* q = &px[(static_cast<std::size_t>(y) * kWidth + x) * 4];
                // The same bit layout as the palette above. Red 200, green 100 and blue 250 give
                // 6, 3 and 3, so the index is 192 + 12 + 3 = 207.
                line[x] = static_cast<GifPixelType>((q[2] >> 5) << 5 | (q[1] >> 5) << 2 | q[0] >> 6);
            }
            EGifPutLine(gif, line.data(), kWidth);
        }
        // Closing writes the end of the file, so it must come before the path is handed out. The
        // map is freed separately, as the library works on its own copy.
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
        return p;
    }();
    return path;
}

const std::string& pngFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "gravo-bench-1920x1080.png").string();
        const auto px = sourceBgrx();
        auto bitmap = gdi::Bitmap::create(kWidth, kHeight);
        // One copy for the whole picture relies on the bitmap's rows lying top down without
        // padding, in the same 4-byte pixel order as the source.
        std::memcpy(bitmap->pixels().data, px.data(), px.size());
        platform::writePng(*bitmap, p);
        return p;
    }();
    return path;
}

// Takes the function rather than the path, so that a file is made only when a benchmark that needs
// it runs.
void readFile(benchmark::State& state, const std::string& (*file)()) {
    // Called before the window opens, because bmpFile opens and closes a window of its own.
    const std::string path = file();
    Window window(640, 480);
    // Shrinks the picture by 3 across and 2.25 down to fill the window.
    for (auto _ : state) readimagefile(path.c_str(), 0, 0, 639, 479);
    state.SetItemsProcessed(state.iterations());
}

// readimagefile at the picture's own size.
void readUnstretched(benchmark::State& state, const std::string& (*file)()) {
    const std::string path = file();
    Window window(kWidth, kHeight);
    for (auto _ : state) readimagefile(path.c_str(), 0, 0, kWidth - 1, kHeight - 1);
    state.SetItemsProcessed(state.iterations());
}

void libjpegDecode(benchmark::State& state) {
    const auto bytes = readAll(jpegFile());
    // The buffer and the decompressor are kept across iterations, so neither is set up in the
    // timed part.
    std::vector<std::uint8_t> decoded(static_cast<std::size_t>(kWidth) * kHeight * 4);
    tjhandle tj = tjInitDecompress();
    for (auto _ : state) {
        tjDecompress2(tj, bytes.data(), bytes.size(), decoded.data(), kWidth, 0, kHeight, TJPF_BGRX, 0);
        benchmark::DoNotOptimize(decoded.data());
    }
    tjDestroy(tj);
    state.SetItemsProcessed(state.iterations());
}

// A read position over bytes owned by the caller, which must outlive it.
struct GifMemory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// The library's read callback; UserData is the pointer given to DGifOpen. Near the end it delivers
// what is left: 16 wanted with 10 remaining copies 10 and returns 10. The position never passes
// the size, so the subtraction cannot wrap.
int gifRead(GifFileType* gif, GifByteType* into, int wanted) {
    auto* m = static_cast<GifMemory*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(wanted), m->bytes->size() - m->at);
    std::memcpy(into, m->bytes->data() + m->at, n);
    m->at += n;
    return static_cast<int>(n);
}

void giflibDecode(benchmark::State& state) {
    const auto bytes = readAll(gifFile());
    std::vector<GifPixelType> indices(static_cast<std::size_t>(kWidth) * kHeight);
    for (auto _ : state) {
        // The decoder cannot be rewound, so each iteration opens it again with a position of 0.
        GifMemory memory{&bytes};
        int error = 0;
        GifFileType* gif = DGifOpen(&memory, gifRead, &error);
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        // Skips the extension records ahead of the image. Each one's blocks must be read until the
        // library returns a null block, or the next record would not be found.
        while (DGifGetRecordType(gif, &type) == GIF_OK && type != IMAGE_DESC_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            DGifGetExtension(gif, &code, &block);
            while (block) DGifGetExtensionNext(gif, &block);
        }
        DGifGetImageDesc(gif);
        // One byte per pixel, straight into place; the indices are not turned into colours, so
        // this is decoding alone.
        for (int y = 0; y < kHeight; ++y) DGifGetLine(gif, &indices[static_cast<std::size_t>(y) * kWidth], kWidth);
        DGifCloseFile(gif, &error);
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations());
}

struct PngMemory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// This callback returns no count, so it must deliver exactly the number of bytes wanted.
void pngRead(png_structp png, png_bytep into, std::size_t wanted) {
    auto* m = static_cast<PngMemory*>(png_get_io_ptr(png));
    std::memcpy(into, m->bytes->data() + m->at, wanted);
    m->at += wanted;
}

void libpngDecode(benchmark::State& state) {
    const auto bytes = readAll(pngFile());
    std::vector<std::uint8_t> decoded(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::vector<png_bytep> rows(kHeight);
    // Row 1 starts at byte 7680. The pointers are set once and stay valid because the buffer is
    // never resized.
    for (int y = 0; y < kHeight; ++y) rows[y] = &decoded[static_cast<std::size_t>(y) * kWidth * 4];
    for (auto _ : state) {
        PngMemory memory{&bytes};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // Must precede png_read_info, which already reads through the callback.
        png_set_read_fn(png, &memory, pngRead);
        png_read_info(png, info);
        // Transformations are set after the header is read and before png_read_update_info puts
        // them into effect. Together these two turn RGB into blue, green, red and a zero byte.
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        // A read struct serves one picture only, so making and freeing it belongs to each timed
        // decode.
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(decoded.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void decodePlusStretch(benchmark::State& state) {
    const auto bytes = readAll(jpegFile());
    auto decoded = gdi::Bitmap::create(kWidth, kHeight);
    auto page = gdi::Bitmap::create(640, 480);
    gdi::DrawingContext dc;
    dc.select(*page);
    tjhandle tj = tjInitDecompress();
    for (auto _ : state) {
        // Decodes straight into the bitmap's pixels, so no copy comes between decoding and
        // stretching.
        tjDecompress2(tj, bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(decoded->pixels().data),
                      kWidth, 0, kHeight, TJPF_BGRX, 0);
        dc.stretchBlt({0, 0, 640, 480}, *decoded);
        benchmark::DoNotOptimize(page->pixels().data[0]);
    }
    tjDestroy(tj);
    state.SetItemsProcessed(state.iterations());
}

void writeFile(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "gravo-bench-write.bmp").string();
    Window window(kWidth, kHeight);
    setactivepage(0);
    // Fills the window before timing, so that the loop measures only the saving.
    readimagefile(jpegFile().c_str(), 0, 0, kWidth - 1, kHeight - 1);
    for (auto _ : state) writeimagefile(path.c_str(), 0, 0, kWidth - 1, kHeight - 1, true, nullptr);
    state.SetItemsProcessed(state.iterations());
    // Each iteration overwrites this one file, and it is removed at the end; the source pictures
    // stay in the temporary folder.
    std::filesystem::remove(path);
}

void copyFileBytes(benchmark::State& state) {
    const auto bytes = readAll(bmpFile());
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(readFile, jpeg, jpegFile)->Name("image/read_jpeg_1920x1080/gravo");
BENCHMARK(decodePlusStretch)->Name("image/read_jpeg_1920x1080/decode_plus_stretch");
BENCHMARK_CAPTURE(readFile, bmp, bmpFile)->Name("image/read_bmp_1920x1080/gravo");
// The same copy is registered again under the write name below, so that both BMP figures have a
// memcpy beside them.
BENCHMARK(copyFileBytes)->Name("image/read_bmp_1920x1080/memcpy");
BENCHMARK(writeFile)->Name("image/write_bmp_1920x1080/gravo");
BENCHMARK(copyFileBytes)->Name("image/write_bmp_1920x1080/memcpy");
BENCHMARK_CAPTURE(readUnstretched, jpeg, jpegFile)->Name("image/read_jpeg_1920x1080");
BENCHMARK(libjpegDecode)->Name("image/libjpeg_decode_1920x1080");
BENCHMARK_CAPTURE(readUnstretched, gif, gifFile)->Name("image/read_gif_1920x1080");
BENCHMARK(giflibDecode)->Name("image/giflib_decode_1920x1080");
BENCHMARK_CAPTURE(readUnstretched, png, pngFile)->Name("image/read_png_1920x1080");
BENCHMARK(libpngDecode)->Name("image/libpng_decode_1920x1080");

}  // namespace
}  // namespace gravo::bench
