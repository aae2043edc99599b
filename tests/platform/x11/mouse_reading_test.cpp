// Reading the mouse of a real X window: XTest clicks read back through the
// interface's calls, in order with their positions, one or all kept, and a handler
// called on the window thread.
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/x11/x11_window_test.h"

namespace gravo::test {
namespace {

using MouseReadingTest = X11WindowTest;

// Waits until a position of the kind is waiting.
bool waitForClickOf(int kind) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!ismouseclick(kind)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::pair<int, int> take(int kind) {
    int x = 0, y = 0;
    getmouseclick(kind, &x, &y);
    return {x, y};
}

TEST_F(MouseReadingTest, ClicksReadBackInOrderWithTheirPositions) {
    setmousequeuestatus(WM_LBUTTONUP, true);
    // Apart in place, so that no two make a double click.
    const std::vector<std::pair<int, int>> spots{{20, 30}, {120, 40}, {60, 110}};
    for (const auto& [x, y] : spots) client().clickAt(xid(), x, y, 1);
    client().clickAt(xid(), 150, 10, 3);  // marks the end of the sequence
    ASSERT_TRUE(waitForClickOf(WM_RBUTTONUP));
    for (const auto& spot : spots) EXPECT_EQ(take(WM_LBUTTONUP), spot);
    EXPECT_EQ(take(WM_LBUTTONUP), std::make_pair(-1, -1));
    // Kept newest only by default.
    EXPECT_EQ(take(WM_LBUTTONDOWN), spots.back());
    EXPECT_FALSE(ismouseclick(WM_LBUTTONDOWN));
    EXPECT_EQ(take(WM_RBUTTONDOWN), std::make_pair(150, 10));
    EXPECT_EQ(mousex(), 150);
    EXPECT_EQ(mousey(), 10);
}

std::mutex seenMutex;
std::vector<std::pair<int, int>> seen;
std::thread::id handlerThread;
void onRightDown(int x, int y) {
    std::lock_guard lock(seenMutex);
    seen.emplace_back(x, y);
    handlerThread = std::this_thread::get_id();
}

TEST_F(MouseReadingTest, HandlerRunsOnTheWindowThreadForEachClick) {
    registermousehandler(WM_RBUTTONDOWN, onRightDown);
    client().clickAt(xid(), 10, 10, 3);
    client().clickAt(xid(), 90, 70, 3);
    client().clickAt(xid(), 5, 140, 1);  // marks the end
    ASSERT_TRUE(waitForClickOf(WM_LBUTTONUP));
    std::lock_guard lock(seenMutex);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 10}, {90, 70}}));
    EXPECT_NE(handlerThread, std::this_thread::get_id());
}

}  // namespace
}  // namespace gravo::test
