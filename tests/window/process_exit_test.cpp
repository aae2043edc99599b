// What ends the process, checked in a child process: the exit status and what
// reached standard error.
#include <gtest/gtest.h>

#include <thread>

#include "graphics.h"
#include "platform/messages.h"
#include "support/headless_window.h"

namespace gravo::test {
namespace {

// Anchored at both ends because the death test otherwise accepts a match anywhere in standard
// error; extra output before or after the message fails the test.
constexpr const char* kNoWindow =
    "^Error: Drawing operation was attempted when there was no current window\\.\n$";

class ProcessExit : public ::testing::Test {
protected:
    void SetUp() override {
        // In this style the child runs the test program again from its start instead of continuing
        // from a fork, so SetUp and the lines before the checked statement run there too.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        setheadlessgravo(true);
    }
};

TEST_F(ProcessExit, DrawingBeforeAnyWindowEndsWithStatusZero) {
    EXPECT_EQ(getcurrentwindow(), WIN_NONE);
    // Each statement gets its own child, so one ending the process does not stop the next check.
    EXPECT_EXIT(setcolor(RED), ::testing::ExitedWithCode(0), kNoWindow);
    EXPECT_EXIT(kbhit(), ::testing::ExitedWithCode(0), kNoWindow);
    EXPECT_EXIT(swapbuffers(), ::testing::ExitedWithCode(0), kNoWindow);
}

TEST_F(ProcessExit, DrawingAfterTheCurrentWindowClosedEnds) {
    EXPECT_EXIT(
        {
            initwindow(30, 30, "gone");
            closegraph(WIN_CURRENT);
            line(0, 0, 5, 5);
        },
        ::testing::ExitedWithCode(0), kNoWindow);
}

TEST_F(ProcessExit, ClosingAWindowThatExitsEndsTheProcessDuringGetch) {
    EXPECT_EXIT(
        {
            initwindow(30, 30, "closes", 0, 0, false, true);
            std::thread user([h = windowHandle(0)] {
                // Gives the main thread time to be waiting in getch before the close arrives.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                h->post(platform::wm::SysCommand, platform::sc::Close, 0);
            });
            user.detach();
            getch();
            std::exit(3);  // not reached
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ProcessExit, ClosingAWindowThatDoesNotExitIsRefused) {
    ASSERT_EQ(initwindow(30, 30, "stays", 0, 0, false, false), 0);
    EXPECT_EQ(windowHandle(0)->send(platform::wm::Close, 0, 0), 1);
    windowHandle(0)->post(platform::wm::SysCommand, platform::sc::Close, 0);
    // The posted command is handled on the window thread, so the checks below must wait for it.
    settle(windowHandle(0));
    EXPECT_EQ(getcurrentwindow(), 0);
    // Drawing would end the process here if the window had been closed.
    putpixel(1, 1, WHITE);
    EXPECT_EQ(screenPixel(windowHandle(0), 1, 1), kWhite);
    closegraph();
}

}  // namespace
}  // namespace gravo::test
