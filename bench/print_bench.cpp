// Printing a 640 x 480 page at 600 dpi, 4.5 inches wide under its caption
// (print/page_640x480_600dpi: the copy under draw_mutex, the PDF page and the
// hand-off of the job to a file printer of a private CUPS scheduler), against
// drawing the same PDF page alone (print/pdf_page_alone). 1 op = 1 page. The
// scheduler's own work on each job is left out of the timing: it runs while the
// timer is paused, before the next job.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include "graphics.h"
#include "image/print_layout.h"
#include "platform/print/pdf_page.h"
#include "support/private_cups.h"
#include "window/window_table.h"
#include "workloads.h"

namespace gravo::bench {
namespace {

namespace pr = platform::print;

constexpr double kWidthInches = 4.5;
constexpr const char* kCaption = "print bench";

struct PrintTarget {
    std::unique_ptr<test::PrivateCups> cups;
    bool ready = false;
    std::string error;
};

// A 600 dpi file printer, set up once for the whole run.
PrintTarget& target() {
    static PrintTarget t = [] {
        PrintTarget p;
        p.cups = std::make_unique<test::PrivateCups>();
        p.ready = p.cups->running() &&
                  p.cups->addPrinter("BENCH", p.cups->writePpd("BENCH", 600, 600)) &&
                  p.cups->setDefault("BENCH");
        if (!p.ready) p.error = p.cups->error();
        return p;
    }();
    return t;
}

// The first W8 frame drawn on a headless window of its own, open while it lives:
// other benchmarks close their windows and may run in between.
class FrameWindow {
public:
    FrameWindow() {
        setheadlessgravo(true);
        id_ = initwindow(kPageWidth, kPageHeight, kCaption);
        for (const Polygon& poly : frames().front().polygons) {
            std::vector<int> points;
            for (const XY& v : poly.points) {
                points.push_back(v.x);
                points.push_back(v.y);
            }
            setfillstyle(SOLID_FILL, static_cast<int>(gdi::toColorRef(poly.fill) | 0x03000000u));
            fillpoly(static_cast<int>(poly.points.size()), points.data());
        }
    }
    ~FrameWindow() { closegraph(id_); }
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

private:
    int id_;
};

// Standard error goes nowhere while it lives: without a display every job says it
// printed without a dialog.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(null);
    }
    ~QuietStderr() {
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

void printPage(benchmark::State& state) {
    PrintTarget& t = target();
    if (!t.ready) {
        state.SkipWithError(("no private CUPS: " + t.error).c_str());
        return;
    }
    FrameWindow window;
    QuietStderr quiet;
    for (auto _ : state) {
        if (printimage(nullptr, kWidthInches, 0.75, 0.75, 0, 0, INT_MAX, INT_MAX, false, nullptr) == 0) {
            state.SkipWithError("printimage found no printer");
            return;
        }
        state.PauseTiming();
        t.cups->waitUntilIdle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

void renderPdfAlone(benchmark::State& state) {
    PrintTarget& t = target();
    if (!t.ready) {
        state.SkipWithError(("no private CUPS: " + t.error).c_str());
        return;
    }
    FrameWindow window;
    // The same picture (the page plus the column and row past it) and placement.
    WindowData& w = *GRAVO__GetWindowDataPtr(nullptr);
    auto picture = gdi::Bitmap::create(kPageWidth + 1, kPageHeight + 1);
    {
        DrawLock lock(w);
        gdi::DrawingContext scratch;
        scratch.select(*picture);
        scratch.bitBlt({0, 0}, picture->size(), w.page_dc[0], {0, 0}, gdi::RasterOp::SrcCopy);
    }
    const pr::Resolution dpi{600, 600};
    const image::PrintLayout layout = image::layoutPrintedPage(
        dpi, kWidthInches, 0.75, 0.75, true, picture->width(), picture->height());
    const pr::PageContent page{pr::Media{}, dpi, pr::PageText{kCaption, layout.title},
                               pr::PagePicture{*picture, layout.picture}};
    for (auto _ : state) {
        auto pdf = pr::renderPdfPage(page);
        benchmark::DoNotOptimize(pdf);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(printPage)->Name("print/page_640x480_600dpi")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(renderPdfAlone)->Name("print/pdf_page_alone")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace gravo::bench
