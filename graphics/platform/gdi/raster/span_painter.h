// Laying ink on pixels: the span painter, a SpanSink that combines an ink with the
// destination by a mix mode, one loop per mode chosen once.
#pragma once

#include <optional>

#include "platform/gdi/mix_mode.h"
#include "platform/gdi/raster/edges.h"
#include "platform/gdi/raster/ink.h"
#include "platform/gdi/raster/mix.h"
#include "platform/gdi/raster/pixel_fill.h"
#include "platform/gdi/raster/span_sink.h"
#include "platform/gdi/raster/target.h"

namespace gravo::gdi::raster {

class SpanPainter final : public SpanSink {
public:
    SpanPainter(const Target& target, const Ink& ink, MixMode mix);

    // Device pixels [left, right) x [top, bottom), clipped, as fast as rows go.
    void fillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    // The fill of an edge list, painted without a call per run for solid inks.
    void fill(const EdgeList& edges, FillRule rule);
    // Row y, columns [x0, x1), already within the clip.
    void paintWithin(int y, int x0, int x1) {
        if (overwriteValue_)
            fillPixels(view_.row(y) + x0, static_cast<std::size_t>(x1 - x0), *overwriteValue_);
        else
            emit(y, x0, x1);
    }

protected:
    void emit(int y, int x0, int x1) override { fn_(view_.row(y), x0, x1, ink_.row(y)); }

private:
    using RowFn = void (*)(Pixel* row, int x0, int x1, const Pixel* tileRow);
    PixelView view_;
    Ink ink_;
    RowFn fn_;
    MixMode mix_;
    std::optional<Pixel> overwriteValue_;  // one value whatever is underneath
};

// Calls scan(paint) with a paint(y, x0, x1) that lays one colour on the run of row
// y by the mix Op. Runs come within the clip's rows; they are cut to its sides
// only when they may reach past them (within false): the clipped-row loop of every
// solid fill that paints without a sink.
template <class Op, class Scan>
void paintSolidRuns(const PixelView& view, const Rect& clip, Pixel color, bool within,
                    Scan&& scan) {
    if (within) {
        scan([&](std::int64_t y, std::int64_t x0, std::int64_t x1) {
            if (x0 < x1)
                paintRun<Op>(view.row(static_cast<int>(y)) + x0, static_cast<std::size_t>(x1 - x0),
                             color);
        });
        return;
    }
    scan([&](std::int64_t y, std::int64_t x0, std::int64_t x1) {
        if (clipRun(clip, y, x0, x1))
            paintRun<Op>(view.row(static_cast<int>(y)) + x0, static_cast<std::size_t>(x1 - x0),
                         color);
    });
}

// Device pixels [left, right) x [top, bottom), cut to the clip, set to one value.
void fillSolidRect(const PixelView& view, const Rect& clip, std::int64_t left, std::int64_t top,
                   std::int64_t right, std::int64_t bottom, Pixel value);

}  // namespace gravo::gdi::raster
