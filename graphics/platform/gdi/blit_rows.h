// Row kernels of the bit-block transfer: decoding a raster operation into a function
// of source and destination bits, and applying it to whole rows in chunks the
// compiler turns into vector instructions. Clipping and overlap are the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "color.h"
#include "compiler_types.h"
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

// d[i] = op(s[i], d[i]) for n pixels, eight at a time; s (any alignment) and d
// must not overlap unless they are equal. op takes pixels or lanes alike.
template <class Op>
inline void combineRow(Pixel* d, const void* source, std::size_t n, Op op) {
    const auto* s = static_cast<const unsigned char*>(source);
    std::size_t i = 0;
    for (; i + 2 * kPixelLanes <= n; i += 2 * kPixelLanes) {
        PixelLanes s0, s1, d0, d1;
        std::memcpy(&s0, s + i * sizeof(Pixel), sizeof s0);
        std::memcpy(&s1, s + (i + kPixelLanes) * sizeof(Pixel), sizeof s1);
        std::memcpy(&d0, d + i, sizeof d0);
        std::memcpy(&d1, d + i + kPixelLanes, sizeof d1);
        d0 = op(s0, d0) & kColorBits;
        d1 = op(s1, d1) & kColorBits;
        std::memcpy(d + i, &d0, sizeof d0);
        std::memcpy(d + i + kPixelLanes, &d1, sizeof d1);
    }
    for (; i < n; ++i) {
        Pixel p;
        std::memcpy(&p, s + i * sizeof(Pixel), sizeof p);
        d[i] = op(p, d[i]) & kColorBits;
    }
}

// Whether the C library's string copy would take its slow path: a destination a
// few bytes past the source modulo 4 KiB (rows of bitmaps whose starts are not
// staggered, or transfers between columns a few pixels apart).
inline bool slowForStringCopy(const void* d, const void* s) {
    const std::uintptr_t distance =
        (reinterpret_cast<std::uintptr_t>(d) - reinterpret_cast<std::uintptr_t>(s)) & 4095u;
    return distance != 0 && distance < 64;
}

// d[0..n) = s[0..n), bits as they are; s (any alignment) and d must not overlap.
// One bulk copy, or the vector loop where the bulk copy is slow.
inline void copyPixels(Pixel* d, const void* source, std::size_t n) {
    if (!slowForStringCopy(d, source)) {
        std::memcpy(d, source, n * sizeof(Pixel));
        return;
    }
    const auto* s = static_cast<const unsigned char*>(source);
    std::size_t i = 0;
    for (; i + 2 * kPixelLanes <= n; i += 2 * kPixelLanes) {
        PixelLanes a, b;
        std::memcpy(&a, s + i * sizeof(Pixel), sizeof a);
        std::memcpy(&b, s + (i + kPixelLanes) * sizeof(Pixel), sizeof b);
#if defined(__x86_64__) || defined(__i386__)
        // Keeps the compiler from folding the loop back into a call of memcpy.
        asm("" : "+x"(a), "+x"(b));
#endif
        std::memcpy(d + i, &a, sizeof a);
        std::memcpy(d + i + kPixelLanes, &b, sizeof b);
    }
    std::memcpy(d + i, s + i * sizeof(Pixel), (n - i) * sizeof(Pixel));
}

// Calls body(op) with the function object of one of the 16 source/destination
// functions, so that each gets a loop of its own.
template <class Body>
inline void withFunction(unsigned function, Body&& body) {
    switch (function & 0xFu) {
        case 0x0:
            return body([](auto, auto d) { return d & 0u; });
        case 0x1:
            return body([](auto s, auto d) { return ~(s | d); });
        case 0x2:
            return body([](auto s, auto d) { return ~s & d; });
        case 0x3:
            return body([](auto s, auto) { return ~s; });
        case 0x4:
            return body([](auto s, auto d) { return s & ~d; });
        case 0x5:
            return body([](auto, auto d) { return ~d; });
        case 0x6:
            return body([](auto s, auto d) { return s ^ d; });
        case 0x7:
            return body([](auto s, auto d) { return ~(s & d); });
        case 0x8:
            return body([](auto s, auto d) { return s & d; });
        case 0x9:
            return body([](auto s, auto d) { return ~(s ^ d); });
        case 0xA:
            return body([](auto, auto d) { return d; });
        case 0xB:
            return body([](auto s, auto d) { return ~s | d; });
        case 0xC:
            return body([](auto s, auto) { return s; });
        case 0xD:
            return body([](auto s, auto d) { return s | ~d; });
        case 0xE:
            return body([](auto s, auto d) { return s | d; });
        default:
            return body([](auto, auto d) { return d | ~0u; });
    }
}

}  // namespace gravo::gdi::blit
