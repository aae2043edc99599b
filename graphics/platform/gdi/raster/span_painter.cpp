// Row loops of the span painter, one instantiation per mix mode and ink kind.
#include "platform/gdi/raster/span_painter.h"

namespace gravo::gdi::raster {
namespace {

// The ink of pixels x, x + 1, ... x + 15 for a tile row, for any x with x & 7 == phase.
void inkBlock(const Pixel* tileRow, int phase, Pixel (&block)[kInkBlock]) {
    // The tile repeats every 8 pixels, so the index wraps: phase 6 gives entries 6, 7, 0, 1 and so
    // on.
    for (std::size_t k = 0; k < kInkBlock; ++k)
        block[k] = tileRow[(static_cast<std::size_t>(phase) + k) & 7u];
}

// Reads tileRow[0] alone, so it is right only for an ink whose tile entries are all equal; the
// constructor picks it when ink.uniform() holds.
template <class Op>
void paintUniform(Pixel* row, int x0, int x1, const Pixel* tileRow) {
    const auto n = static_cast<std::size_t>(x1 - x0);
    if constexpr (Op::overwrites) {
        // An overwriting Op ignores its second argument, so 0 stands in for the destination and
        // one result serves the whole run.
        fillPixels(row + x0, n, Op{}(tileRow[0], 0));
    } else {
        Pixel ink[kInkBlock];
        for (Pixel& v : ink) v = tileRow[0];
        combinePixels<Op>(row + x0, n, ink);
    }
}

template <class Op>
void paintTiled(Pixel* row, int x0, int x1, const Pixel* tileRow) {
    Pixel ink[kInkBlock];
    // The phase comes from the bitmap column, not the start of the run, so neighbouring runs of a
    // row join without a seam: a run from x0 = 13 begins with entry 5.
    inkBlock(tileRow, x0 & 7, ink);
    combinePixels<Op>(row + x0, static_cast<std::size_t>(x1 - x0), ink);
}

}  // namespace

SpanPainter::SpanPainter(const Target& target, const Ink& ink, MixMode mix)
    : SpanSink(target.clip), view_(target.view), ink_(ink), mix_(mix) {
    fn_ = withMix(mix, [&](auto op) -> RowFn {
        using Op = decltype(op);
        // Stays empty for a tiled ink or a mode that reads the destination; fillRect, fill and
        // paintWithin test it to choose between a plain fill and the row loops.
        if (Op::overwrites && ink.uniform()) overwriteValue_ = Op{}(ink.color, 0);
        return ink.uniform() ? &paintUniform<Op> : &paintTiled<Op>;
    });
}

void fillSolidRect(const PixelView& view, const Rect& clip, std::int64_t left, std::int64_t top,
                   std::int64_t right, std::int64_t bottom, Pixel value) {
    const Rect box = clipBox(clip, left, top, right, bottom);
    if (box.empty()) return;
    // Whole rows of a bitmap without padding are one run.
    if (box.left == 0 && box.right == view.width && view.stride == view.width) {
        // Both factors are widened before multiplying, since a product such as 50000 * 50000 does
        // not fit in an int.
        fillPixels(view.row(box.top),
                   static_cast<std::size_t>(box.height()) * static_cast<std::size_t>(view.width),
                   value);
        return;
    }
    const auto n = static_cast<std::size_t>(box.width());
    for (int y = box.top; y < box.bottom; ++y) fillPixels(view.row(y) + box.left, n, value);
}

void SpanPainter::fillRect(std::int64_t left, std::int64_t top, std::int64_t right,
                           std::int64_t bottom) {
    if (overwriteValue_) {
        fillSolidRect(view_, clip(), left, top, right, bottom, *overwriteValue_);
        return;
    }
    const Rect box = clipBox(clip(), left, top, right, bottom);
    for (int y = box.top; y < box.bottom; ++y) fn_(view_.row(y), box.left, box.right, ink_.row(y));
}

void SpanPainter::fill(const EdgeList& edges, FillRule rule) {
    // A tiled ink changes from row to row, so its runs go through span() and emit(), which looks
    // up the tile row for y.
    if (!ink_.uniform()) {
        edges.fill(rule, *this);
        return;
    }
    const Pixel color = ink_.color;
    const bool within = edges.within(clip());  // rows come clipped; columns may not need it
    // The box area only opens this path; each run still chooses by its own length, so short rows
    // of a large shape use fillPixels.
    if (overwriteValue_ && edges.boxArea(clip()) >= kStreamArea) {
        const Pixel value = *overwriteValue_;
        edges.scan(rule, clip(), [&](std::int64_t y, std::int64_t x0, std::int64_t x1) {
            if (!within && !clipRun(clip(), y, x0, x1)) return;
            // When within is true clipRun is skipped, and a reversed run would wrap in the cast to
            // size_t below.
            if (x0 >= x1) return;
            Pixel* const p = view_.row(static_cast<int>(y)) + x0;
            const auto n = static_cast<std::size_t>(x1 - x0);
            if (n >= kStreamRun)
                streamPixels(p, n, value);
            else
                fillPixels(p, n, value);
        });
        streamed();
        return;
    }
    // Takes modes that read the destination and overwriting fills below kStreamArea; the mode is
    // resolved once, outside the scan, not per run.
    withMix(mix_, [&](auto op) {
        paintSolidRuns<decltype(op)>(view_, clip(), color, within,
                                     [&](auto paint) { edges.scan(rule, clip(), paint); });
    });
}

}  // namespace gravo::gdi::raster
