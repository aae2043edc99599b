// The workloads drawn through the software drawing layer (gdi), one benchmark per
// workload, named <workload>/gravo. Point lists are converted before timing, as a
// caller of the layer holds them already.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/gdi/drawing_context.h"
#include "workloads.h"

namespace gravo::bench {
namespace {

using gdi::Bitmap;
using gdi::Brush;
using gdi::DrawingContext;
using gdi::Pen;
using gdi::Point;
using gdi::Rect;

// Each workload is drawn over and over into a page held in memory, a bitmap with a drawing context
// selected onto it, and reported as items per second. Pages and point lists are built before the
// state loop, so that only drawing, and in some workloads the making of pens and brushes, is
// timed. Pages are not reset between iterations, so a drawing lands on what the last one left. The
// registrations at the end bind the functions to counts, sizes and operations, and a constant
// initialised before main adds the polygon runs whose sizes come from a table.
struct Page {
    Bitmap bitmap;
    DrawingContext dc;
    // The bitmap is declared before the context, so it exists when the body selects it and is
    // destroyed after the context.
    explicit Page(int width = kPageWidth, int height = kPageHeight)
        : bitmap(*Bitmap::create(width, height)) {
        dc.select(bitmap);
    }
};

// Each solid brush and geometric pen here takes its colour through this one conversion from
// 0xRRGGBB.
gdi::ColorRef device(std::uint32_t rrggbb) {
    return gdi::toColorRef(rrggbb);
}

// Order and count are kept, so an outline stays the same outline; an empty list gives an empty
// one.
std::vector<Point> points(const std::vector<XY>& xy) {
    std::vector<Point> out;
    out.reserve(xy.size());
    for (const XY& p : xy) out.push_back({p.x, p.y});
    return out;
}

void clearPage(benchmark::State& state) {
    Page page;
    const Brush fill = Brush::solid(device(kClearColor));
    for (auto _ : state) {
        page.dc.fillRect({0, 0, kPageWidth, kPageHeight}, fill);
        // The pixel pointer is made visible to the optimiser first; the clobber then counts as a
        // read of that memory, so the fill's stores cannot be dropped.
        benchmark::DoNotOptimize(page.bitmap.pixels().data);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    // The 64-bit iteration count comes first, so the whole product is worked out in 64 bits; 4 is
    // the bytes per pixel.
    state.SetBytesProcessed(state.iterations() * kPageWidth * kPageHeight * 4);
}

// Draws the first count lines of the list, which must hold at least that many, since the index is
// not checked.
void drawLines(benchmark::State& state, std::size_t count, int width) {
    Page page;
    const std::vector<Line>& list = lines();
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            const Line& l = list[i];
            // Colours differ from line to line, so making and selecting a pen is part of the timed
            // work. lineTo starts from the position moveTo has just set.
            page.dc.select(Pen::geometric(device(l.color), width, {}));
            page.dc.moveTo({l.from.x, l.from.y});
            page.dc.lineTo({l.to.x, l.to.y});
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void fillPolygons(benchmark::State& state) {
    Page page;
    // With the null pen no outline is drawn, which leaves the fill alone to be timed.
    page.dc.select(Pen::null());
    std::vector<std::vector<Point>> shapes;
    // Shapes are stored in the order of polygons(), so index i below finds the outline in one list
    // and its colour in the other.
    for (const Polygon& p : polygons()) shapes.push_back(points(p.points));
    for (auto _ : state) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            page.dc.select(Brush::solid(device(polygons()[i].fill)));
            page.dc.polygon(shapes[i]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shapes.size()));
}

void drawEllipses(benchmark::State& state) {
    Page page;
    const std::vector<Ellipse>& list = ellipses();
    for (auto _ : state) {
        for (const Ellipse& e : list) {
            page.dc.select(Brush::solid(device(e.fill)));
            page.dc.select(Pen::geometric(device(e.line), 1, {}));
            // The right and bottom edges lie outside the shape, hence the plus one: centre 100
            // with radius 10 gives 90 to 111, which covers 90 to 110, evenly about the centre.
            page.dc.ellipse({e.centre.x - e.rx, e.centre.y - e.ry, e.centre.x + e.rx + 1,
                             e.centre.y + e.ry + 1});
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}

void fillBars(benchmark::State& state) {
    Page page;
    const std::vector<Bar>& list = bars();
    for (auto _ : state) {
        for (const Bar& b : list) {
            // Position and size become edges: x 10 and width 30 give 10 to 40. A bar may reach
            // past the page, where the layer clips it.
            page.dc.fillRect({b.x, b.y, b.x + b.w, b.y + b.h}, Brush::solid(device(b.color)));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
}

// Both raster operations run through this same loop, so their figures differ by the operation
// alone. SrcInvert XORs into the page, so a second pass over the same destinations undoes the
// first.
void blit(benchmark::State& state, gdi::RasterOp op) {
    Page page;
    const BlitWorkload& w = blits();
    Bitmap image = *Bitmap::create(BlitWorkload::kSize, BlitWorkload::kSize);
    const gdi::PixelView view = image.pixels();
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x)
            view.row(y)[x] = w.image[static_cast<std::size_t>(y * view.width + x)];
    }
    // bitBlt reads from a context, not from a bitmap, so the image gets a context of its own.
    DrawingContext source;
    source.select(image);
    for (auto _ : state) {
        for (const XY& d : w.destinations) {
            page.dc.bitBlt({d.x, d.y}, {BlitWorkload::kSize, BlitWorkload::kSize}, source, {0, 0},
                           op);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.destinations.size()));
}

// The four pages of a window, allocated as a window's thread allocates them.
struct WindowPages {
    std::array<Page, 4> pages;
};

// W8 on the pages of the last of `windows` windows: the frame is drawn on page 1
// and copied to page 0, as the window's painting copies the page it shows.
void gameFrames(benchmark::State& state, int windows) {
    // Every window stays allocated during the timing, though only the last one is drawn on. The
    // pointers keep each set of pages at a fixed address while the vector grows.
    std::vector<std::unique_ptr<WindowPages>> open;
    for (int i = 0; i < windows; ++i) open.push_back(std::make_unique<WindowPages>());
    // Needs at least one window. With two, the pages of the second are used and the first only
    // occupies memory.
    Page& page = open.back()->pages[1];
    Page& shown = open.back()->pages[0];
    struct Shape {
        std::vector<Point> points;
        Brush fill;
        Pen line;
    };
    // Points, brushes and pens are all made here, so unlike fillPolygons the timed loop only
    // selects them.
    std::vector<std::vector<Shape>> frameShapes;
    for (const Frame& f : frames()) {
        // This reference holds until the next emplace_back, so it is used only within this turn of
        // the loop.
        std::vector<Shape>& shapes = frameShapes.emplace_back();
        for (const Polygon& p : f.polygons) {
            shapes.push_back({points(p.points), Brush::solid(device(p.fill)),
                              Pen::geometric(device(p.line), 1, {})});
        }
    }
    const Brush black = Brush::stockBlack();
    for (auto _ : state) {
        for (const std::vector<Shape>& shapes : frameShapes) {
            page.dc.fillRect({0, 0, kPageWidth, kPageHeight}, black);
            for (const Shape& s : shapes) {
                page.dc.select(s.fill);
                page.dc.select(s.line);
                page.dc.polygon(s.points);
            }
            shown.dc.bitBlt({0, 0}, {kPageWidth, kPageHeight}, page.dc, {0, 0},
                            gdi::RasterOp::SrcCopy);
        }
        benchmark::ClobberMemory();
    }
    // One item is one frame, while one iteration draws them all.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(frameShapes.size()));
}

// One whole page copied onto another of the same window, the second of two windows
// open, as painting copies the shown page: the layer against memcpy.
void pageCopy(benchmark::State& state, int width, int height) {
    Bitmap first[4], second[4];
    for (Bitmap& b : first) b = *Bitmap::create(width, height);
    for (Bitmap& b : second) b = *Bitmap::create(width, height);
    DrawingContext from, to;
    // Selected only after the loops above have assigned the real bitmaps to the arrays.
    from.select(second[1]);
    to.select(second[0]);
    // Writes the source once, so that its memory is in use before the timed copies read it.
    from.fillRect({0, 0, width, height}, Brush::solid(device(kClearColor)));
    for (auto _ : state) {
        to.bitBlt({0, 0}, {width, height}, from, {0, 0}, gdi::RasterOp::SrcCopy);
        benchmark::DoNotOptimize(second[0].pixels().data);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    // A 3840 x 2160 page is 33,177,600 bytes, so 65 iterations already pass the range of a 32-bit
    // int; the product therefore runs in 64 bits.
    state.SetBytesProcessed(state.iterations() * std::int64_t{width} * height * 4);
}

// W10: one large even-odd polygon, fill only, on a page of the given size.
void fillBigPolygon(benchmark::State& state, int width, int height, const std::vector<XY>& shape) {
    // No fill mode is set, so the polygon is filled in the context's default mode.
    Page page(width, height);
    page.dc.select(Pen::null());
    page.dc.select(Brush::solid(device(0xC08040)));
    const std::vector<Point> list = points(shape);
    for (auto _ : state) {
        page.dc.polygon(list);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// The part before the slash is shared with the comparison figures, such as W1_clear/memset, so a
// workload renamed here must be renamed there too.
BENCHMARK(clearPage)->Name("W1_clear/gravo");
BENCHMARK_CAPTURE(drawLines, thin, lines().size(), 1)->Name("W2_lines1/gravo");
BENCHMARK_CAPTURE(drawLines, thick, kThickLines, 3)->Name("W3_lines3/gravo");
BENCHMARK(fillPolygons)->Name("W4_polys/gravo");
BENCHMARK(drawEllipses)->Name("W5_ellipses/gravo");
BENCHMARK(fillBars)->Name("W6_bars/gravo");
BENCHMARK_CAPTURE(blit, copy, gdi::RasterOp::SrcCopy)->Name("W7_blit_copy/gravo");
BENCHMARK_CAPTURE(blit, invert, gdi::RasterOp::SrcInvert)->Name("W7_blit_xor/gravo");
BENCHMARK_CAPTURE(gameFrames, one_window, 1)->Name("W8_frame/gravo");
BENCHMARK_CAPTURE(gameFrames, two_windows, 2)->Name("W8_frame/gravo_two_windows");
// The macro wraps the call in a lambda, so the polygon is built each time the function is entered,
// ahead of its timed loop.
BENCHMARK_CAPTURE(fillBigPolygon, random, 640, 480, bigRandomPolygon())->Name("W10_bigpoly/random");
BENCHMARK_CAPTURE(fillBigPolygon, star, 640, 480, bigStar())->Name("W10_bigpoly/star");
BENCHMARK_CAPTURE(pageCopy, vga, 640, 480)->Name("page_copy_640x480/gravo");
BENCHMARK_CAPTURE(pageCopy, hd, 1920, 1080)->Name("page_copy_1920x1080/gravo");
BENCHMARK_CAPTURE(pageCopy, uhd, 3840, 2160)->Name("page_copy_3840x2160/gravo");

// W10 at every page size: W10_bigpoly/regular_<page> and random_<page>.
[[maybe_unused]] const bool kBigPolygonsAtEverySize = [] {
    for (const PageSize& page : kBigPolygonPages) {
        const std::string name = "W10_bigpoly/";
        // Here the arguments are evaluated at once and copied into the registered benchmark, so
        // each polygon is built at start-up, even when a filter leaves its benchmark out.
        benchmark::RegisterBenchmark((name + "regular_" + page.name()).c_str(), fillBigPolygon,
                                     page.width, page.height, bigRegularPolygon(page.width, page.height));
        benchmark::RegisterBenchmark((name + "random_" + page.name()).c_str(), fillBigPolygon,
                                     page.width, page.height, bigRandomPolygon(page.width, page.height));
    }
    // The value only gives the initialiser something to return; the registrations are its effect.
    return true;
}();

}  // namespace
}  // namespace gravo::bench
