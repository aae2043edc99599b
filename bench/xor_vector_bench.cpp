// W7_blit_xor/vector: the XOR transfer as a loop over 16-byte vectors, the figure a
// hand-vectorised blit reaches on this machine.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "workloads.h"

namespace gravo::bench {
namespace {

using Lanes = std::uint32_t __attribute__((vector_size(16)));

// XORs n pixels of in onto out, four at a time, then the remaining n % 4 singly: n = 6 takes one
// vector and two single pixels.
void xorRow(std::uint32_t* out, const std::uint32_t* in, int n) {
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        Lanes d, s;
        // Copying through memcpy allows rows that start at any pixel, with no 16-byte alignment
        // needed.
        std::memcpy(&d, out + x, sizeof d);
        std::memcpy(&s, in + x, sizeof s);
        d ^= s;
        std::memcpy(out + x, &d, sizeof d);
    }
    for (; x < n; ++x) out[x] ^= in[x];
}

void blitXorVector(benchmark::State& state) {
    std::vector<std::uint32_t> page(std::size_t{kPageWidth} * kPageHeight);
    // Fetched before the timed loop, so building the list is not measured.
    const BlitWorkload& w = blits();
    constexpr int n = BlitWorkload::kSize;
    for (auto _ : state) {
        for (const XY& d : w.destinations) {
            for (int y = 0; y < n; ++y) {
                xorRow(&page[static_cast<std::size_t>(d.y + y) * kPageWidth +
                             static_cast<std::size_t>(d.x)],
                       &w.image[static_cast<std::size_t>(y) * n], n);
            }
        }
        // Together these make the compiler treat the page as read, so the writes cannot be
        // dropped.
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    // An item is one whole 100 x 100 blit, not a pixel.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.destinations.size()));
}

BENCHMARK(blitXorVector)->Name("W7_blit_xor/vector");

}  // namespace
}  // namespace gravo::bench
