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
// The files are made once in the temporary folder.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics.h"
#include "platform/gdi/drawing_context.h"

namespace gravo::bench {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A picture with detail everywhere, so that the JPEG is of a realistic size.
std::vector<std::uint8_t> sourceBgrx() {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::uint32_t x = 1;
    for (int j = 0; j < kHeight; ++j)
        for (int i = 0; i < kWidth; ++i) {
            x = x * 1103515245u + 12345u;
            std::uint8_t* p = &px[(static_cast<std::size_t>(j) * kWidth + i) * 4];
            p[0] = static_cast<std::uint8_t>(i / 8 + (x >> 28));
            p[1] = static_cast<std::uint8_t>(j / 5 + (x >> 29));
            p[2] = static_cast<std::uint8_t>((i + j) / 12);
            p[3] = 0;
        }
    return px;
}

std::vector<std::uint8_t> readAll(const std::string& path) {
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    std::ifstream(path, std::ios::binary)
        .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

const std::string& jpegFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "gravo-bench-1920x1080.jpg").string();
        auto px = sourceBgrx();
        tjhandle tj = tjInitCompress();
        unsigned char* out = nullptr;
        unsigned long size = 0;
        tjCompress2(tj, px.data(), kWidth, 0, kHeight, TJPF_BGRX, &out, &size, TJSAMP_420, 90, 0);
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(size));
        tjFree(out);
        tjDestroy(tj);
        return p;
    }();
    return path;
}

class Window {
public:
    Window(int width, int height) {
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
        Window window(kWidth, kHeight);
        setactivepage(0);
        readimagefile(jpegFile().c_str(), 0, 0, kWidth - 1, kHeight - 1);
        writeimagefile(p.c_str(), 0, 0, kWidth - 1, kHeight - 1, true, nullptr);
        return p;
    }();
    return path;
}

void readFile(benchmark::State& state, const std::string& (*file)()) {
    const std::string path = file();
    Window window(640, 480);
    for (auto _ : state) readimagefile(path.c_str(), 0, 0, 639, 479);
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
    readimagefile(jpegFile().c_str(), 0, 0, kWidth - 1, kHeight - 1);
    for (auto _ : state) writeimagefile(path.c_str(), 0, 0, kWidth - 1, kHeight - 1, true, nullptr);
    state.SetItemsProcessed(state.iterations());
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
BENCHMARK(copyFileBytes)->Name("image/read_bmp_1920x1080/memcpy");
BENCHMARK(writeFile)->Name("image/write_bmp_1920x1080/gravo");
BENCHMARK(copyFileBytes)->Name("image/write_bmp_1920x1080/memcpy");

}  // namespace
}  // namespace gravo::bench
