// The workloads drawn with cairo on an image surface (RGB24, no antialiasing, square
// caps, geometry at integer + 0.5 so that strokes are centred on pixel centres):
// the comparison figures <workload>/cairo.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <numbers>
#include <vector>

#include "workloads.h"

namespace gravo::bench {
namespace {

// Replays the shared workload lists through cairo and times them. Each benchmark builds its page
// before the timed loop, sets the state that holds for the whole run, and then draws its list
// through the page's one context. Colors and paths are made inside the loop, so their cost is part
// of the figure. Every iteration ends in finish(), so the drawing is complete in memory before the
// next one starts. Most benchmarks count one item per shape, gameFrames one per frame and
// fillBigPolygon one per iteration.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

struct CairoPage {
    // The surface must stay declared before the context: members are initialized in this order,
    // and the context is created from surface.get().
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
    std::unique_ptr<cairo_t, ContextDeleter> context;

    // These settings last as long as the context. A benchmark overrides what it needs before its
    // loop, as drawLines does with the width. The paint leaves the page black.
    explicit CairoPage(int width = kPageWidth, int height = kPageHeight)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
          context(cairo_create(surface.get())) {
        cairo_t* cr = context.get();
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_t* cr() const { return context.get(); }
    // The flush completes any drawing cairo still holds back, and handing the pixel pointer to
    // DoNotOptimize keeps the result observable to the compiler.
    void finish() const {
        cairo_surface_flush(surface.get());
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface.get()));
    }
};

// Each 8-bit channel is scaled to the 0 to 1 range cairo takes: 0xC08040 splits into 192, 128 and
// 64, giving about 0.753, 0.502 and 0.251.
void setColor(cairo_t* cr, std::uint32_t rrggbb) {
    cairo_set_source_rgb(cr, (rrggbb >> 16 & 0xFF) / 255.0, (rrggbb >> 8 & 0xFF) / 255.0,
                         (rrggbb & 0xFF) / 255.0);
}

// Only builds the path; the caller fills or strokes it. The list must hold at least one point,
// since points[0] is read unchecked. The closing edge comes from cairo_close_path, so the first
// point is not repeated at the end.
void tracePolygon(cairo_t* cr, const std::vector<XY>& points) {
    cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    }
    cairo_close_path(cr);
}

// The count must not exceed lines().size(), as the list is indexed without a check.
void drawLines(benchmark::State& state, std::size_t count, double width) {
    CairoPage page;
    cairo_t* cr = page.cr();
    cairo_set_line_width(cr, width);
    const std::vector<Line>& list = lines();
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            const Line& l = list[i];
            setColor(cr, l.color);
            cairo_move_to(cr, l.from.x + 0.5, l.from.y + 0.5);
            cairo_line_to(cr, l.to.x + 0.5, l.to.y + 0.5);
            // Each line has its own color, so each needs its own stroke, which also empties the
            // path for the next line.
            cairo_stroke(cr);
        }
        page.finish();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void fillPolygons(benchmark::State& state) {
    CairoPage page;
    cairo_t* cr = page.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    const std::vector<Polygon>& list = polygons();
    for (auto _ : state) {
        for (const Polygon& p : list) {
            setColor(cr, p.fill);
            tracePolygon(cr, p.points);
            cairo_fill(cr);
        }
        page.finish();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}

void drawEllipses(benchmark::State& state) {
    CairoPage page;
    cairo_t* cr = page.cr();
    const std::vector<Ellipse>& list = ellipses();
    for (auto _ : state) {
        for (const Ellipse& e : list) {
            cairo_save(cr);
            // Transformations apply to the path in reverse order of these calls: the unit circle
            // is scaled first and then moved. With centre (100, 50) and radii 40 and 20, its point
            // (1, 0) lands on (140.5, 50.5). Both radii must be nonzero, or the matrix cannot be
            // inverted and the context goes into an error state.
            cairo_translate(cr, e.centre.x + 0.5, e.centre.y + 0.5);
            cairo_scale(cr, e.rx, e.ry);
            // The path must be empty here, or cairo would join the old current point to the arc by
            // a line. The stroke that ends each ellipse leaves it so.
            cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
            cairo_restore(cr);  // the path stays; the stroke width is in page units again
            setColor(cr, e.fill);
            // Preserving the path lets the stroke reuse it. The outline comes second so that it
            // lies over the fill.
            cairo_fill_preserve(cr);
            setColor(cr, e.line);
            cairo_stroke(cr);
        }
        page.finish();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}

void fillBars(benchmark::State& state) {
    CairoPage page;
    cairo_t* cr = page.cr();
    const std::vector<Bar>& list = bars();
    for (auto _ : state) {
        for (const Bar& b : list) {
            setColor(cr, b.color);
            // No half-pixel shift here: a fill with whole-number edges covers whole pixels. With x
            // = 10 and w = 5 it covers columns 10 to 14.
            cairo_rectangle(cr, b.x, b.y, b.w, b.h);
            cairo_fill(cr);
        }
        page.finish();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}

void gameFrames(benchmark::State& state) {
    CairoPage page;
    CairoPage shown;
    cairo_t* cr = page.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The source operator replaces the pixels of the shown page instead of blending over them, so
    // presenting a frame is a plain copy.
    cairo_set_operator(shown.cr(), CAIRO_OPERATOR_SOURCE);
    const std::vector<Frame>& list = frames();
    for (auto _ : state) {
        for (const Frame& f : list) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
            for (const Polygon& p : f.polygons) {
                tracePolygon(cr, p.points);
                setColor(cr, p.fill);
                cairo_fill_preserve(cr);
                setColor(cr, p.line);
                cairo_stroke(cr);
            }
            // The finished frame is flushed before its surface serves as the source of the copy to
            // the shown page.
            cairo_surface_flush(page.surface.get());
            cairo_set_source_surface(shown.cr(), page.surface.get(), 0, 0);
            cairo_paint(shown.cr());
        }
        shown.finish();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}

// W10: one large even-odd polygon, fill only, on a page of the given size.
void fillBigPolygon(benchmark::State& state, int width, int height, const std::vector<XY>& points) {
    CairoPage page(width, height);
    cairo_t* cr = page.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (auto _ : state) {
        setColor(cr, 0xC08040);
        tracePolygon(cr, points);
        cairo_fill(cr);
        page.finish();
    }
    state.SetItemsProcessed(state.iterations());
}

// The arguments of a capture are evaluated when the benchmark runs, ahead of its timed loop, not
// when it is registered.
BENCHMARK_CAPTURE(drawLines, thin, lines().size(), 1)->Name("W2_lines1/cairo");
BENCHMARK_CAPTURE(drawLines, thick, kThickLines, 3)->Name("W3_lines3/cairo");
BENCHMARK(fillPolygons)->Name("W4_polys/cairo");
BENCHMARK(drawEllipses)->Name("W5_ellipses/cairo");
BENCHMARK(fillBars)->Name("W6_bars/cairo");
BENCHMARK(gameFrames)->Name("W8_frame/cairo");
BENCHMARK_CAPTURE(fillBigPolygon, random, 640, 480, bigRandomPolygon())->Name("W10_bigpoly/cairo_random");
BENCHMARK_CAPTURE(fillBigPolygon, star, 640, 480, bigStar())->Name("W10_bigpoly/cairo_star");

// W10 at every page size: W10_bigpoly/cairo_regular_<page> and cairo_random_<page>.
[[maybe_unused]] const bool kBigPolygonsAtEverySize = [] {
    for (const PageSize& page : kBigPolygonPages) {
        const std::string name = "W10_bigpoly/cairo_";
        // Unlike with the capture macro, the polygon is built right here and stored with the
        // benchmark, so every size is generated at startup even if a filter leaves it out.
        benchmark::RegisterBenchmark((name + "regular_" + page.name()).c_str(), fillBigPolygon,
                                     page.width, page.height, bigRegularPolygon(page.width, page.height));
        benchmark::RegisterBenchmark((name + "random_" + page.name()).c_str(), fillBigPolygon,
                                     page.width, page.height, bigRandomPolygon(page.width, page.height));
    }
    return true;
}();

}  // namespace
}  // namespace gravo::bench
