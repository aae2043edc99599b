// W7_blit_xor/plain: the XOR transfer as the scalar loop anyone would write first.
// Built without auto-vectorisation (see CMakeLists.txt), so that it stays scalar;
// xor_vector_bench.cpp holds the 16-byte loop.
#include <benchmark/benchmark.h>

#include "page_loops.h"

namespace gravo::bench {
namespace {

void blitXorPlain(benchmark::State& state) {
    blitRows(state, [](std::uint32_t* out, const std::uint32_t* in) {
        for (int x = 0; x < BlitWorkload::kSize; ++x) out[x] ^= in[x];
    });
}

BENCHMARK(blitXorPlain)->Name("W7_blit_xor/plain");

}  // namespace
}  // namespace gravo::bench
