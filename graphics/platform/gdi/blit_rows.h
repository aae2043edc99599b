// Row kernels of the bit-block transfer: decoding a raster operation into a function
// of source and destination bits, and applying it to whole rows in chunks the
// compiler turns into vector instructions. Clipping and overlap are the caller's.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <span>

#include "color.h"
#include "raster_op.h"

namespace gravo::gdi::blit {

// The unused top byte of a pixel stays 0 whatever the operation does to the bits.
inline constexpr Pixel kColorBits = 0x00FFFFFFu;

// A raster operation's code holds in bits 16..23 its truth table over pattern
// (0xF0), source (0xCC) and destination (0xAA). When the table does not depend on
// the pattern, its low nibble is the function of S and D: bit 0 is the result for
// S=0 D=0, bit 1 for S=0 D=1, bit 2 for S=1 D=0, bit 3 for S=1 D=1.
// nullopt for operations that need the brush.
constexpr std::optional<unsigned> sourceDestFunction(RasterOp op) {
    const unsigned table = static_cast<unsigned>(op) >> 16 & 0xFFu;
    if ((table >> 4) != (table & 0x0Fu)) return std::nullopt;
    return table & 0x0Fu;
}

constexpr bool readsSource(unsigned function) {
    // Independent of S when the S=1 half equals the S=0 half.
    return (function >> 2) != (function & 0x3u);
}

// d[i] = op(s[i], d[i]) for n pixels; s and d must not overlap. The fixed-size inner
// loop over local copies has no aliasing question left, so it vectorises at -O2.
template <class Op>
inline void combineRow(Pixel* d, const Pixel* s, std::size_t n, Op op) {
    constexpr std::size_t kChunk = 16;
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk) {
        Pixel src[kChunk];
        Pixel dst[kChunk];
        std::memcpy(src, s + i, sizeof src);
        std::memcpy(dst, d + i, sizeof dst);
        for (std::size_t k = 0; k < kChunk; ++k) dst[k] = op(src[k], dst[k]) & kColorBits;
        std::memcpy(d + i, dst, sizeof dst);
    }
    for (; i < n; ++i) d[i] = op(s[i], d[i]) & kColorBits;
}

// Calls body(op) with the function object of one of the 16 source/destination
// functions, so that each gets a loop of its own.
template <class Body>
inline void withFunction(unsigned function, Body&& body) {
    switch (function & 0xFu) {
        case 0x0:
            return body([](Pixel, Pixel) -> Pixel { return 0; });
        case 0x1:
            return body([](Pixel s, Pixel d) -> Pixel { return ~(s | d); });
        case 0x2:
            return body([](Pixel s, Pixel d) -> Pixel { return ~s & d; });
        case 0x3:
            return body([](Pixel s, Pixel) -> Pixel { return ~s; });
        case 0x4:
            return body([](Pixel s, Pixel d) -> Pixel { return s & ~d; });
        case 0x5:
            return body([](Pixel, Pixel d) -> Pixel { return ~d; });
        case 0x6:
            return body([](Pixel s, Pixel d) -> Pixel { return s ^ d; });
        case 0x7:
            return body([](Pixel s, Pixel d) -> Pixel { return ~(s & d); });
        case 0x8:
            return body([](Pixel s, Pixel d) -> Pixel { return s & d; });
        case 0x9:
            return body([](Pixel s, Pixel d) -> Pixel { return ~(s ^ d); });
        case 0xA:
            return body([](Pixel, Pixel d) -> Pixel { return d; });
        case 0xB:
            return body([](Pixel s, Pixel d) -> Pixel { return ~s | d; });
        case 0xC:
            return body([](Pixel s, Pixel) -> Pixel { return s; });
        case 0xD:
            return body([](Pixel s, Pixel d) -> Pixel { return s | ~d; });
        case 0xE:
            return body([](Pixel s, Pixel d) -> Pixel { return s | d; });
        default:
            return body([](Pixel, Pixel) -> Pixel { return ~Pixel{0}; });
    }
}

}  // namespace gravo::gdi::blit
