// Real pointer input (XTest) on an X window lands in the mouse queues: moves,
// presses and releases of the three buttons, double clicks by time and distance,
// and the wheel at its screen position.
#include <thread>

#include "platform/x11/x11_window_test.h"

namespace gravo::test {
namespace {

using MouseTest = X11WindowTest;

// The values index record().click_queues and are passed to waitForClick as the kind, so they have
// to agree with the order of the library's queues.
enum Kind {
    kMove = 0,
    kLeftDown = 1,
    kLeftUp = 2,
    kLeftDouble = 3,
    kRightDown = 4,
    kRightUp = 5,
    kRightDouble = 6,
    kMiddleDown = 7,
    kMiddleUp = 8,
    kWheel = 10,
};

// waitForClick gives an empty optional when time runs out; that counts as no match, so a missing
// event fails the expectation instead of being dereferenced.
bool at(const std::optional<MousePosition>& p, int x, int y) {
    return p && p->x == x && p->y == y;
}

TEST_F(MouseTest, MoveKeepsOnlyTheNewestPositionWhichIsTheLastMousePosition) {
    client().movePointerTo(xid(), 10, 20);
    client().movePointerTo(xid(), 15, 25);
    client().movePointerTo(xid(), 30, 40);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // waitForClick returns as soon as the queue holds anything, which may still be (10, 20) or
    // (15, 25), so the loop asks again until the last move has arrived.
    while (!at(waitForClick(kMove), 30, 40) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    const auto queue = record().click_queues[kMove].snapshot();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front().x, 30);
    EXPECT_EQ(queue.front().y, 40);
    EXPECT_EQ(record().mouse_x.load(), 30);
    EXPECT_EQ(record().mouse_y.load(), 40);
}

TEST_F(MouseTest, ButtonsAreRecordedInTheirOwnQueuesAtClientPositions) {
    client().clickAt(xid(), 11, 12, 1);
    client().clickAt(xid(), 21, 22, 3);
    client().clickAt(xid(), 31, 32, 2);
    EXPECT_TRUE(at(waitForClick(kMiddleUp), 31, 32));
    EXPECT_TRUE(at(waitForClick(kLeftDown), 11, 12));
    EXPECT_TRUE(at(waitForClick(kLeftUp), 11, 12));
    EXPECT_TRUE(at(waitForClick(kRightDown), 21, 22));
    EXPECT_TRUE(at(waitForClick(kRightUp), 21, 22));
    EXPECT_TRUE(at(waitForClick(kMiddleDown), 31, 32));
    EXPECT_TRUE(record().click_queues[kLeftDouble].empty());
}

TEST_F(MouseTest, TwoQuickClicksOfOneButtonMakeADoubleClick) {
    // The pointer moves once and both clicks happen in place, so only the time between them
    // matters.
    client().movePointerTo(xid(), 50, 60);
    client().click(1);
    client().click(1);
    EXPECT_TRUE(at(waitForClick(kLeftDouble), 50, 60));
    EXPECT_TRUE(at(waitForClick(kLeftDown), 50, 60));
    EXPECT_TRUE(at(waitForClick(kLeftUp), 50, 60));
    EXPECT_TRUE(record().click_queues[kRightDouble].empty());
}

TEST_F(MouseTest, ClicksApartInTimeOrPlaceAreNoDoubleClick) {
    client().clickAt(xid(), 50, 60, 1);
    std::this_thread::sleep_for(650ms);  // beyond the double-click time
    // Same place as the first click, so only the pause separates the two; the next click follows
    // without a pause but 8 pixels to the right, so only the distance does.
    client().click(1);
    client().clickAt(xid(), 58, 60, 1);  // beyond the double-click box
    client().clickAt(xid(), 90, 90, 3);  // marks the end of the sequence
    ASSERT_TRUE(at(waitForClick(kRightUp), 90, 90));
    EXPECT_TRUE(record().click_queues[kLeftDouble].empty());
    // The newest press is the third click, recorded as an ordinary press.
    EXPECT_TRUE(at(waitForClick(kLeftDown), 58, 60));
}

TEST_F(MouseTest, WheelIsRecordedAtItsScreenPosition) {
    client().movePointerTo(xid(), 5, 6);
    const ScreenPoint origin = client().originOnScreen(xid());
    client().click(4);
    // Wheel positions are relative to the screen, unlike the button positions above: with the
    // window's origin at (60, 40) this expects (65, 46).
    EXPECT_TRUE(at(waitForClick(kWheel), origin.x + 5, origin.y + 6));
}

}  // namespace
}  // namespace gravo::test
