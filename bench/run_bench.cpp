// run/game_1000_frames: the game's loop of 1000 frames, each ending in its delay of
// 30 ms, under gravo-run on program time (process start and end included), against
// the same frames drawn by the drawing layer alone. Program time costs nothing, so
// the run may cost little more than its drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "cenario.h"
#include "formas.h"
#include "jogo.h"
#include "platform/child_process.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/drawing_context.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/standard_colors.h"
#include "poligono.h"

namespace gravo::bench {
namespace {

constexpr int kFrames = 1000;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

void runGameUnderGravoRun(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path script = fs::temp_directory_path() / "gravo_bench_game_1000_frames.txt";
    // Frame k polls its keys at 30 k ms: Escape reaches frame 1000, after 1000 drawn.
    std::ofstream(script) << "wait " << kFrames * 30 << "\nkey Escape\n";
    const std::vector<std::string> command{GRAVO_RUN_PROGRAM, "--input", script.string(), "--",
                                           VANDRELOK_PROGRAM};
    for (auto _ : state) {
        const auto outcome = platform::runChild(command, {}, std::chrono::seconds(60));
        if (outcome.end != platform::ChildOutcome::End::Exited || outcome.status != 0) {
            state.SkipWithError("the game did not end by its Escape under gravo-run");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

struct Shape {
    std::vector<gdi::Point> points;
    gdi::Brush fill;
    gdi::Pen line;
};

Shape shapeOf(const poligono& p) {
    Shape s{{},
            gdi::Brush::solid(gdi::kStandardColors[static_cast<std::size_t>(p.preenchimento & 15)]),
            gdi::Pen::geometric(gdi::kStandardColors[static_cast<std::size_t>(p.contorno & 15)], 1, {})};
    for (const vertice* v = p.vert; v; v = v->prox) s.points.push_back({v->x, v->y});
    return s;
}

// The game's picture without a bomb: the cart where it starts, then the obstacles;
// each frame on the hidden page, then copied to the shown one.
void drawGameFramesOnLayer(benchmark::State& state) {
    monta_cenario();
    pecas_carrinho cart = forma_carrinho(200, 200, 0);
    std::vector<Shape> shapes{shapeOf(cart.barra_traseira), shapeOf(cart.barra_dianteira),
                              shapeOf(cart.corpo)};
    libera(&cart);
    for (int k = 0; k < obstaculos_em_uso(); ++k) shapes.push_back(shapeOf(cenario[k]));
    gdi::Bitmap hiddenBitmap = *gdi::Bitmap::create(kWidth, kHeight);
    gdi::Bitmap shownBitmap = *gdi::Bitmap::create(kWidth, kHeight);
    gdi::DrawingContext hidden, shown;
    hidden.select(hiddenBitmap);
    shown.select(shownBitmap);
    const gdi::Brush black = gdi::Brush::stockBlack();
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            hidden.fillRect({0, 0, kWidth, kHeight}, black);
            for (const Shape& s : shapes) {
                hidden.select(s.fill);
                hidden.select(s.line);
                hidden.polygon(s.points);
            }
            shown.bitBlt({0, 0}, {kWidth, kHeight}, hidden, {0, 0}, gdi::RasterOp::SrcCopy);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

BENCHMARK(runGameUnderGravoRun)->Name("run/game_1000_frames/gravo_run")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(drawGameFramesOnLayer)->Name("run/game_1000_frames/gravo")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gravo::bench
