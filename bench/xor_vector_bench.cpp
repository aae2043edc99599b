// W7_blit_xor/vector: the XOR transfer as a loop over 16-byte vectors, the figure a
// hand-vectorised blit reaches on this machine.
#include <benchmark/benchmark.h>

#include <cstring>

#include "page_loops.h"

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
    blitRows(state, [](std::uint32_t* out, const std::uint32_t* in) {
        xorRow(out, in, BlitWorkload::kSize);
    });
}

BENCHMARK(blitXorVector)->Name("W7_blit_xor/vector");

}  // namespace
}  // namespace gravo::bench
