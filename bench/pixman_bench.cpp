// pixman's solid fill on a bare page buffer: the comparison for clearing (W1) and
// for bars (W6, clipped to the page here as the layer clips them).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <vector>

#include "workloads.h"

namespace gravo::bench {
namespace {

constexpr int kStrideWords = kPageWidth;  // pixman counts the stride in 32-bit words

void clearPixman(benchmark::State& state) {
    std::vector<std::uint32_t> page(std::size_t{kPageWidth} * kPageHeight);
    for (auto _ : state) {
        pixman_fill(page.data(), kStrideWords, 32, 0, 0, kPageWidth, kPageHeight, kClearColor);
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * kPageWidth * kPageHeight * 4);
}

void barsPixman(benchmark::State& state) {
    std::vector<std::uint32_t> page(std::size_t{kPageWidth} * kPageHeight);
    const std::vector<Bar>& list = bars();
    for (auto _ : state) {
        for (const Bar& b : list) {
            const int w = std::min(b.w, kPageWidth - b.x);
            const int h = std::min(b.h, kPageHeight - b.y);
            pixman_fill(page.data(), kStrideWords, 32, b.x, b.y, w, h, b.color);
        }
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}

BENCHMARK(clearPixman)->Name("W1_clear/pixman");
BENCHMARK(barsPixman)->Name("W6_bars/pixman");

}  // namespace
}  // namespace gravo::bench
