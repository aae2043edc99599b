// Border flood fill: the 4-connected region around a seed that holds no pixel of
// the border colour, inside the clip, painted run by run as it is found. A run is
// a whole stretch of a row between border pixels; each run found seeds the rows
// above and below over its own columns only, and a run that repeats the columns of
// the one before it (straight sides) is taken without a search. Filled runs are
// marked by their first column in words made only where the fill goes, so the
// cost follows the filled pixels and not the page. No recursion.
#pragma once

#include "platform/gdi/color.h"
#include "platform/gdi/raster/span_painter.h"
#include "platform/gdi/raster/target.h"

namespace gravo::gdi::raster {

// false when the seed (a device point) lies outside the clip or has the border colour.
bool floodFill(const Target& target, WidePoint seed, Pixel border, SpanPainter& painter);

}  // namespace gravo::gdi::raster
