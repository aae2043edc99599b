// The game's frame as Vandrelok draws it (clear, bomb, cart, obstacles, swapbuffers;
// no pause) on a headless 640 x 480 double-buffered window, with the process
// allowed two cores (game/frame_two_cores: drawing and the window thread's paints
// run side by side) and one (game/frame_one_core: they take turns). The cores are
// the first ones the process may use; the window thread inherits them. Timed by the
// CPU time of the whole process (both threads' work), so that other programs on a
// shared machine do not count.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <graphics.h>

#include "jogo.h"
#include "formas.h"
#include "cenario.h"
#include "trunca.h"

namespace gravo::bench {
namespace {

// The calling thread (and the threads it starts) on the first count cores it may
// use, for the object's life.
class FirstCores {
public:
    explicit FirstCores(int count) {
        ok_ = ::sched_getaffinity(0, sizeof saved_, &saved_) == 0;
        if (!ok_) return;
        cpu_set_t chosen;
        CPU_ZERO(&chosen);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
            if (!CPU_ISSET(cpu, &saved_)) continue;
            CPU_SET(cpu, &chosen);
            ++taken;
        }
        ok_ = taken == count && ::sched_setaffinity(0, sizeof chosen, &chosen) == 0;
    }
    ~FirstCores() { ::sched_setaffinity(0, sizeof saved_, &saved_); }
    FirstCores(const FirstCores&) = delete;
    FirstCores& operator=(const FirstCores&) = delete;
    explicit operator bool() const { return ok_; }

private:
    cpu_set_t saved_{};
    bool ok_ = false;
};

const bool kSceneBuilt = [] {
    monta_cenario();
    return true;
}();

void gameFrame(benchmark::State& state, int cores) {
    FirstCores pinned(cores);
    if (!pinned) {
        state.SkipWithError("not enough cores to choose from");
        return;
    }
    setheadlessgravo(true);
    const int window = initwindow(640, 480, "game bench", 0, 0, true);
    jogo j;
    j.ang = 30;
    j.bombx = 320;
    j.bomby = 240;
    for (auto _ : state) {
        clearviewport();
        orienta(j);
        j.bombtimer = j.bombtimer > 1 ? j.bombtimer - 1 : 200;
        desenha_bomba(trunca(j.bombx), trunca(j.bomby), j.bombtimer);
        desenha_carrinho(trunca(j.x), trunca(j.y), static_cast<float>(j.ang));
        for (int k = 0; k < obstaculos_em_uso(); ++k) desenha(cenario[k]);
        swapbuffers();
        j.ang = (j.ang + 5) % 360;
    }
    closegraph(window);
    benchmark::DoNotOptimize(kSceneBuilt);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(gameFrame, two, 2)->Name("game/frame_two_cores")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(gameFrame, one, 1)->Name("game/frame_one_core")->MeasureProcessCPUTime();

}  // namespace
}  // namespace gravo::bench
