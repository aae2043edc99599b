// The workloads drawn through the public drawing interface on a headless window,
// named <workload>/api: every call pays for its lookup, draw_mutex and repaint
// request. The window is double buffered, as the game's is, so drawing goes to a
// page that is not shown and the repaint requests end in the interface (no
// painting on the window thread competes for the pages). The */api_shown variants
// draw on the shown page instead, with the window thread painting meanwhile, and
// W8_frame/api_swap swaps the pages after each frame, the window thread presenting
// each one while the next is drawn (timed by the CPU time of the whole process,
// both threads' work, like the layer's CPU time on a shared machine).
// W4_polys/gravo_outlined is the layer doing the same work as fillpoly.
// Point lists and color values are converted before timing.
#include <benchmark/benchmark.h>

#include <vector>

#include "graphics.h"
#include "platform/gdi/drawing_context.h"
#include "workloads.h"

namespace gravo::bench {
namespace {

// A direct color value for an 0xRRGGBB color; the mark keeps dark reds apart
// from the palette numbers.
int colorValue(std::uint32_t rrggbb) {
    return static_cast<int>(gdi::toColorRef(rrggbb) | 0x03000000u);
}

std::vector<int> coordinates(const std::vector<XY>& points, bool closed) {
    std::vector<int> out;
    for (const XY& p : points) out.insert(out.end(), {p.x, p.y});
    if (closed && !points.empty()) out.insert(out.end(), {points.front().x, points.front().y});
    return out;
}

class ApiWindow {
public:
    explicit ApiWindow(bool shown) {
        setheadlessgravo(true);
        initwindow(kPageWidth, kPageHeight, "api bench", 0, 0, !shown);
    }
    ~ApiWindow() { closegraph(); }
    ApiWindow(const ApiWindow&) = delete;
    ApiWindow& operator=(const ApiWindow&) = delete;
};

void lines1(benchmark::State& state, bool shown) {
    ApiWindow window(shown);
    const std::vector<Line>& list = lines();
    std::vector<int> colors;
    for (const Line& l : list) colors.push_back(colorValue(l.color));
    for (auto _ : state) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Line& l = list[i];
            setcolor(colors[i]);
            line(l.from.x, l.from.y, l.to.x, l.to.y);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}

// fillpoly always outlines with the pen; the outline is left in the drawing color.
void fillPolygons(benchmark::State& state, bool shown) {
    ApiWindow window(shown);
    std::vector<std::vector<int>> shapes;
    std::vector<int> colors;
    for (const Polygon& p : polygons()) {
        shapes.push_back(coordinates(p.points, false));
        colors.push_back(colorValue(p.fill));
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            setfillstyle(SOLID_FILL, colors[i]);
            fillpoly(static_cast<int>(shapes[i].size() / 2), shapes[i].data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shapes.size()));
}

// The layer doing what fillpoly does: the polygons of W4 filled and outlined with
// a one-pixel pen, for the interface's own cost beside W4_polys/api.
void fillOutlinedPolygonsOnLayer(benchmark::State& state) {
    auto bitmap = *gdi::Bitmap::create(kPageWidth, kPageHeight);
    gdi::DrawingContext dc;
    dc.select(bitmap);
    dc.select(gdi::Pen::geometric(0x00FFFFFF, 1, {}));
    std::vector<std::vector<gdi::Point>> shapes;
    for (const Polygon& p : polygons()) {
        std::vector<gdi::Point>& shape = shapes.emplace_back();
        for (const XY& xy : p.points) shape.push_back({xy.x, xy.y});
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            dc.select(gdi::Brush::solid(gdi::toColorRef(polygons()[i].fill)));
            dc.polygon(shapes[i]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shapes.size()));
}

// fillellipse fills the ellipse and outlines it with the pen, which is the whole
// of the workload; withArc adds the separate outline by ellipse as well.
void drawEllipses(benchmark::State& state, bool withArc) {
    ApiWindow window(false);
    const std::vector<Ellipse>& list = ellipses();
    std::vector<int> fills;
    std::vector<int> outlines;
    for (const Ellipse& e : list) {
        fills.push_back(colorValue(e.fill));
        outlines.push_back(colorValue(e.line));
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Ellipse& e = list[i];
            setfillstyle(SOLID_FILL, fills[i]);
            setcolor(outlines[i]);
            fillellipse(e.centre.x, e.centre.y, e.rx, e.ry);
            if (withArc) ellipse(e.centre.x, e.centre.y, 0, 360, e.rx, e.ry);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}

void fillBars(benchmark::State& state, bool shown) {
    ApiWindow window(shown);
    const std::vector<Bar>& list = bars();
    std::vector<int> colors;
    for (const Bar& b : list) colors.push_back(colorValue(b.color));
    for (auto _ : state) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Bar& b = list[i];
            setfillstyle(SOLID_FILL, colors[i]);
            bar(b.x, b.y, b.x + b.w, b.y + b.h);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}

// A frame as the game draws it: clear, each polygon filled and then outlined
// closed, and (with swap) the page swapped onto the screen. singleOutline draws
// each polygon with fillpoly alone, its outline in the line color: the layer's
// work for W8.
void gameFrames(benchmark::State& state, bool shown, bool swap, bool singleOutline = false) {
    ApiWindow window(shown);
    struct Shape {
        std::vector<int> fillPoints;
        std::vector<int> outlinePoints;
        int fill;
        int line;
    };
    std::vector<std::vector<Shape>> frameShapes;
    for (const Frame& f : frames()) {
        std::vector<Shape>& shapes = frameShapes.emplace_back();
        for (const Polygon& p : f.polygons) {
            shapes.push_back({coordinates(p.points, false), coordinates(p.points, true),
                              colorValue(p.fill), colorValue(p.line)});
        }
    }
    for (auto _ : state) {
        for (const std::vector<Shape>& shapes : frameShapes) {
            clearviewport();
            for (const Shape& s : shapes) {
                setfillstyle(SOLID_FILL, s.fill);
                if (singleOutline) setcolor(s.line);
                fillpoly(static_cast<int>(s.fillPoints.size() / 2), s.fillPoints.data());
                if (singleOutline) continue;
                setcolor(s.line);
                drawpoly(static_cast<int>(s.outlinePoints.size() / 2), s.outlinePoints.data());
            }
            if (!swap) continue;
            swapbuffers();
            // Keep drawing on a hidden page in the double-buffered window; on the
            // shown one, swap back so that the page drawn is the one shown.
            if (shown) setactivepage(getvisualpage());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(frameShapes.size()));
}

BENCHMARK_CAPTURE(lines1, hidden, false)->Name("W2_lines1/api");
BENCHMARK_CAPTURE(fillPolygons, hidden, false)->Name("W4_polys/api");
BENCHMARK_CAPTURE(drawEllipses, fill, false)->Name("W5_ellipses/api");
BENCHMARK_CAPTURE(drawEllipses, arc, true)->Name("W5_ellipses/api_plus_arc");
BENCHMARK(fillOutlinedPolygonsOnLayer)->Name("W4_polys/gravo_outlined");
BENCHMARK_CAPTURE(fillBars, hidden, false)->Name("W6_bars/api");
BENCHMARK_CAPTURE(gameFrames, hidden, false, false)->Name("W8_frame/api");
BENCHMARK_CAPTURE(gameFrames, swap, false, true)->Name("W8_frame/api_swap")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(gameFrames, single, false, false, true)->Name("W8_frame/api_single_outline");
BENCHMARK_CAPTURE(lines1, shown, true)->Name("W2_lines1/api_shown");
BENCHMARK_CAPTURE(fillBars, shown, true)->Name("W6_bars/api_shown");
BENCHMARK_CAPTURE(gameFrames, shown, true, true)->Name("W8_frame/api_shown");

}  // namespace
}  // namespace gravo::bench
