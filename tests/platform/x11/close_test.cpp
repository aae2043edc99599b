// The close box on X (WM_DELETE_WINDOW, as a window manager sends it): refused by a
// window opened without close_exits, the end of the process with status 0 for one
// opened with it, even while the program waits in getch.
#include "platform/x11/x11_window_test.h"

namespace gravo::test {
namespace {

using CloseTest = X11WindowTest;

TEST_F(CloseTest, RefusedCloseLeavesTheWindowOpenAndTheProgramRunning) {
    client().sendClose(xid());
    // Events reach the window in the order they were sent: once the key is read,
    // the close has been handled.
    ASSERT_TRUE(client().tapKey("q"));
    EXPECT_EQ(nextKey(), 'q');
    EXPECT_TRUE(client().waitViewable(xid(), 1s));
    setfillstyle(SOLID_FILL, GREEN);
    bar(0, 0, 50, 50);
    EXPECT_TRUE(waitShows(pageCopy(0)));
}

class ClosingTest : public X11WindowTest {
protected:
    X11WindowOptions options() const override {
        X11WindowOptions o;
        o.openWindow = false;
        return o;
    }
};

TEST_F(ClosingTest, CloseEndsTheProcessWithStatusZeroWhileGetchWaits) {
    const std::string display = server().display();
    EXPECT_EXIT(
        {
            const int id = initwindow(120, 80, "closes", 10, 10, false, true);
            XvfbClient user(display);
            user.sendClose(xidOf(id));
            getch();
            std::_Exit(3);  // not reached: the window thread ends the process
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ClosingTest, CloseEndsTheProcessWhileTheProgramDraws) {
    const std::string display = server().display();
    EXPECT_EXIT(
        {
            const int id = initwindow(120, 80, "closes", 10, 10, true, true);
            XvfbClient user(display);
            user.sendClose(xidOf(id));
            for (int frame = 0;; ++frame) {
                cleardevice();
                setcolor(frame % 15 + 1);
                line(0, 0, 119, frame % 80);
                swapbuffers();
            }
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ClosingTest, ClosingEveryWindowAndExitingEndsCleanly) {
    // The window threads may still be releasing their connections when exit starts.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 3; ++i)
                initwindow(120, 80, "closing", 10 + 20 * i, 10, false, false);
            circle(60, 40, 30);
            closegraph();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace gravo::test
