// Comparison figures from plain loops over a bare page buffer: the bandwidth limits
// (memset, memcpy of a page), an integer Bresenham over the W2 list, and the W7
// copies as one memcpy per row. The W7 XOR loops are in xor_*_bench.cpp.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "page_loops.h"
#include "workloads.h"

namespace gravo::bench {
namespace {

constexpr std::size_t kPagePixels = std::size_t{kPageWidth} * kPageHeight;

void clearMemset(benchmark::State& state) {
    std::vector<std::uint32_t> page(kPagePixels);
    for (auto _ : state) {
        std::memset(page.data(), 0x20, page.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kPagePixels * 4));
}

// Both end points drawn; the list lies inside the page, so no clipping.
void bresenham(std::uint32_t* page, const Line& l) {
    int x = l.from.x, y = l.from.y;
    const int dx = std::abs(l.to.x - x), sx = x < l.to.x ? 1 : -1;
    const int dy = -std::abs(l.to.y - y), sy = y < l.to.y ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        page[static_cast<std::size_t>(y) * kPageWidth + static_cast<std::size_t>(x)] = l.color;
        if (x == l.to.x && y == l.to.y) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void lines1Bresenham(benchmark::State& state) {
    std::vector<std::uint32_t> page(kPagePixels);
    const std::vector<Line>& list = lines();
    for (auto _ : state) {
        for (const Line& l : list) bresenham(page.data(), l);
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}

void blitRowsMemcpy(benchmark::State& state) {
    // A row length the compiler cannot see, so that the library's memcpy runs rather
    // than an inlined string move, which is slower at this size.
    std::size_t rowBytes = BlitWorkload::kSize * sizeof(std::uint32_t);
    benchmark::DoNotOptimize(rowBytes);
    blitRows(state, [rowBytes](std::uint32_t* out, const std::uint32_t* in) {
        std::memcpy(out, in, rowBytes);
    });
}

BENCHMARK(clearMemset)->Name("W1_clear/memset");
BENCHMARK_CAPTURE(pageMemcpy, vga, 640, 480)->Name("page_copy_640x480/memcpy");
BENCHMARK_CAPTURE(pageMemcpy, hd, 1920, 1080)->Name("page_copy_1920x1080/memcpy");
BENCHMARK_CAPTURE(pageMemcpy, uhd, 3840, 2160)->Name("page_copy_3840x2160/memcpy");
BENCHMARK(lines1Bresenham)->Name("W2_lines1/bresenham");
BENCHMARK(blitRowsMemcpy)->Name("W7_blit_copy/memcpy");

}  // namespace
}  // namespace gravo::bench
