// Plain loops over bare pixel buffers that more than one comparison figure runs: a
// whole page copied by one memcpy, and the W7 transfer with the row operation of
// each figure. Templates and inline functions, so that each loop is compiled in
// the file that names the figure, with that file's options.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "workloads.h"

namespace gravo::bench {

// A width x height page of pixels copied onto another by one memcpy.
inline void pageMemcpy(benchmark::State& state, std::size_t width, std::size_t height) {
    const std::size_t pixels = width * height;
    std::vector<std::uint32_t> from(pixels, kClearColor), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pixels * 4));
}

// W7 on a bare page: row(out, in) for each of the image's rows (BlitWorkload::kSize
// pixels) at each destination.
template <class Row>
void blitRows(benchmark::State& state, Row row) {
    std::vector<std::uint32_t> page(std::size_t{kPageWidth} * kPageHeight);
    const BlitWorkload& w = blits();
    constexpr int n = BlitWorkload::kSize;
    for (auto _ : state) {
        for (const XY& d : w.destinations) {
            for (int y = 0; y < n; ++y) {
                row(&page[static_cast<std::size_t>(d.y + y) * kPageWidth +
                          static_cast<std::size_t>(d.x)],
                    &w.image[static_cast<std::size_t>(y) * n]);
            }
        }
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.destinations.size()));
}

}  // namespace gravo::bench
