// The innermost loops: filling a run of pixels with one value, and combining a run
// with an ink block by a mix mode. Blocks of 16 pixels go through local arrays the
// compiler turns into vector loads and stores; long fills use the processor's
// string store, which writes without reading the lines first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gdi/color.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gravo::gdi::raster {

inline constexpr std::size_t kInkBlock = 16;  // a multiple of the 8-pixel tile width

// p[0..n) = value.
inline void fillPixels(Pixel* p, std::size_t n, Pixel value) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    if (n >= 256) {
        asm volatile("rep stosl" : "+D"(p), "+c"(n) : "a"(value) : "memory");
        return;
    }
#endif
    if (n >= 4) {
        // Stores of four pixels may overlap, the value is the same: an unaligned
        // first one, aligned ones (no store splits a cache line), an unaligned last.
        Pixel quad[4] = {value, value, value, value};
        Pixel* const end = p + n;
        std::memcpy(p, quad, sizeof quad);
        const auto misalign = reinterpret_cast<std::uintptr_t>(p) & 15u;
        Pixel* q = p + (16u - misalign) % 16u / sizeof(Pixel);
        for (; q + 8 <= end; q += 8) {
            std::memcpy(__builtin_assume_aligned(q, 16), quad, sizeof quad);
            std::memcpy(__builtin_assume_aligned(q + 4, 16), quad, sizeof quad);
        }
        if (q + 4 <= end) std::memcpy(__builtin_assume_aligned(q, 16), quad, sizeof quad);
        std::memcpy(end - 4, quad, sizeof quad);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) p[i] = value;
}

// Fills much larger than the caches are bound by memory: stores that bypass the
// caches write each line once, where ordinary ones read it first. Runs of at least
// kStreamRun pixels of such fills take them.
inline constexpr std::size_t kStreamRun = 1024;
inline constexpr std::int64_t kStreamArea = std::int64_t{4} << 20;  // pixels: 16 MiB

// p[0..n) = value, n >= 4, by stores that bypass the caches; streamed() must come
// before anyone else may read the pixels.
inline void streamPixels(Pixel* p, std::size_t n, Pixel value) {
#if defined(__SSE2__)
    const __m128i quad = _mm_set1_epi32(static_cast<int>(value));
    Pixel* const end = p + n;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), quad);
    Pixel* q = p + (16u - (reinterpret_cast<std::uintptr_t>(p) & 15u)) % 16u / sizeof(Pixel);
    for (; q + 4 <= end; q += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(q), quad);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), quad);
#else
    fillPixels(p, n, value);
#endif
}

// Orders the streamed stores before whatever this thread does next (releasing the
// page to another thread).
inline void streamed() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// p[i] = op(ink[i % 16], p[i]) for i in [0, n); ink[0] belongs to p[0].
template <class Op>
inline void combinePixels(Pixel* p, std::size_t n, const Pixel (&ink)[kInkBlock]) {
    std::size_t i = 0;
    for (; i + kInkBlock <= n; i += kInkBlock) {
        Pixel block[kInkBlock];
        std::memcpy(block, p + i, sizeof block);
        for (std::size_t k = 0; k < kInkBlock; ++k) block[k] = Op{}(ink[k], block[k]);
        std::memcpy(p + i, block, sizeof block);
    }
    const std::size_t rest = n - i;  // below 16; ink[0] again belongs to p[i]
    std::size_t k = 0;
    if (rest >= 8) {
        Pixel block[8];
        std::memcpy(block, p + i, sizeof block);
        for (std::size_t j = 0; j < 8; ++j) block[j] = Op{}(ink[j], block[j]);
        std::memcpy(p + i, block, sizeof block);
        i += 8;
        k = 8;
    }
    for (; i < n; ++i, ++k) p[i] = Op{}(ink[k], p[i]);
}

// p[0..n) combined with one colour by the mix Op; short runs stay scalar.
template <class Op>
inline void paintRun(Pixel* p, std::size_t n, Pixel color) {
    if constexpr (Op::overwrites) {
        fillPixels(p, n, Op{}(color, 0));
    } else if (n >= kInkBlock) {
        Pixel ink[kInkBlock];
        for (Pixel& v : ink) v = color;
        combinePixels<Op>(p, n, ink);
    } else {
        for (std::size_t i = 0; i < n; ++i) p[i] = Op{}(color, p[i]);
    }
}

}  // namespace gravo::gdi::raster
