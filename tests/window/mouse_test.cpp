// Mouse recording: the eleven position FIFOs, the last position, the handlers, and
// double clicks by the platform's rule.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "graphics.h"
#include "platform/headless/inspect.h"
#include "support/headless_window.h"

namespace gravo::test {
namespace {

namespace wm = platform::wm;
using Kind = platform::PointerEvent::Kind;
using Button = platform::PointerEvent::Button;

// Copies one queue out as a vector. The index is the message's distance from wm::MouseFirst: 0 for
// moves, 1 to 3 for left down, up and double click, 4 to 6 for right, 7 and 8 for middle down and
// up, 10 for the wheel.
std::vector<MousePosition> positions(WindowData& w, int kind) {
    const auto q = w.click_queues[static_cast<std::size_t>(kind)].snapshot();
    return {q.begin(), q.end()};
}

bool same(const std::vector<MousePosition>& a, const std::vector<std::pair<int, int>>& b) {
    // Sizes are compared first, so the loop can index b by a's length without running past its
    // end.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].first || a[i].y != b[i].second) return false;
    return true;
}

class Mouse : public HeadlessWindowTest {};

TEST_F(Mouse, EachKindKeepsOnlyItsNewestPositionByDefault) {
    pointer(handle(), Kind::Move, {10, 20});
    pointer(handle(), Kind::Move, {11, 21});
    pointer(handle(), Kind::Move, {12, 22});
    settle();
    EXPECT_TRUE(same(positions(record(), 0), {{12, 22}}));
    EXPECT_EQ(record().mouse_x.load(), 12);
    EXPECT_EQ(record().mouse_y.load(), 22);
}

TEST_F(Mouse, KeepingAllClicksAppendsEveryPosition) {
    // Set before the first move is sent; otherwise the queue would keep just the newest position,
    // {3, 6}.
    record().keep_all_clicks[0] = true;
    for (int i = 0; i < 4; ++i) pointer(handle(), Kind::Move, {i, 2 * i});
    settle();
    EXPECT_TRUE(same(positions(record(), 0), {{0, 0}, {1, 2}, {2, 4}, {3, 6}}));
}

TEST_F(Mouse, DoubleClickRecordsDownUpAndDoubleClick) {
    const std::uint32_t t = platform::messageTime();
    // Without these flags the second release would replace the first, and queue 2 would hold {31,
    // 41} alone.
    for (auto kind : {wm::LButtonDown, wm::LButtonUp, wm::LButtonDblClk})
        record().keep_all_clicks[kind - wm::MouseFirst] = true;
    pointer(handle(), Kind::Press, {30, 40}, Button::Left, t);
    pointer(handle(), Kind::Release, {30, 40}, Button::Left, t + 50);
    // 200 ms and one pixel from the first press, this one is recorded as a double click in place
    // of a second down, so queue 1 keeps one entry and queue 3 gets {31, 41}.
    pointer(handle(), Kind::Press, {31, 41}, Button::Left, t + 200);
    pointer(handle(), Kind::Release, {31, 41}, Button::Left, t + 250);
    settle();
    EXPECT_TRUE(same(positions(record(), 1), {{30, 40}}));
    EXPECT_TRUE(same(positions(record(), 2), {{30, 40}, {31, 41}}));
    EXPECT_TRUE(same(positions(record(), 3), {{31, 41}}));
    EXPECT_EQ(handle()->send(wm::LButtonDblClk, 0, platform::makeLParam(1, 1)), 1);
}

TEST_F(Mouse, SlowFarOrDifferentButtonPressesAreNotDoubleClicks) {
    const auto m = platform::systemMetrics();
    struct Case {
        gdi::Point second;
        std::uint32_t after;
        Button button;
    };
    // Each case breaks one condition and meets the others. The limits are exclusive for distance:
    // with a width of 4, a press at x = 34 after one at 30 is already too far.
    const Case cases[] = {
        {{30, 40}, static_cast<std::uint32_t>(m.doubleClickMs) + 1, Button::Left},
        {{30 + m.doubleClickWidth, 40}, 10, Button::Left},
        {{30, 40 + m.doubleClickHeight}, 10, Button::Left},
        {{30, 40}, 10, Button::Right},
    };
    std::uint32_t t = platform::messageTime();
    for (const auto& c : cases) {
        pointer(handle(), Kind::Press, {30, 40}, Button::Left, t);
        pointer(handle(), Kind::Release, {30, 40}, Button::Left, t);
        pointer(handle(), Kind::Press, c.second, c.button, t + c.after);
        pointer(handle(), Kind::Release, c.second, c.button, t + c.after);
        // The long gap keeps the last press of one case from pairing with the first press of the
        // next.
        t += 10000;
    }
    settle();
    EXPECT_TRUE(positions(record(), 3).empty());
    EXPECT_TRUE(positions(record(), 6).empty());
}

TEST_F(Mouse, ThirdQuickPressIsAPlainPressAgain) {
    const std::uint32_t t = platform::messageTime();
    record().keep_all_clicks[1] = true;
    record().keep_all_clicks[3] = true;
    // Presses at t, t + 10 and t + 20 give down, double click, down. The double click uses up the
    // pair, so the third press starts afresh although it is just 10 ms after the second.
    for (int i = 0; i < 3; ++i)
        pointer(handle(), Kind::Press, {5, 5}, Button::Left,
                t + 10 * static_cast<std::uint32_t>(i));
    settle();
    EXPECT_EQ(positions(record(), 1).size(), 2u);
    EXPECT_EQ(positions(record(), 3).size(), 1u);
}

TEST_F(Mouse, RightAndMiddleButtonsAndTheWheel) {
    pointer(handle(), Kind::Press, {1, 2}, Button::Right);
    pointer(handle(), Kind::Release, {3, 4}, Button::Right);
    pointer(handle(), Kind::Press, {5, 6}, Button::Middle);
    pointer(handle(), Kind::Release, {7, 8}, Button::Middle);
    // Built by hand because a wheel event carries notches and a screen position, while pointer()
    // takes positions relative to the client area.
    platform::PointerEvent wheel;
    wheel.kind = Kind::Wheel;
    wheel.wheelNotches = -1;
    wheel.screen = {500, 600};  // wheel positions stay in screen coordinates
    platform::headless::injectPointer(handle(), wheel);
    settle();
    EXPECT_TRUE(same(positions(record(), 4), {{1, 2}}));
    EXPECT_TRUE(same(positions(record(), 5), {{3, 4}}));
    EXPECT_TRUE(same(positions(record(), 7), {{5, 6}}));
    EXPECT_TRUE(same(positions(record(), 8), {{7, 8}}));
    EXPECT_TRUE(same(positions(record(), 10), {{500, 600}}));
}

// Atomic because the handler runs on the window thread while the test thread reads the results.
std::atomic<int> seenX{0}, seenY{0}, calls{0};
void remember(int x, int y) {
    seenX = x;
    seenY = y;
    ++calls;
}

TEST_F(Mouse, HandlersGetSixteenBitValuesWidenedAsSigned) {
    record().mouse_handlers[10] = &remember;
    // A wheel turned on a monitor left of and above the primary one.
    handle()->post(wm::MouseWheel, platform::makeWParam(0, -120), platform::makeLParam(-5, -32768));
    // -5 travels as the 16-bit value 0xFFFB and would come back as 65531 if widened without its
    // sign; -32768 is the lowest value that fits.
    settle();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(seenX.load(), -5);
    EXPECT_EQ(seenY.load(), -32768);
    EXPECT_EQ(record().mouse_x.load(), -5);
    EXPECT_TRUE(same(positions(record(), 10), {{-5, -32768}}));

    // 0xFFFF must be stored as -1. Handlers are set per kind, so the one in slot 10 is not called
    // and the count stays at 1.
    handle()->post(wm::MouseMove, 0, platform::makeLParam(0xFFFF, 7));  // no handler for moves
    settle();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(record().mouse_x.load(), -1);
}

TEST_F(Mouse, GraphdefaultsResetsTheLastPosition) {
    pointer(handle(), Kind::Move, {9, 9});
    // The move must be handled before the reset, or it could arrive late and overwrite the zeros.
    settle();
    graphdefaults();
    EXPECT_EQ(record().mouse_x.load(), 0);
    EXPECT_EQ(record().mouse_y.load(), 0);
}

}  // namespace
}  // namespace gravo::test
