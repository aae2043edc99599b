// W9 flood fill on the drawing layer: a small closed region (the 14 x 14 inside
// of a box outline) and a page-sized one (a page without border pixels), on
// 640 x 480 and 3840 x 2160 pages, each beside a clear of the same pixels by one
// filled rectangle. Names: W9_floodfill/<region>_<page> and .../clear_<region>_<page>.
#include <benchmark/benchmark.h>

#include "platform/gdi/drawing_context.h"
#include "workloads.h"

namespace gravo::bench {
namespace {

using gdi::Bitmap;
using gdi::Brush;
using gdi::DrawingContext;
using gdi::Rect;

constexpr gdi::ColorRef kBorder = gdi::rgb(255, 255, 255);
constexpr int kBox = 14;  // pixels across the small region's inside

struct FloodPage {
    Bitmap bitmap;
    DrawingContext dc;
    Rect region;  // the pixels the fill covers

    FloodPage(int width, int height, bool small) : bitmap(*Bitmap::create(width, height)) {
        dc.select(bitmap);
        if (!small) {
            region = {0, 0, width, height};
            return;
        }
        const int left = width / 2 - kBox / 2, top = height / 2 - kBox / 2;
        region = {left, top, left + kBox, top + kBox};
        dc.fillRect({left - 1, top - 1, left + kBox + 1, top + kBox + 1}, Brush::solid(kBorder));
        dc.fillRect(region, Brush::solid(0));
    }
};

void flood(benchmark::State& state, int width, int height, bool small) {
    FloodPage page(width, height, small);
    // Two fill colours by turns, neither the border's: every fill paints the region.
    const Brush fills[2] = {Brush::solid(gdi::rgb(200, 40, 10)), Brush::solid(gdi::rgb(10, 40, 200))};
    const gdi::Point seed{page.region.left + page.region.width() / 3,
                         page.region.top + page.region.height() / 3};
    std::size_t turn = 0;
    for (auto _ : state) {
        page.dc.select(fills[turn++ & 1u]);
        benchmark::DoNotOptimize(page.dc.floodFill(seed, kBorder));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * std::int64_t{page.region.width()} *
                            page.region.height() * 4);
}

void clear(benchmark::State& state, int width, int height, bool small) {
    FloodPage page(width, height, small);
    const Brush fills[2] = {Brush::solid(gdi::rgb(200, 40, 10)), Brush::solid(gdi::rgb(10, 40, 200))};
    std::size_t turn = 0;
    for (auto _ : state) {
        page.dc.fillRect(page.region, fills[turn++ & 1u]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * std::int64_t{page.region.width()} *
                            page.region.height() * 4);
}

BENCHMARK_CAPTURE(flood, small_vga, 640, 480, true)->Name("W9_floodfill/small_640x480");
BENCHMARK_CAPTURE(flood, small_uhd, 3840, 2160, true)->Name("W9_floodfill/small_3840x2160");
BENCHMARK_CAPTURE(flood, page_vga, 640, 480, false)->Name("W9_floodfill/page_640x480");
BENCHMARK_CAPTURE(flood, page_uhd, 3840, 2160, false)->Name("W9_floodfill/page_3840x2160");
BENCHMARK_CAPTURE(clear, small_vga, 640, 480, true)->Name("W9_floodfill/clear_small_640x480");
BENCHMARK_CAPTURE(clear, small_uhd, 3840, 2160, true)->Name("W9_floodfill/clear_small_3840x2160");
BENCHMARK_CAPTURE(clear, page_vga, 640, 480, false)->Name("W9_floodfill/clear_page_640x480");
BENCHMARK_CAPTURE(clear, page_uhd, 3840, 2160, false)->Name("W9_floodfill/clear_page_3840x2160");

}  // namespace
}  // namespace gravo::bench
