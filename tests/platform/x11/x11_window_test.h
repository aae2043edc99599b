// Tests of library windows on a real X server: each test gets a private Xvfb (and,
// when it asks, a window manager), opens its window with initwindow as a program
// would, and looks at it from outside through a connection of its own (XTest input,
// pixels read back from the server).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "graphics.h"
#include "platform/gdi/geometry.h"
#include "platform/window.h"
#include "support/xvfb_client.h"
#include "support/xvfb_server.h"
#include "window/window_data.h"

namespace gravo::test {

using namespace std::chrono_literals;

struct X11WindowOptions {
    int width = 200;
    int height = 150;
    std::string title = "x11 test";
    int left = 60;
    int top = 40;
    bool doubleBuffered = false;
    bool closeExits = false;
    bool windowManager = false;
    bool openWindow = true;  // false: the test opens its windows itself
};

// Ends the test process when a test that may block forever (getch) has not finished
// in time: a hung test fails with a message instead of waiting for the test timeout.
class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds limit);
    ~Watchdog();

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

class X11WindowTest : public ::testing::Test {
protected:
    virtual X11WindowOptions options() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    XvfbServer& server() { return *server_; }
    XvfbClient& client() { return *client_; }
    int id() const { return id_; }
    platform::WindowHandle handle() const;
    WindowData& record() const;
    XWindowId xid() const { return xid_; }
    // The X window of an open library window.
    static XWindowId xidOf(int id);

    // The next byte of the key queue, waiting for it at most timeout (nullopt then).
    std::optional<int> nextKey(std::chrono::milliseconds timeout = 5s);
    // Waits until click_queues[kind] holds something; its newest position then.
    std::optional<MousePosition> waitForClick(int kind, std::chrono::milliseconds timeout = 5s);
    // Where the client area starts inside the X window (the frame of a window
    // without a title).
    gdi::Point clientOffset() const;
    // A copy of a page's pixels (0x00RRGGBB), read under draw_mutex.
    Picture pageCopy(int page) const;
    // Waits until the window shows exactly that picture; false (and a diagnostic)
    // when it does not in time.
    bool waitShows(const Picture& expected, std::chrono::milliseconds timeout = 5s);

private:
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<XvfbClient> client_;
    int id_ = -1;
    XWindowId xid_ = 0;
};

}  // namespace gravo::test
