// Stroking a path of device points with a pen: one-pixel pens walk the line pixels
// of each segment, wider pens become a union of sub-pixel pieces (dash bodies with
// square caps, bevel triangles at the joins) filled in one pass. Dashes run on
// across the vertices. Rules in rules.h.
#pragma once

#include <span>

#include "platform/gdi/mix_mode.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/raster/span_set.h"
#include "platform/gdi/raster/target.h"

namespace gravo::gdi::raster {

// Paints the pen's pixels of the path (closed: the last point joins the first) in
// the pen's colour by the mix mode, combining every pixel once. The dash pattern
// starts dashOffset units before the first point (a path that carries on another).
void strokePath(const Target& target, std::span<const WidePoint> points, bool closed,
                const Pen& pen, MixMode mix, double dashOffset = 0);

// Adds the same pixels, clipped, to set (unfinished).
void collectStroke(std::span<const WidePoint> points, bool closed, const Pen& pen, SpanSet& set,
                   double dashOffset = 0);

}  // namespace gravo::gdi::raster
