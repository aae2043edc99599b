// Scanline filling of closed outlines made of straight edges: polygons with integer
// vertices (even-odd) and strokes built from sub-pixel pieces (non-zero union).
// Exact: crossings are kept as integer fractions, never as floating point. Rows
// outside the sink's clip are never visited. Rule: see rules.h.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/raster/span_sink.h"
#include "platform/gdi/raster/wide.h"

namespace gravo::gdi::raster {

enum class FillRule { EvenOdd, NonZero };

class EdgeList {
public:
    // Vertex coordinates carry fracBits binary places (0: whole pixels).
    explicit EdgeList(int fracBits = 0) : fracBits_(fracBits) {}

    void add(WidePoint a, WidePoint b);
    // The closed outline through the points (the last joins the first).
    void addClosed(std::span<const WidePoint> points);
    bool empty() const { return edges_.empty(); }
    void clear() { edges_.clear(); }

    void fill(FillRule rule, SpanSink& sink) const;

private:
    struct Edge {
        std::int64_t x0, y0, x1, y1;  // y0 < y1
        int wind;
    };
    int fracBits_;
    std::vector<Edge> edges_;
};

}  // namespace gravo::gdi::raster
