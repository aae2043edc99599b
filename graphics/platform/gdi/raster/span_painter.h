// Laying ink on pixels: the span painter, a SpanSink that combines an ink with the
// destination by a mix mode, one loop per mode chosen once.
#pragma once

#include <optional>

#include "platform/gdi/mix_mode.h"
#include "platform/gdi/raster/edges.h"
#include "platform/gdi/raster/ink.h"
#include "platform/gdi/raster/mix.h"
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

// Device pixels [left, right) x [top, bottom), cut to the clip, set to one value.
void fillSolidRect(const PixelView& view, const Rect& clip, std::int64_t left, std::int64_t top,
                   std::int64_t right, std::int64_t bottom, Pixel value);

}  // namespace gravo::gdi::raster
