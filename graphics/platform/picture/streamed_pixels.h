// Writing runs of page pixels that are not read again soon: where the processor
// has them, four at a time past the cache, as a page is larger than the cache and
// would only push out what is in it. finishStreaming() after the last run, before
// the page's lock is let go, so that the pixels are in memory for the next reader.
#pragma once

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gdi/color.h"

namespace gravo::platform {

// out[i] = pixelAt(i) for i in [0, count).
template <class PixelAt>
inline void streamPixels(gdi::Pixel* out, int count, PixelAt pixelAt) {
    int i = 0;
#if defined(__SSE2__)
    for (; i < count && reinterpret_cast<std::uintptr_t>(out + i) % 16 != 0; ++i) out[i] = pixelAt(i);
    for (; i + 4 <= count; i += 4) {
        const auto at = [&](int k) { return static_cast<int>(pixelAt(i + k)); };
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), _mm_setr_epi32(at(0), at(1), at(2), at(3)));
    }
#endif
    for (; i < count; ++i) out[i] = pixelAt(i);
}

// out[i] = from[i] with the unused top byte cleared, for i in [0, count).
inline void streamColors(gdi::Pixel* out, const gdi::Pixel* from, int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i < count && reinterpret_cast<std::uintptr_t>(out + i) % 16 != 0; ++i) out[i] = from[i] & 0x00FFFFFFu;
    const __m128i colors = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), _mm_and_si128(four, colors));
    }
#endif
    for (; i < count; ++i) out[i] = from[i] & 0x00FFFFFFu;
}

inline void finishStreaming() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace gravo::platform
