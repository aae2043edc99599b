// One-bit pictures (glyphs of bitmap fonts): each set bit becomes a scale x scale
// block of ink, laid down as horizontal runs through the span painter, so the
// clip and the mix mode apply as to every other primitive. Rows of runs, never a
// call per pixel.
#pragma once

#include "platform/gdi/bit_glyph.h"
#include "platform/gdi/raster/span_painter.h"
#include "platform/gdi/raster/wide.h"

namespace gravo::gdi::raster {

// Paints the glyph with its box's top left device pixel at topLeft (after the
// turn the box is rows.size() * scale wide and width * scale high).
void paintBitRows(SpanPainter& painter, WidePoint topLeft, const BitGlyph& glyph, int scale,
                  Turn turn);

}  // namespace gravo::gdi::raster
