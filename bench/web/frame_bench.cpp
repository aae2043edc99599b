// web/frame_640x480: the W8 frame drawn through the interface and presented in the
// page (a double-buffered window, swapbuffers each frame, the window's thread
// painting each shown page for the canvas, which takes the newest once per frame of
// the browser's), against the same frames drawn by the
// drawing layer alone in this same WebAssembly program. Five repetitions of each,
// alternated; frames a second of each and the canvas's own count of frames put in
// are printed, then the ratio of the medians and its spread (min to max of the
// repetitions' ratios). Run by bench/web/run.py in Chromium.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "graphics.h"
#include "platform/gdi/drawing_context.h"
#include "workloads.h"

namespace gravo::bench {
namespace {

constexpr int kRepetitions = 5;
constexpr int kRounds = 3;  // of the 100 frames, in one repetition

double now() {
    return emscripten_get_now();  // milliseconds
}

int colorValue(std::uint32_t rrggbb) {
    return static_cast<int>(gdi::toColorRef(rrggbb) | 0x03000000u);
}

double layerFramesPerSecond() {
    auto back = *gdi::Bitmap::create(kPageWidth, kPageHeight);
    auto front = *gdi::Bitmap::create(kPageWidth, kPageHeight);
    gdi::DrawingContext page, shown;
    page.select(back);
    shown.select(front);
    struct Shape {
        std::vector<gdi::Point> points;
        gdi::Brush fill;
        gdi::Pen line;
    };
    std::vector<std::vector<Shape>> frameShapes;
    for (const Frame& f : frames()) {
        auto& shapes = frameShapes.emplace_back();
        for (const Polygon& p : f.polygons) {
            std::vector<gdi::Point> pts;
            for (const XY& xy : p.points) pts.push_back({xy.x, xy.y});
            shapes.push_back({pts, gdi::Brush::solid(gdi::toColorRef(p.fill)),
                              gdi::Pen::geometric(gdi::toColorRef(p.line), 1, {})});
        }
    }
    const gdi::Brush black = gdi::Brush::stockBlack();
    const double start = now();
    int count = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto& shapes : frameShapes) {
            page.fillRect({0, 0, kPageWidth, kPageHeight}, black);
            for (const Shape& s : shapes) {
                page.select(s.fill);
                page.select(s.line);
                page.polygon(s.points);
            }
            shown.bitBlt({0, 0}, {kPageWidth, kPageHeight}, page, {0, 0}, gdi::RasterOp::SrcCopy);
            ++count;
        }
    }
    return count * 1000.0 / (now() - start);
}

double interfaceFramesPerSecond(bool swap) {
    struct Shape {
        std::vector<int> fill;
        std::vector<int> outline;
        int fillColor;
        int lineColor;
    };
    std::vector<std::vector<Shape>> frameShapes;
    for (const Frame& f : frames()) {
        auto& shapes = frameShapes.emplace_back();
        for (const Polygon& p : f.polygons) {
            Shape s{{}, {}, colorValue(p.fill), colorValue(p.line)};
            for (const XY& xy : p.points) s.fill.insert(s.fill.end(), {xy.x, xy.y});
            s.outline = s.fill;
            s.outline.insert(s.outline.end(), {p.points.front().x, p.points.front().y});
            shapes.push_back(std::move(s));
        }
    }
    const double start = now();
    int count = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto& shapes : frameShapes) {
            clearviewport();
            for (const Shape& s : shapes) {
                setfillstyle(SOLID_FILL, s.fillColor);
                fillpoly(static_cast<int>(s.fill.size() / 2), s.fill.data());
                setcolor(s.lineColor);
                drawpoly(static_cast<int>(s.outline.size() / 2), s.outline.data());
            }
            if (swap) swapbuffers();
            ++count;
        }
    }
    return count * 1000.0 / (now() - start);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace
}  // namespace gravo::bench

int main() {
    using namespace gravo::bench;
    initwindow(kPageWidth, kPageHeight, "web/frame_640x480", 0, 0, true, true);
    std::vector<double> layer, page, drawnOnly, ratios;
    for (int i = 0; i < kRepetitions; ++i) {
        page.push_back(interfaceFramesPerSecond(true));
        drawnOnly.push_back(interfaceFramesPerSecond(false));
        layer.push_back(layerFramesPerSecond());
        ratios.push_back(page.back() / layer.back());
        std::printf("repetition %d: page %.1f frames/s, layer %.1f frames/s, ratio %.3f\n", i + 1,
                    page.back(), layer.back(), ratios.back());
    }
    const double ratio = median(page) / median(layer);
    std::printf("web/frame_640x480 %.3f (page %.1f, layer %.1f frames/s; repetitions %.3f to %.3f)%s\n",
                ratio, median(page), median(layer), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), ratio < 0.7 ? " MISSED 0.7" : "");
    std::printf("web/layer_frame_640x480 %.1f frames/s\n", median(layer));
    std::printf("web/api_frame_unshown_640x480 %.1f frames/s (%.3f of the layer: the interface "
                "without presenting)\n", median(drawnOnly), median(drawnOnly) / median(layer));
    closegraph(WIN_ALL);
    return 0;
}
