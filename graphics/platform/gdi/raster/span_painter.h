// Laying ink on pixels: the span painter (a SpanSink that combines an ink with the
// destination by a mix mode, one loop per mode chosen once) and the pixel writer
// the line walker uses for the same job one pixel at a time, without a call.
#pragma once

#include <optional>

#include "platform/gdi/mix_mode.h"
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

protected:
    void emit(int y, int x0, int x1) override { fn_(view_.row(y), x0, x1, ink_.row(y)); }

private:
    using RowFn = void (*)(Pixel* row, int x0, int x1, const Pixel* tileRow);
    PixelView view_;
    Ink ink_;
    RowFn fn_;
    std::optional<Pixel> overwriteValue_;  // one value whatever is underneath
};

// Writes one solid-colour pixel by the mix Op; the caller has clipped (x, y).
template <class Op>
struct PixelWriter {
    PixelView view;
    Pixel color;
    void operator()(std::int64_t x, std::int64_t y) const {
        Pixel* p = view.row(static_cast<int>(y)) + x;
        *p = Op{}(color, *p);
    }
};

}  // namespace gravo::gdi::raster
