// End to end on a private Xvfb, through the public interface on real X11 windows.
//
// e2e/x11_frame_<size>: the frame loop of an animation that never pauses: clear,
// 100 shapes of the W8 recipe (filled and outlined by fillpoly), swapbuffers.
//   /loop     the loop itself (1 op = 1 frame); its counter shown_per_second
//             counts the frames that reached the server meanwhile (/shown)
//   /drawing  the same drawing on the page that is not shown: no painting at all
//   /xshm     the raw transfer of one whole frame by XShmPutImage, waited for
// The ratio table adds drawing+xshm (one frame drawn, then presented, in series)
// and min_loop_xshm (the most frames that could be shown).
//
// e2e/key_latency: an XTest key press until the program has it, 1 op = 1 key:
//   /getch    getch() returning on a library window
//   /xlib     XNextEvent returning on a bare Xlib window, the floor
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "graphics.h"
#include "platform/backend.h"
#include "platform/gdi/color.h"
#include "platform/window.h"
#include "platform/x11/connection.h"
#include "platform/x11/inspect.h"
#include "platform/x11/presenter.h"
#include "support/xvfb_server.h"
#include "window/window_table.h"
#include "workloads.h"

namespace gravo::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kShapesPerFrame = 100;

// One private server for every benchmark here, large enough for 1920 x 1080.
test::XvfbServer* server() {
    static std::unique_ptr<test::XvfbServer> s = [] {
        test::XvfbServer::Options o;
        o.width = 2048;
        o.height = 1200;
        auto made = std::make_unique<test::XvfbServer>(o);
        if (made->running()) made->exportDisplay();
        return made;
    }();
    return s->running() ? s.get() : nullptr;
}

// The W8 polygons as fillpoly arguments, stretched from 640 x 480 to the page.
struct Shape {
    std::vector<int> points;
    int fill = 0;
    int line = 0;
};

int colorValue(std::uint32_t rrggbb) {
    return static_cast<int>(gdi::toColorRef(rrggbb) | 0x03000000u);
}

std::vector<Shape> shapesFor(int width, int height) {
    std::vector<Shape> shapes;
    for (const Frame& f : frames())
        for (const Polygon& p : f.polygons) {
            Shape s;
            for (const XY& xy : p.points)
                s.points.insert(s.points.end(),
                                {xy.x * width / kPageWidth, xy.y * height / kPageHeight});
            s.fill = colorValue(p.fill);
            s.line = colorValue(p.line);
            shapes.push_back(std::move(s));
        }
    return shapes;
}

void drawFrame(const std::vector<Shape>& shapes, std::size_t frame) {
    cleardevice();
    for (std::size_t i = 0; i < kShapesPerFrame; ++i) {
        const Shape& s = shapes[(frame * kShapesPerFrame + i) % shapes.size()];
        setfillstyle(SOLID_FILL, s.fill);
        setcolor(s.line);
        fillpoly(static_cast<int>(s.points.size() / 2), s.points.data());
    }
}

platform::WindowHandle currentHandle() {
    return GRAVO__WindowTable.handle(getcurrentwindow());
}

// A double-buffered library window on the private server, closed after the run.
class LibraryWindow {
public:
    // Opened on X11 only: a run of more than these benchmarks has headless windows
    // (main.cpp chooses them before the first).
    LibraryWindow(int width, int height, const char* title) {
        if (platform::chosenBackend() == "x11") id_ = initwindow(width, height, title, 0, 0, true);
    }
    ~LibraryWindow() {
        if (id_ >= 0) closegraph(id_);
    }
    LibraryWindow(const LibraryWindow&) = delete;
    LibraryWindow& operator=(const LibraryWindow&) = delete;
    bool open() const { return id_ >= 0; }
    // Why the window cannot serve, or null. A process draws in one kind of window:
    // once an earlier benchmark has opened headless ones, these are headless too.
    const char* unusable() const {
        if (platform::chosenBackend() != "x11")
            return "this process's windows are headless (it runs more than e2e/): "
                   "run --benchmark_filter=e2e/ on its own";
        if (id_ < 0) return "initwindow failed";
        return nullptr;
    }

private:
    int id_ = -1;
};

void frameLoop(benchmark::State& state, int width, int height) {
    if (!server()) return state.SkipWithError("no private Xvfb");
    LibraryWindow window(width, height, "e2e frame");
    if (const char* why = window.unusable()) return state.SkipWithError(why);
    const std::vector<Shape> shapes = shapesFor(width, height);
    const platform::WindowHandle handle = currentHandle();
    std::size_t frame = 0;
    // A first frame on the screen, so that the count starts from a shown window.
    drawFrame(shapes, frame++);
    swapbuffers();
    handle->waitForIdle(std::chrono::seconds(5));
    const std::uint64_t shownBefore = platform::x11::presentCount(handle).value_or(0);
    for (auto _ : state) {
        drawFrame(shapes, frame++);
        swapbuffers();
    }
    const std::uint64_t shown = platform::x11::presentCount(handle).value_or(0) - shownBefore;
    state.SetItemsProcessed(state.iterations());
    state.counters["shown_per_second"] =
        benchmark::Counter(static_cast<double>(shown), benchmark::Counter::kIsRate);
}

void drawingAlone(benchmark::State& state, int width, int height) {
    if (!server()) return state.SkipWithError("no private Xvfb");
    LibraryWindow window(width, height, "e2e drawing");
    if (const char* why = window.unusable()) return state.SkipWithError(why);
    const std::vector<Shape> shapes = shapesFor(width, height);
    std::size_t frame = 0;
    // Page 1 is drawn while page 0 is shown: nothing asks for a paint.
    for (auto _ : state) drawFrame(shapes, frame++);
    state.SetItemsProcessed(state.iterations());
}

void rawPresent(benchmark::State& state, int width, int height) {
    if (!server()) return state.SkipWithError("no private Xvfb");
    std::string error;
    auto connection = platform::x11::Connection::open(error);
    if (!connection) return state.SkipWithError(error.c_str());
    Display* d = connection->display();
    const ::Window target =
        XCreateSimpleWindow(d, connection->root(), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, 0);
    XMapWindow(d, target);
    XSync(d, False);
    {
        auto presenter = platform::x11::Presenter::create(*connection, target, {width, height});
        if (!presenter || presenter->method() != platform::x11::PresentMethod::SharedMemory)
            return state.SkipWithError("no shared memory on this server");
        const gdi::PixelView picture = presenter->picture().pixels();
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.row(y)[x] = static_cast<gdi::Pixel>((x * 7) ^ (y * 13)) & 0xFFFFFF;
        const gdi::Rect whole{0, 0, width, height};
        for (auto _ : state) {
            presenter->present({&whole, 1}, {0, 0});
            XSync(d, False);
        }
    }
    XDestroyWindow(d, target);
    XSync(d, False);
    state.SetItemsProcessed(state.iterations());
}

// ---- keys ----

// The connection that types: XTest on a connection of its own, as a user would.
class Typist {
public:
    Typist() {
        std::string error;
        connection_ = platform::x11::Connection::open(error);
        if (!connection_) return;
        int event, err, major, minor;
        if (!XTestQueryExtension(display(), &event, &err, &major, &minor)) {
            connection_.reset();
            return;
        }
        keycode_ = XKeysymToKeycode(display(), XK_a);
    }
    bool ready() const { return connection_ && keycode_ != 0; }
    Display* display() const { return connection_->display(); }
    unsigned keycode() const { return keycode_; }
    void focus(::Window w) {
        XSetInputFocus(display(), w, RevertToParent, CurrentTime);
        XSync(display(), False);
    }
    void press() {
        XTestFakeKeyEvent(display(), keycode_, True, CurrentTime);
        XFlush(display());
    }
    void release() {
        XTestFakeKeyEvent(display(), keycode_, False, CurrentTime);
        XSync(display(), False);
    }

private:
    std::unique_ptr<platform::x11::Connection> connection_;
    unsigned keycode_ = 0;
};

void setSeconds(benchmark::State& state, Clock::duration d) {
    state.SetIterationTime(std::chrono::duration<double>(d).count());
}

void keyToGetch(benchmark::State& state) {
    if (!server()) return state.SkipWithError("no private Xvfb");
    Typist typist;
    if (!typist.ready()) return state.SkipWithError("no XTest");
    LibraryWindow window(200, 150, "e2e keys");
    if (const char* why = window.unusable()) return state.SkipWithError(why);
    const platform::WindowHandle handle = currentHandle();
    handle->waitForIdle(std::chrono::seconds(5));
    typist.focus(static_cast<::Window>(platform::x11::xWindowId(handle).value_or(0)));
    for (auto _ : state) {
        const auto start = Clock::now();
        typist.press();
        benchmark::DoNotOptimize(getch());
        setSeconds(state, Clock::now() - start);
        typist.release();
        handle->waitForIdle(std::chrono::seconds(5));  // the release is handled untimed
    }
    state.SetItemsProcessed(state.iterations());
}

void keyToXlib(benchmark::State& state) {
    if (!server()) return state.SkipWithError("no private Xvfb");
    Typist typist;
    if (!typist.ready()) return state.SkipWithError("no XTest");
    std::string error;
    auto connection = platform::x11::Connection::open(error);
    if (!connection) return state.SkipWithError(error.c_str());
    Display* d = connection->display();
    const ::Window w = XCreateSimpleWindow(d, connection->root(), 0, 0, 200, 150, 0, 0, 0);
    XSelectInput(d, w, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    XMapWindow(d, w);
    for (XEvent e; XNextEvent(d, &e), e.type != MapNotify;) {
    }
    typist.focus(w);
    auto waitFor = [&](int type) {
        for (XEvent e;;) {
            XNextEvent(d, &e);
            if (e.type == type && e.xkey.keycode == typist.keycode()) return;
        }
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        typist.press();
        waitFor(KeyPress);
        setSeconds(state, Clock::now() - start);
        typist.release();
        waitFor(KeyRelease);
    }
    XDestroyWindow(d, w);
    XSync(d, False);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(frameLoop, vga, 640, 480)->Name("e2e/x11_frame_640x480/loop")->UseRealTime();
BENCHMARK_CAPTURE(drawingAlone, vga, 640, 480)
    ->Name("e2e/x11_frame_640x480/drawing")
    ->UseRealTime();
BENCHMARK_CAPTURE(rawPresent, vga, 640, 480)->Name("e2e/x11_frame_640x480/xshm")->UseRealTime();
BENCHMARK_CAPTURE(frameLoop, hd, 1920, 1080)->Name("e2e/x11_frame_1920x1080/loop")->UseRealTime();
BENCHMARK_CAPTURE(drawingAlone, hd, 1920, 1080)
    ->Name("e2e/x11_frame_1920x1080/drawing")
    ->UseRealTime();
BENCHMARK_CAPTURE(rawPresent, hd, 1920, 1080)->Name("e2e/x11_frame_1920x1080/xshm")->UseRealTime();
BENCHMARK(keyToGetch)->Name("e2e/key_latency/getch")->UseManualTime();
BENCHMARK(keyToXlib)->Name("e2e/key_latency/xlib")->UseManualTime();

}  // namespace
}  // namespace gravo::bench
