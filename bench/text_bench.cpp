// Text through the public interface on a headless window (double buffered, so the
// repaint requests end in the interface): a 40-character line by outtextxy in the
// 8 x 8 font at charsize 1 (text/outtextxy_default) and in a stroked font at
// charsize 4 (text/outtextxy_stroked), each beside a plain loop that writes the
// same ink runs onto a bare page from a list made before timing
// (text/ink_runs_default, text/ink_runs_stroked: the runs of the line as drawn once).
// Items are characters.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics.h"
#include "window/window_table.h"
#include "workloads.h"

namespace gravo::bench {
namespace {

constexpr int kLength = 40;
const std::string& line40() {
    static const std::string s = "The quick brown fox jumps over a lazy do";
    return s;
}
static_assert(kLength == 40);

constexpr std::uint32_t kInk = 0x00FFFF;  // the drawing color, 0xRRGGBB
// Wide enough for the whole line in every font at charsize 4.
constexpr int kWidth = 1024;
constexpr int kHeight = 480;
constexpr int kX = 8;
constexpr int kY = 200;

class TextWindow {
public:
    TextWindow() {
        setheadlessgravo(true);
        initwindow(kWidth, kHeight, "text bench", 0, 0, true);
        setcolor(YELLOW);
    }
    ~TextWindow() { closegraph(); }
    TextWindow(const TextWindow&) = delete;
    TextWindow& operator=(const TextWindow&) = delete;
};

void outtextxyLine(benchmark::State& state, int font, int charsize) {
    TextWindow window;
    settextstyle(font, HORIZ_DIR, charsize);
    const char* s = line40().c_str();
    for (auto _ : state) {
        outtextxy(kX, kY, s);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

// The line drawn once on a bare page of the window: its ink as runs of pixels,
// row by row, left to right.
struct InkRun {
    int y, x0, x1;
};

std::vector<InkRun> inkRuns(int font, int charsize) {
    TextWindow window;
    settextstyle(font, HORIZ_DIR, charsize);
    setactivepage(0);
    cleardevice();
    outtextxy(kX, kY, line40().c_str());
    auto& w = *GRAVO__GetWindowDataPtr(nullptr);
    DrawLock lock(w);
    const auto view = w.page_dc[0].bitmap().pixels();
    std::vector<InkRun> runs;
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = view.row(y);
        for (int x = 0; x < kWidth;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < kWidth && row[x] != 0) ++x;
            runs.push_back({y, start, x});
        }
    }
    return runs;
}

// The same ink written by a plain loop over the run list.
void inkRunsLoop(benchmark::State& state, int font, int charsize) {
    const std::vector<InkRun> runs = inkRuns(font, charsize);
    std::vector<std::uint32_t> page(std::size_t{kWidth} * kHeight);
    for (auto _ : state) {
        for (const InkRun& r : runs) {
            std::uint32_t* row = page.data() + std::size_t{kWidth} * static_cast<std::size_t>(r.y);
            for (int x = r.x0; x < r.x1; ++x) row[x] = kInk;
        }
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

BENCHMARK_CAPTURE(outtextxyLine, default, DEFAULT_FONT, 1)->Name("text/outtextxy_default");
BENCHMARK_CAPTURE(outtextxyLine, stroked, TRIPLEX_FONT, 4)->Name("text/outtextxy_stroked");
BENCHMARK_CAPTURE(inkRunsLoop, default, DEFAULT_FONT, 1)->Name("text/ink_runs_default");
BENCHMARK_CAPTURE(inkRunsLoop, stroked, TRIPLEX_FONT, 4)->Name("text/ink_runs_stroked");

}  // namespace
}  // namespace gravo::bench
