// Text through the public interface on a headless window (double buffered, so the
// repaint requests end in the interface): a 40-character line by outtextxy in the
// 8 x 8 font at charsize 1 (text/outtextxy_default) and in a stroked font at
// charsize 4 (text/outtextxy_stroked), each beside a plain loop that copies the
// same glyph rows onto a bare page (text/plain_default, text/plain_stroked: for the
// stroked font, the rows of the line as drawn once, taken as a one-bit mask).
// Items are characters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/fonts/font_data.h"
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

void plainDefault(benchmark::State& state) {
    std::vector<std::uint32_t> page(std::size_t{kWidth} * kHeight);
    const std::string& s = line40();
    for (auto _ : state) {
        for (int i = 0; i < kLength; ++i) {
            const auto& glyph = draw::fonts::kDefaultFont[static_cast<unsigned char>(s[static_cast<std::size_t>(i)])];
            for (int r = 0; r < 8; ++r) {
                std::uint32_t* row = page.data() + std::size_t{kWidth} * static_cast<std::size_t>(kY + r) +
                                     static_cast<std::size_t>(kX + 8 * i);
                for (int b = 0; b < 8; ++b)
                    if (glyph[static_cast<std::size_t>(r)] & (0x80u >> b)) row[b] = kInk;
            }
        }
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

// The stroked line drawn once on a page: its ink as a one-bit mask of the
// smallest box that holds it.
struct Mask {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;  // one byte a pixel, row after row
};

Mask strokedMask() {
    TextWindow window;
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    setactivepage(0);
    cleardevice();
    outtextxy(kX, kY, line40().c_str());
    auto& w = *GRAVO__GetWindowDataPtr(nullptr);
    DrawLock lock(w);
    const auto view = w.page_dc[0].bitmap().pixels();
    int left = kWidth, top = kHeight, right = 0, bottom = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (view.row(y)[x] != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    Mask m{left, top, right - left, bottom - top, {}};
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) m.bits.push_back(view.row(y)[x] != 0 ? 1 : 0);
    return m;
}

void plainStroked(benchmark::State& state) {
    const Mask mask = strokedMask();
    std::vector<std::uint32_t> page(std::size_t{kWidth} * kHeight);
    for (auto _ : state) {
        const std::uint8_t* bits = mask.bits.data();
        for (int y = 0; y < mask.height; ++y) {
            std::uint32_t* row = page.data() + std::size_t{kWidth} * static_cast<std::size_t>(mask.top + y) +
                                 static_cast<std::size_t>(mask.left);
            for (int x = 0; x < mask.width; ++x, ++bits)
                if (*bits) row[x] = kInk;
        }
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

BENCHMARK_CAPTURE(outtextxyLine, default, DEFAULT_FONT, 1)->Name("text/outtextxy_default");
BENCHMARK_CAPTURE(outtextxyLine, stroked, TRIPLEX_FONT, 4)->Name("text/outtextxy_stroked");
BENCHMARK(plainDefault)->Name("text/plain_default");
BENCHMARK(plainStroked)->Name("text/plain_stroked");

}  // namespace
}  // namespace gravo::bench
