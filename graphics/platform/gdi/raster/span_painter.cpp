// Row loops of the span painter, one instantiation per mix mode and ink kind.
#include "platform/gdi/raster/span_painter.h"

#include <algorithm>

namespace gravo::gdi::raster {
namespace {

template <class Op>
void paintUniform(Pixel* row, int x0, int x1, const Pixel* tileRow) {
    if constexpr (Op::overwrites) {
        std::fill(row + x0, row + x1, Op{}(tileRow[0], 0));
    } else {
        const Pixel p = tileRow[0];
        for (int x = x0; x < x1; ++x) row[x] = Op{}(p, row[x]);
    }
}

template <class Op>
void paintTiled(Pixel* row, int x0, int x1, const Pixel* tileRow) {
    for (int x = x0; x < x1; ++x) row[x] = Op{}(tileRow[x & 7], row[x]);
}

}  // namespace

SpanPainter::SpanPainter(const Target& target, const Ink& ink, MixMode mix)
    : SpanSink(target.clip), view_(target.view), ink_(ink) {
    fn_ = withMix(mix, [&](auto op) -> RowFn {
        using Op = decltype(op);
        return ink.uniform ? &paintUniform<Op> : &paintTiled<Op>;
    });
}

}  // namespace gravo::gdi::raster
