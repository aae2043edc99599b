// One straight edge met by successive pixel rows, in exact integer arithmetic: the
// rows it spans and, row after row, the first pixel whose centre lies at or right
// of its crossing. Shared by the general scanline fill and the convex one.
#pragma once

#include <cstdint>

#include "platform/gdi/raster/wide.h"

namespace gravo::gdi::raster {

// ceil(v / 2^bits), by a shift: coordinates with bits binary places to whole pixels.
inline std::int64_t ceilShift(std::int64_t v, int bits) {
    return -(-v >> bits);
}

// Rows Y whose centre Y * 2^bits lies in [y0, y1): the edge's rows, top in, bottom out.
struct RowSpan {
    std::int64_t first, last;  // inclusive; empty when last < first
};

inline RowSpan rowsOf(std::int64_t y0, std::int64_t y1, int bits) {
    return {ceilShift(y0, bits), ceilShift(y1, bits) - 1};
}

// The crossing with row Y lies at N / D pixels (an exact fraction); the pixel is
// P = ceil(N / D), kept with the error e = P * D - N in [0, D).
struct EdgeStep {
    std::int64_t pixel;  // P
    std::int64_t error;  // e
    std::int64_t denom;  // D
    std::int64_t whole;  // per row: P grows by `whole` ...
    std::int64_t part;   // ... and e shrinks by `part` (with carry)

    // The edge (x0, y0) -> (x1, y1), y0 < y1, coordinates in 1/2^bits pixels, at row.
    static EdgeStep at(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                       int bits, std::int64_t row) {
        const std::int64_t unit = std::int64_t{1} << bits;
        const std::int64_t dy = y1 - y0, dx = x1 - x0;
        // N(Y) = x0 * dy + (Y * unit - y0) * dx over D = dy * unit; per row N grows by
        // dx * unit, so P by floor(dx / dy). Most edges of a large outline are short:
        // the quotient is known without a division.
        const std::int64_t denom = dy * unit;
        std::int64_t whole;
        if (dy == 1)
            whole = dx;
        else if (dx >= 0 && dx < dy)
            whole = 0;
        else if (dx < 0 && dx >= -dy)
            whole = -1;
        else
            whole = floorDiv(dx, dy);
        const std::int64_t part = (dx - whole * dy) * unit;
        constexpr std::int64_t kSmall = std::int64_t{1} << 30;
        const std::int64_t down = row * unit - y0;
        if (x0 > -kSmall && x0 < kSmall && dy < kSmall && dx > -kSmall && dx < kSmall &&
            down > -kSmall && down < kSmall) {
            if (down == 0) {
                // The row through the edge's top: N = x0 * dy, P = ceil(x0 / unit).
                const std::int64_t p = ceilShift(x0, bits);
                return {p, (p * unit - x0) * dy, denom, whole, part};
            }
            const std::int64_t n = x0 * dy + down * dx;  // fits: below 2^61
            const std::int64_t p = ceilDiv(n, denom);
            return {p, p * denom - n, denom, whole, part};
        }
        const Int128 n = Int128{x0} * dy + (Int128{row} * unit - y0) * dx;
        const Int128 p = ceilDiv<Int128>(n, denom);
        return {static_cast<std::int64_t>(p), static_cast<std::int64_t>(p * denom - n), denom,
                whole, part};
    }

    [[gnu::always_inline]] void step() {
        pixel += whole;
        error -= part;
        // Carry without a branch: slopes make the carry come and go unpredictably.
        const std::int64_t borrow = error >> 63;  // -1 when the error went negative
        error += denom & borrow;
        pixel -= borrow;
    }
};

}  // namespace gravo::gdi::raster
