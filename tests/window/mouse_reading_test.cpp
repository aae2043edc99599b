// Reading the mouse: clicks injected as a window system reports them, read back in
// order with their positions, with one or all kept per kind; handlers; kinds that
// are none; and readers on two threads while clicks arrive (the TSan build checks
// that nothing races).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "graphics.h"
#include "support/headless_window.h"

namespace gravo::test {
namespace {

using Kind = platform::PointerEvent::Kind;
using Button = platform::PointerEvent::Button;

// Clicks are injected into a headless window, which records them in one queue per message kind,
// and the tests take them back out on their own thread. click() sends a press and a release, so it
// feeds two queues; settle() has to come between injecting and reading, or the newest clicks may
// not be there yet. time_ moves forward with each click to keep presses from pairing up.
class MouseReading : public HeadlessWindowTest {
protected:
    void click(gdi::Point at, Button button = Button::Left) {
        // Far apart in time, so that no two presses make a double click.
        time_ += 10000;
        pointer(handle(), Kind::Press, at, button, time_);
        pointer(handle(), Kind::Release, at, button, time_ + 1);
    }
    std::pair<int, int> take(int kind) {
        // Neither a position the tests use nor the "no click" answer, so a result of -1, -1 proves
        // that getmouseclick wrote it.
        int x = 7, y = 7;
        getmouseclick(kind, &x, &y);
        return {x, y};
    }

private:
    std::uint32_t time_ = platform::messageTime();
};

TEST_F(MouseReading, ByDefaultOnlyTheNewestClickOfAKindWaits) {
    EXPECT_FALSE(ismouseclick(WM_LBUTTONDOWN));
    EXPECT_EQ(take(WM_LBUTTONDOWN), std::make_pair(-1, -1));
    click({10, 20});
    click({30, 40});
    settle();
    EXPECT_TRUE(ismouseclick(WM_LBUTTONDOWN));
    EXPECT_TRUE(ismouseclick(WM_LBUTTONUP));
    EXPECT_FALSE(ismouseclick(WM_RBUTTONDOWN));
    // Presses and releases wait separately: taking the press at (30, 40) leaves its release to be
    // read below. The click at (10, 20) was replaced in both queues.
    EXPECT_EQ(take(WM_LBUTTONDOWN), std::make_pair(30, 40));
    EXPECT_FALSE(ismouseclick(WM_LBUTTONDOWN));
    EXPECT_EQ(take(WM_LBUTTONDOWN), std::make_pair(-1, -1));
    EXPECT_EQ(take(WM_LBUTTONUP), std::make_pair(30, 40));
    // The mouse position is not part of the queues and stays after the clicks have been taken.
    EXPECT_EQ(mousex(), 30);
    EXPECT_EQ(mousey(), 40);
}

TEST_F(MouseReading, KeepingAllGivesEveryClickOldestFirstUntilTurnedOff) {
    setmousequeuestatus(WM_RBUTTONDOWN);  // keep_all defaults to true from C++
    for (int i = 0; i < 5; ++i) click({i, 100 - i}, Button::Right);
    settle();
    // Takes three of the five, leaving (3, 97) and (4, 96) unread on purpose.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(take(WM_RBUTTONDOWN), std::make_pair(i, 100 - i));

    setmousequeuestatus(WM_RBUTTONDOWN, false);
    click({50, 60}, Button::Right);
    settle();
    // The two older clicks must be gone by now: the new one comes first and nothing follows it.
    EXPECT_EQ(take(WM_RBUTTONDOWN), std::make_pair(50, 60));
    EXPECT_FALSE(ismouseclick(WM_RBUTTONDOWN));
}

// Both presses are kept and both are cleared. The releases are in the default mode, so only the
// one at (2, 2) is left.
TEST_F(MouseReading, ClearForgetsOneKindOnly) {
    setmousequeuestatus(WM_MBUTTONDOWN, true);
    click({1, 1}, Button::Middle);
    click({2, 2}, Button::Middle);
    settle();
    clearmouseclick(WM_MBUTTONDOWN);
    EXPECT_FALSE(ismouseclick(WM_MBUTTONDOWN));
    EXPECT_TRUE(ismouseclick(WM_MBUTTONUP));
    EXPECT_EQ(take(WM_MBUTTONUP), std::make_pair(2, 2));
}

TEST_F(MouseReading, NullPointersAreSkipped) {
    click({3, 4});
    settle();
    int y = 0;
    // Skipping x still takes the click and writes y.
    getmouseclick(WM_LBUTTONDOWN, nullptr, &y);
    EXPECT_EQ(y, 4);
    // The queue is empty by now, so this covers null pointers when there is only -1 to report.
    getmouseclick(WM_LBUTTONDOWN, nullptr, nullptr);
}

TEST_F(MouseReading, TheTwoIntsMayBePassedByReference) {
    click({8, 9});
    settle();
    int x = 0, y = 0;
    getmouseclick(WM_LBUTTONUP, x, y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 9);
}

void (*const kNoHandler)(int, int) = nullptr;

TEST_F(MouseReading, KindsThatAreNoMouseMessageAreRefused) {
    // 0x1FF and 0x20B lie directly below and above the valid range, WM_MOUSEMOVE (0x200) to
    // WM_MOUSEWHEEL (0x20A).
    for (int kind : {0, 1, 10, 0x1FF, 0x20B, 0x20E, -1, 0x7FFFFFFF}) {
        EXPECT_FALSE(ismouseclick(kind)) << kind;
        EXPECT_EQ(graphresult(), grError) << kind;
        EXPECT_EQ(take(kind), std::make_pair(-1, -1)) << kind;
        EXPECT_EQ(graphresult(), grError) << kind;
        clearmouseclick(kind);
        EXPECT_EQ(graphresult(), grError) << kind;
        setmousequeuestatus(kind, true);
        EXPECT_EQ(graphresult(), grError) << kind;
        registermousehandler(kind, kNoHandler);
        EXPECT_EQ(graphresult(), grError) << kind;
    }
    for (int kind = WM_MOUSEMOVE; kind <= WM_MOUSEWHEEL; ++kind) {
        // The answer does not matter here, only that a valid kind leaves no error behind after all
        // the refused ones.
        ismouseclick(kind);
        EXPECT_EQ(graphresult(), grOk) << kind;
    }
    // Nothing was written beside the eleven queues.
    click({5, 6});
    settle();
    EXPECT_EQ(take(WM_LBUTTONDOWN), std::make_pair(5, 6));
}

// Handlers run on the window thread while the test thread reads the list, so both sides take this
// lock.
std::mutex callsMutex;
std::vector<std::pair<int, int>> calls;
void recordCall(int x, int y) {
    std::lock_guard lock(callsMutex);
    calls.emplace_back(x, y);
}
// Returns a copy, so the caller can compare it without holding the lock.
std::vector<std::pair<int, int>> recordedCalls() {
    std::lock_guard lock(callsMutex);
    return calls;
}

TEST_F(MouseReading, HandlerIsCalledForEachMessageOfItsKindUntilRemoved) {
    registermousehandler(WM_LBUTTONUP, recordCall);
    click({11, 12});
    click({13, 14}, Button::Right);
    click({15, 16});
    settle();
    EXPECT_EQ(recordedCalls(), (std::vector<std::pair<int, int>>{{11, 12}, {15, 16}}));
    // The queue is kept as well as the handler called.
    EXPECT_EQ(take(WM_LBUTTONUP), std::make_pair(15, 16));

    registermousehandler(WM_LBUTTONUP, nullptr);
    click({17, 18});
    settle();
    // Still the two calls from before: the click after the removal added none.
    EXPECT_EQ(recordedCalls().size(), 2u);
}

// Two threads take clicks while the window thread records more: each click is
// taken exactly once, and each thread sees its own share in order.
TEST_F(MouseReading, TwoReadersShareTheClicksWhileTheyArrive) {
    constexpr int kClicks = 300;
    // Click i goes to x = i % 150, y = i / 150, and a reader turns it back with y * 150 + x. Click
    // 151 lands on (1, 1) and comes back as 150 + 1 = 151.
    constexpr int kRow = 150;  // clicks inside the 160 x 120 window, row by row
    setmousequeuestatus(WM_LBUTTONDOWN, true);
    std::atomic<bool> done{false};
    std::vector<int> seen[2];
    auto reader = [&](std::vector<int>& mine) {
        for (;;) {
            // Read before emptying the queue, not after. If done were checked afterwards, a click
            // arriving between the last take and the check would be left behind.
            const bool last = done.load();
            int x = -1, y = -1;
            // An empty queue sets x to -1, which ends the loop.
            for (getmouseclick(WM_LBUTTONDOWN, &x, &y); x >= 0;
                 getmouseclick(WM_LBUTTONDOWN, &x, &y)) {
                mine.push_back(y * kRow + x);
            }
            if (last) return;
            (void)ismouseclick(WM_LBUTTONDOWN);
            std::this_thread::yield();
        }
    };
    std::thread a(reader, std::ref(seen[0]));
    std::thread b(reader, std::ref(seen[1]));
    const std::uint32_t t = platform::messageTime();
    for (int i = 0; i < kClicks; ++i)
        pointer(handle(), Kind::Press, {i % kRow, i / kRow}, Button::Left,
                t + 10000 * static_cast<std::uint32_t>(i + 1));
    // All clicks must be recorded before done is set, because a reader that sees done makes only
    // one more pass.
    settle();
    done = true;
    a.join();
    b.join();

    std::vector<bool> taken(kClicks, false);
    for (const auto& mine : seen) {
        // The queue hands out the oldest click first, so the numbers each reader gets must rise,
        // with gaps where the other reader took one.
        for (std::size_t k = 1; k < mine.size(); ++k) EXPECT_LT(mine[k - 1], mine[k]);
        for (int x : mine) {
            ASSERT_GE(x, 0);
            ASSERT_LT(x, kClicks);
            EXPECT_FALSE(taken[static_cast<std::size_t>(x)]) << x << " taken twice";
            taken[static_cast<std::size_t>(x)] = true;
        }
    }
    // Together with the check for clicks taken twice, a full count shows that none was lost.
    EXPECT_EQ(std::count(taken.begin(), taken.end(), true), kClicks);
}

}  // namespace
}  // namespace gravo::test
