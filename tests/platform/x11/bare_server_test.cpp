// A bare X server (no other client, resetting whenever its last client goes): the
// library's own questions must not close the server's last connection just before a
// window connects, so windows opened and closed one after another all open.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "graphics.h"
#include "platform/x11/inspect.h"
#include "support/xvfb_server.h"

namespace gravo::test {
namespace {

using namespace std::chrono_literals;

bool waitForWindowConnectionsClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (platform::x11::openConnections() > 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(BareServer, TwoHundredWindowsOpenAndCloseInTurn) {
    XvfbServer::Options options;
    options.noReset = false;
    XvfbServer server(options);
    ASSERT_TRUE(server.running()) << server.error();
    server.exportDisplay();
    setheadlessgravo(false);
    for (int i = 0; i < 200; ++i) {
        const int id = initwindow(120, 90, "bare server");
        ASSERT_GE(id, 0) << "window " << i << " did not open";
        closegraph(id);
        // Each window's connection is gone before the next one opens.
        ASSERT_TRUE(waitForWindowConnectionsClosed(5s)) << "window " << i;
    }
}

}  // namespace
}  // namespace gravo::test
