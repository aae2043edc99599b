// putimage of a whole page through the public interface on a headless window of that
// size (double buffered, so the repaint requests end in the interface):
// putimage/copy_<page> puts a block taken by getimage back with COPY_PUT, beside
// putimage/memcpy_<page>, one memcpy of the same bytes; getimage/copy_<page> takes
// the whole page into a block, beside getimage/memcpy_<page>. Items are pages.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "graphics.h"
#include "page_loops.h"

namespace gravo::bench {
namespace {

// A window of the page's size, painted, and a block of the whole page.
class PageWithBlock {
public:
    PageWithBlock(int width, int height) : width_(width), height_(height) {
        setheadlessgravo(true);
        initwindow(width, height, "image block bench", 0, 0, true);
        setfillstyle(SOLID_FILL, LIGHTBLUE);
        bar(0, 0, width, height);
        block_.resize(static_cast<std::size_t>(imagesize(0, 0, width - 1, height - 1)));
        take();
    }
    ~PageWithBlock() { closegraph(); }
    PageWithBlock(const PageWithBlock&) = delete;
    PageWithBlock& operator=(const PageWithBlock&) = delete;

    void take() { getimage(0, 0, width_ - 1, height_ - 1, block_.data()); }
    void put() const { putimage(0, 0, block_.data(), COPY_PUT); }

private:
    int width_;
    int height_;
    std::vector<unsigned char> block_;
};

void countPages(benchmark::State& state, int width, int height) {
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * std::int64_t{width} * height * 4);
}

void putPage(benchmark::State& state, int width, int height) {
    const PageWithBlock page(width, height);
    for (auto _ : state) {
        page.put();
        benchmark::ClobberMemory();
    }
    countPages(state, width, height);
}

void getPage(benchmark::State& state, int width, int height) {
    PageWithBlock page(width, height);
    for (auto _ : state) {
        page.take();
        benchmark::ClobberMemory();
    }
    countPages(state, width, height);
}

BENCHMARK_CAPTURE(putPage, vga, 640, 480)->Name("putimage/copy_640x480");
BENCHMARK_CAPTURE(putPage, hd, 1920, 1080)->Name("putimage/copy_1920x1080");
BENCHMARK_CAPTURE(putPage, uhd, 3840, 2160)->Name("putimage/copy_3840x2160");
BENCHMARK_CAPTURE(pageMemcpy, vga, 640, 480)->Name("putimage/memcpy_640x480");
BENCHMARK_CAPTURE(pageMemcpy, hd, 1920, 1080)->Name("putimage/memcpy_1920x1080");
BENCHMARK_CAPTURE(pageMemcpy, uhd, 3840, 2160)->Name("putimage/memcpy_3840x2160");
BENCHMARK_CAPTURE(getPage, vga, 640, 480)->Name("getimage/copy_640x480");
BENCHMARK_CAPTURE(getPage, hd, 1920, 1080)->Name("getimage/copy_1920x1080");
BENCHMARK_CAPTURE(getPage, uhd, 3840, 2160)->Name("getimage/copy_3840x2160");
BENCHMARK_CAPTURE(pageMemcpy, vga, 640, 480)->Name("getimage/memcpy_640x480");
BENCHMARK_CAPTURE(pageMemcpy, hd, 1920, 1080)->Name("getimage/memcpy_1920x1080");
BENCHMARK_CAPTURE(pageMemcpy, uhd, 3840, 2160)->Name("getimage/memcpy_3840x2160");

}  // namespace
}  // namespace gravo::bench
