// The DIB utilities on a 1920 x 1080 page: BitmapToDIB + SaveDIB to a file against
// writing the same bytes with one fwrite, and DIBToBitmap of the 24-bit DIB against
// a memcpy of the page. Files go to a temporary folder of the run's own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dibutil.h"
#include "image/dib_objects.h"
#include "image/handles.h"
#include "page_loops.h"
#include "workloads.h"

namespace gravo::bench {
namespace {

// Measures saving a page as a DIB file and turning a DIB back into a bitmap, each beside a plain
// copy of bytes as a yardstick. The two save benchmarks write one file again and again in a
// TempFolder that goes away when they return. The page and the byte buffer are prepared before the
// timed loops. A DIB is released with DestroyDIB by the function that made it.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Comes to 54 + 1920 * 3 * 1080 = 6220854 bytes. A row of 5760 bytes is already a multiple of
// four, so it needs no padding; another width might.
constexpr std::size_t kFileBytes = 54 + std::size_t{kWidth} * 3 * kHeight;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gravo-bench-XXXXXX").string();
        // mkdtemp writes the final name into the string itself. If it fails, folder_ stays empty
        // and the destructor removes nothing.
        if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    std::string file(const char* name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

gdi::Bitmap page() {
    auto bitmap = gdi::Bitmap::create(kWidth, kHeight);
    const auto pixels = bitmap->pixels();
    Lcg random;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels.row(y)[x] = random() & 0xFFFFFF;
    return *bitmap;
}

void saveDib(benchmark::State& state) {
    const TempFolder folder;
    const std::string file = folder.file("page.bmp");
    const gdi::Bitmap bitmap = page();
    for (auto _ : state) {
        // The conversion sits inside the loop, so its time counts together with the writing.
        gravo_dib dib = image::bitmapToDib(bitmap, nullptr);
        if (!dib || SaveDIB(dib, file.c_str()) != 0) state.SkipWithError("SaveDIB failed");
        DestroyDIB(dib);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFileBytes));
}

void saveFwrite(benchmark::State& state) {
    const TempFolder folder;
    const std::string file = folder.file("bytes.bmp");
    const std::vector<char> bytes(kFileBytes, 0x5A);
    for (auto _ : state) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
            state.SkipWithError("fwrite failed");
        }
        // Closing is timed too, since it writes out what stdio still buffers.
        if (f) std::fclose(f);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFileBytes));
}

void dibToBitmap(benchmark::State& state) {
    // Made once, outside the loop, so that only the way back to a bitmap is timed.
    gravo_dib dib = image::bitmapToDib(page(), nullptr);
    for (auto _ : state) {
        auto bitmap = image::dibToBitmap(dib, nullptr);
        if (!bitmap) state.SkipWithError("DIBToBitmap failed");
        benchmark::DoNotOptimize(bitmap);
    }
    DestroyDIB(dib);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(saveDib)->Name("dib/save_1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK(saveFwrite)->Name("dib/fwrite_1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK(dibToBitmap)->Name("dib/to_bitmap_1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pageMemcpy, hd, kWidth, kHeight)
    ->Name("dib/memcpy_1920x1080")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gravo::bench
