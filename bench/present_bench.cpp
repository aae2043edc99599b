// Presenting a frame to an X window: the whole 640 x 480 picture through shared
// memory (present/xshm) and by plain image transfer (present/xputimage), each frame
// handled by the server before the next. 1 op = 1 frame. Runs on the display the
// environment names, or on a private Xvfb when there is none.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/x11/connection.h"
#include "platform/x11/presenter.h"
#include "support/xvfb_server.h"
#include "workloads.h"

namespace gravo::bench {
namespace {

using platform::x11::Connection;
using platform::x11::Presenter;

struct XTarget {
    std::unique_ptr<test::XvfbServer> server;  // only when the environment had no display
    std::unique_ptr<Connection> connection;
    ::Window window = None;
    std::string error;
};

XTarget& target() {
    static XTarget t = [] {
        XTarget x;
        std::string error;
        x.connection = Connection::open(error);
        if (!x.connection) {
            x.server = std::make_unique<test::XvfbServer>();
            if (!x.server->running()) {
                x.error = x.server->error();
                return x;
            }
            x.server->exportDisplay();
            x.connection = Connection::open(error);
        }
        if (!x.connection) {
            x.error = error;
            return x;
        }
        Display* d = x.connection->display();
        x.window =
            XCreateSimpleWindow(d, x.connection->root(), 0, 0, kPageWidth, kPageHeight, 0, 0, 0);
        XMapWindow(d, x.window);
        XSync(d, False);
        return x;
    }();
    return t;
}

void present(benchmark::State& state, bool sharedMemory) {
    XTarget& t = target();
    if (!t.connection) {
        state.SkipWithError(("no X display: " + t.error).c_str());
        return;
    }
    auto presenter =
        Presenter::create(*t.connection, t.window, {kPageWidth, kPageHeight}, sharedMemory);
    if (!presenter || (presenter->method() == Presenter::Method::SharedMemory) != sharedMemory) {
        state.SkipWithError("this method is not available on this display");
        return;
    }
    // A frame of the game's kind: not a flat color.
    const gdi::PixelView picture = presenter->picture().pixels();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.row(y)[x] = static_cast<gdi::Pixel>((x * 7) ^ (y * 13)) & 0xFFFFFF;
    const gdi::Rect frame{0, 0, kPageWidth, kPageHeight};
    for (auto _ : state) {
        presenter->present({&frame, 1}, {0, 0});
        XSync(t.connection->display(), False);  // the frame is on the screen
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * kPageWidth * kPageHeight * 4);
}

// Timed by the clock on the wall: most of the work is the server's, in its own process.
BENCHMARK_CAPTURE(present, xshm, true)
    ->Name("present/xshm")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(present, xputimage, false)
    ->Name("present/xputimage")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace gravo::bench
