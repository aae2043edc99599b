// putimage of a whole page through the public interface on a headless window of that
// size (double buffered, so the repaint requests end in the interface):
// putimage/copy_<page> puts a block taken by getimage back with COPY_PUT, beside
// putimage/memcpy_<page>, one memcpy of the same bytes. Items are pages.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "graphics.h"
#include "page_loops.h"

namespace gravo::bench {
namespace {

void putPage(benchmark::State& state, int width, int height) {
    setheadlessgravo(true);
    initwindow(width, height, "putimage bench", 0, 0, true);
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    bar(0, 0, width, height);
    std::vector<unsigned char> block(
        static_cast<std::size_t>(imagesize(0, 0, width - 1, height - 1)));
    getimage(0, 0, width - 1, height - 1, block.data());
    for (auto _ : state) {
        putimage(0, 0, block.data(), COPY_PUT);
        benchmark::ClobberMemory();
    }
    closegraph();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * std::int64_t{width} * height * 4);
}

BENCHMARK_CAPTURE(putPage, vga, 640, 480)->Name("putimage/copy_640x480");
BENCHMARK_CAPTURE(putPage, hd, 1920, 1080)->Name("putimage/copy_1920x1080");
BENCHMARK_CAPTURE(putPage, uhd, 3840, 2160)->Name("putimage/copy_3840x2160");
BENCHMARK_CAPTURE(pageMemcpy, vga, 640, 480)->Name("putimage/memcpy_640x480");
BENCHMARK_CAPTURE(pageMemcpy, hd, 1920, 1080)->Name("putimage/memcpy_1920x1080");
BENCHMARK_CAPTURE(pageMemcpy, uhd, 3840, 2160)->Name("putimage/memcpy_3840x2160");

}  // namespace
}  // namespace gravo::bench
