// The X11 window test fixture.
#include "platform/x11/x11_window_test.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/x11/inspect.h"
#include "support/pages.h"
#include "window/window_table.h"

namespace gravo::test {

// Gives each window test its own X server and a second connection that watches the window from
// outside. SetUp starts the server and exports its display before the library opens a window, then
// keeps the window's id and X id for the helpers that look up its record or read its pixels. The
// waits poll against a deadline and report a timeout to the caller. TearDown goes in reverse:
// windows, library connections, client, server. Separately, a watchdog thread shares done_ with
// its destructor and ends the process if the limit passes first.
Watchdog::Watchdog(std::chrono::milliseconds limit)
    : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          // The predicate is tested before sleeping and after each wake, so a destructor that
          // finished setting done_ before this thread took the mutex is still noticed, and a
          // spurious wake does not end the wait.
          if (!cv_.wait_for(lock, limit, [this] { return done_; })) {
              std::fprintf(stderr, "watchdog: the test hung for %lld ms\n",
                           static_cast<long long>(limit.count()));
              // Skips destructors and exit handlers, which could themselves block on whatever the
              // hung test holds.
              std::_Exit(2);
          }
      }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    // The join after this keeps the mutex and condition variable alive until the thread has
    // finished with them.
    cv_.notify_all();
    thread_.join();
}

void X11WindowTest::SetUp() {
    const X11WindowOptions o = options();
    XvfbServer::Options serverOptions;
    serverOptions.windowManager = o.windowManager;
    server_ = std::make_unique<XvfbServer>(serverOptions);
    ASSERT_TRUE(server_->running()) << server_->error();
    server_->exportDisplay();
    client_ = std::make_unique<XvfbClient>(server_->display());
    ASSERT_TRUE(client_->connected());
    ASSERT_TRUE(client_->hasXTest());

    setheadlessgravo(false);
    // Here id_ stays -1 and xid_ stays 0, so helpers built on them do not reach windows the test
    // opens itself; xidOf takes such a window's id.
    if (!o.openWindow) return;
    id_ = initwindow(o.width, o.height, o.title.c_str(), o.left, o.top, o.doubleBuffered,
                     o.closeExits);
    ASSERT_GE(id_, 0);
    xid_ = xidOf(id_);
    ASSERT_NE(xid_, 0u) << "not an X11 window";
    ASSERT_TRUE(client_->waitViewable(xid_, 5s));
    client_->focus(xid_);
}

void X11WindowTest::TearDown() {
    // The window threads let go of the server before it stops; a server that went
    // away under an open window would end the program.
    std::vector<XWindowId> open;
    // Collected before closegraph, while the table still leads to the windows; walking the whole
    // table also covers those a test opened itself.
    for (int i = 0; i < GRAVO__WindowTable.count(); ++i)
        if (XWindowId x = xidOf(i)) open.push_back(x);
    closegraph(WIN_ALL);
    // Null when SetUp stopped at a server that did not start, since TearDown runs even then.
    if (client_) {
        for (XWindowId x : open) {
            EXPECT_TRUE(client_->waitGone(x, 5s));
        }
    }
    // closegraph does not wait for the window threads to end: wait until they have
    // let go of Xlib, which ends with the process.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (platform::x11::openConnections() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    EXPECT_EQ(platform::x11::openConnections(), 0);
    client_.reset();
    server_.reset();
}

XWindowId X11WindowTest::xidOf(int id) {
    platform::WindowHandle h = GRAVO__WindowTable.handle(id);
    if (!h) return 0;
    auto x = platform::x11::xWindowId(h);
    return x.value_or(0);
}

platform::WindowHandle X11WindowTest::handle() const {
    return GRAVO__WindowTable.handle(id_);
}

WindowData& X11WindowTest::record() const {
    return *GRAVO__GetWindowDataPtr(handle());
}

std::optional<int> X11WindowTest::nextKey(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Polling kbhit first means getch is called only once a key is waiting, so the timeout holds.
    while (!kbhit()) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(2ms);
    }
    return getch();
}

std::optional<MousePosition> X11WindowTest::waitForClick(int kind,
                                                         std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto& queue = record().click_queues[static_cast<std::size_t>(kind)];
    for (;;) {
        // The queue is looked at before the clock, so a position already there is returned even
        // with a zero timeout.
        auto all = queue.snapshot();
        if (!all.empty()) return all.back();
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(2ms);
    }
}

gdi::Point X11WindowTest::clientOffset() const {
    if (!options().title.empty()) return {};
    const platform::SystemMetrics m = platform::systemMetrics();
    return {m.dialogFrameX, m.dialogFrameY};
}

Picture X11WindowTest::pageCopy(int page) const {
    return test::pageCopy(record(), page);
}

bool X11WindowTest::waitShows(const Picture& expected, std::chrono::milliseconds timeout) {
    const gdi::Point at = clientOffset();
    auto shot = client_->waitForPixels(
        xid_, at.x, at.y, expected.width, expected.height,
        [&](const Picture& s) { return s.pixels == expected.pixels; }, timeout);
    // Compared again because a picture can come back without matching; it then serves to find the
    // first difference, row by row from the top.
    if (shot && shot->pixels == expected.pixels) return true;
    if (!shot) {
        ADD_FAILURE() << "the window's pixels cannot be read";
        return false;
    }
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (shot->at(x, y) != expected.at(x, y)) {
                ADD_FAILURE() << "first difference at (" << x << ", " << y << "): shows 0x"
                              << std::hex << shot->at(x, y) << ", expected 0x" << expected.at(x, y);
                return false;
            }
    ADD_FAILURE() << "the window shows " << shot->width << " x " << shot->height
                  << " pixels, expected " << expected.width << " x " << expected.height;
    return false;
}

}  // namespace gravo::test
