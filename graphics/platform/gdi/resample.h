// Scaling a whole bitmap onto a rectangle: a separable filter that averages the
// source pixels each target pixel covers when shrinking (a box filter weighted by
// overlap) and interpolates between the nearest two when enlarging (bilinear, edges
// held). Each axis picks its own filter, so 1 x N and mixed scalings work. No
// clipping decisions are made here: the caller passes the visible part.
#pragma once

#include "pixel_view.h"
#include "wide_rect.h"

namespace gravo::gdi {

// Draws all of source scaled to place, writing only the target pixels of visible,
// which must lie inside both place and the target. source must not be empty.
void resample(PixelView target, const Rect& visible, const WideRect& place, PixelView source);

}  // namespace gravo::gdi
