// W7_blit_xor/plain: the XOR transfer as the scalar loop anyone would write first.
// Built without auto-vectorisation (see CMakeLists.txt), so that it stays scalar;
// xor_vector_bench.cpp holds the 16-byte loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "workloads.h"

namespace gravo::bench {
namespace {

void blitXorPlain(benchmark::State& state) {
    std::vector<std::uint32_t> page(std::size_t{kPageWidth} * kPageHeight);
    const BlitWorkload& w = blits();
    constexpr int n = BlitWorkload::kSize;
    for (auto _ : state) {
        for (const XY& d : w.destinations) {
            for (int y = 0; y < n; ++y) {
                std::uint32_t* out = &page[static_cast<std::size_t>(d.y + y) * kPageWidth +
                                           static_cast<std::size_t>(d.x)];
                const std::uint32_t* in = &w.image[static_cast<std::size_t>(y) * n];
                for (int x = 0; x < n; ++x) out[x] ^= in[x];
            }
        }
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.destinations.size()));
}

BENCHMARK(blitXorPlain)->Name("W7_blit_xor/plain");

}  // namespace
}  // namespace gravo::bench
