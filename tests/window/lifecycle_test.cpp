// Opening and closing windows: ids, the current window, closegraph's cases, the
// threads of two windows, and the windows initgraph opens.
#include <gtest/gtest.h>

#include <climits>
#include <thread>

#include "graphics.h"
#include "platform/backend.h"
#include "support/headless_window.h"
#include "window/window_table.h"

namespace gravo::test {
namespace {

// Opens, selects and closes headless windows through the public calls, then checks the result in
// the window table, the window records and the platform windows. The tests expect ids as literal
// numbers starting at 0, so each relies on a window table that has handed out no id before it. The
// fixture picks the headless backend before the first window opens, because the choice is fixed
// from then on, and closes what a test leaves open, also after a failed ASSERT.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { setheadlessgravo(true); }
    void TearDown() override { closegraph(WIN_ALL); }
};

TEST_F(Lifecycle, IdsCountFromZeroAndAreNeverReused) {
    EXPECT_EQ(getcurrentwindow(), WIN_NONE);
    EXPECT_EQ(initwindow(40, 30, "a"), 0);
    EXPECT_EQ(getcurrentwindow(), 0);
    EXPECT_EQ(initwindow(40, 30, "b"), 1);
    EXPECT_EQ(getcurrentwindow(), 1);
    EXPECT_NE(windowHandle(0), nullptr) << "window 0 stays open";
    closegraph(0);
    EXPECT_EQ(getcurrentwindow(), 1) << "closing another window keeps the current one";
    EXPECT_EQ(initwindow(40, 30, "c"), 2);
    // Counts the ids handed out, not the open windows: 3 here, though window 0 is closed and its
    // entry is null.
    EXPECT_EQ(GRAVO__WindowTable.count(), 3);
    EXPECT_EQ(GRAVO__WindowTable.handle(0), nullptr);
}

TEST_F(Lifecycle, SetCurrentWindowAcceptsOnlyOpenWindows) {
    ASSERT_EQ(initwindow(40, 30, "a"), 0);
    ASSERT_EQ(initwindow(40, 30, "b"), 1);
    setcurrentwindow(0);
    EXPECT_EQ(getcurrentwindow(), 0);
    // With ids 0 and 1 handed out, 2 is the first that does not exist yet. A refused id leaves the
    // current window as it was.
    for (int bad : {2, -1, -3, 100}) {
        setcurrentwindow(bad);
        EXPECT_EQ(getcurrentwindow(), 0) << bad;
    }
    // Closing the current window does not make another one current: window 1 is still open, but
    // has to be selected by its id.
    closegraph(0);
    EXPECT_EQ(getcurrentwindow(), WIN_NONE) << "a closed window is never current";
    setcurrentwindow(0);
    EXPECT_EQ(getcurrentwindow(), WIN_NONE);
    setcurrentwindow(1);
    EXPECT_EQ(getcurrentwindow(), 1);
}

TEST_F(Lifecycle, ClosegraphCases) {
    closegraph(WIN_CURRENT);  // no window at all: nothing happens
    ASSERT_EQ(initwindow(40, 30, "a"), 0);
    ASSERT_EQ(initwindow(40, 30, "b"), 1);
    closegraph(2);  // the number of windows ever opened
    closegraph(-3);
    closegraph(-7);
    EXPECT_EQ(getcurrentwindow(), 1);
    EXPECT_NE(windowHandle(0), nullptr);
    // Closes window 1 and leaves none current, so the second WIN_CURRENT below must not fall back
    // to window 0, which is still open.
    closegraph(WIN_CURRENT);
    EXPECT_EQ(windowHandle(1), nullptr);
    EXPECT_EQ(getcurrentwindow(), WIN_NONE);
    closegraph(WIN_CURRENT);  // none current now
    EXPECT_NE(windowHandle(0), nullptr);
    ASSERT_EQ(initwindow(40, 30, "c"), 2);
    closegraph(WIN_ALL);
    EXPECT_EQ(windowHandle(0), nullptr);
    EXPECT_EQ(windowHandle(2), nullptr);
    EXPECT_EQ(getcurrentwindow(), WIN_NONE);
    closegraph(0);  // already closed
    EXPECT_EQ(GRAVO__WindowTable.count(), 3);
}

TEST_F(Lifecycle, ClosegraphWithoutArgumentClosesEverything) {
    ASSERT_EQ(initwindow(40, 30), 0);
    ASSERT_EQ(initwindow(40, 30), 1);
    closegraph();
    EXPECT_EQ(windowHandle(0), nullptr);
    EXPECT_EQ(windowHandle(1), nullptr);
}

// Stored on the window's thread and read on the test's, hence atomic.
std::atomic<std::thread::id> handlerThread[2];
// Tells recordThread which entry to fill, since the handler's two int arguments do not name the
// window. Set before the message is sent.
int handlerWindow = 0;
void recordThread(int, int) {
    handlerThread[handlerWindow] = std::this_thread::get_id();
}

TEST_F(Lifecycle, EachWindowHasItsOwnThreadAndPicture) {
    ASSERT_EQ(initwindow(20, 20, "red"), 0);
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 19, 19);
    ASSERT_EQ(initwindow(20, 20, "blue"), 1);
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 19, 19);

    // The low byte is red and the high byte blue, so 0x000080 is dark red and 0x800000 dark blue.
    // Window 0 is read while window 1 is current: drawing in the second must not have touched the
    // first.
    EXPECT_EQ(screenPixel(windowHandle(0), 5, 5), 0x000080u);
    EXPECT_EQ(screenPixel(windowHandle(1), 5, 5), 0x800000u);

    // The window procedure runs on each window's own thread, not on this one.
    for (int i = 0; i < 2; ++i) {
        handlerWindow = i;
        windowRecord(i).mouse_handlers[0] = &recordThread;
        // The test relies on send returning only after the handler has run: the handler is removed
        // and handlerWindow changes right afterwards.
        windowHandle(i)->send(platform::wm::MouseMove, 0, platform::makeLParam(1, 1));
        windowRecord(i).mouse_handlers[0] = nullptr;
    }
    EXPECT_NE(handlerThread[0].load(), std::this_thread::get_id());
    EXPECT_NE(handlerThread[1].load(), std::this_thread::get_id());
    // Also fails when neither handler ran, as two ids that were never stored compare equal.
    EXPECT_NE(handlerThread[0].load(), handlerThread[1].load());
}

TEST_F(Lifecycle, InitwindowDefaultsAsOldProgramsExpect) {
    ASSERT_EQ(initwindow(64, 48), 0);
    const WindowData& w = windowRecord(0);
    EXPECT_EQ(w.caption, "Windows GRAVO");
    EXPECT_EQ(w.pos_left, 0);
    EXPECT_EQ(w.pos_top, 0);
    EXPECT_FALSE(w.double_buffered);
    EXPECT_TRUE(w.close_exits);
    EXPECT_EQ(windowHandle(0)->title(), "Windows GRAVO");
    EXPECT_EQ(windowHandle(0)->clientSize(), (gdi::Size{64, 48}));
}

TEST_F(Lifecycle, WindowSizeComesFromTheSystemMetrics) {
    const auto m = platform::systemMetrics();
    ASSERT_EQ(initwindow(100, 50, "titled", 30, 40), 0);
    ASSERT_EQ(initwindow(100, 50, "", 30, 40), 1);
    const gdi::Rect titled = windowHandle(0)->frameRect();
    const gdi::Rect popup = windowHandle(1)->frameRect();
    // The size asked for is the client area; the frame adds a border on both sides and, with a
    // title, one caption height. With a border of 3 and a caption of 19, for example, right is 30
    // + 100 + 6 = 136 and bottom 40 + 50 + 19 + 6 = 115, or 96 for the window with the empty
    // title.
    EXPECT_EQ(titled, (gdi::Rect{30, 40, 30 + 100 + 2 * m.dialogFrameX,
                                 40 + 50 + m.captionHeight + 2 * m.dialogFrameY}));
    EXPECT_EQ(popup,
              (gdi::Rect{30, 40, 30 + 100 + 2 * m.dialogFrameX, 40 + 50 + 2 * m.dialogFrameY}));
    EXPECT_TRUE(windowHandle(0)->hasCaption());
    EXPECT_FALSE(windowHandle(1)->hasCaption());
    EXPECT_EQ(windowHandle(1)->clientSize(), (gdi::Size{100, 50}));
}

TEST_F(Lifecycle, ZeroByZeroWindowWorks) {
    ASSERT_EQ(initwindow(0, 0, "empty"), 0);
    EXPECT_EQ(windowHandle(0)->clientSize(), (gdi::Size{0, 0}));
    // Drawing and repainting have to cope with a picture that has no pixels. The largest x is the
    // width less one, hence -1 below.
    line(0, 0, 10, 10);
    refreshallgravo();
    settle(windowHandle(0));
    EXPECT_EQ(getmaxx(), -1);
}

TEST_F(Lifecycle, UnservableSizesFailWithTheSystemsText) {
    ASSERT_EQ(initwindow(40, 30, "kept"), 0);
    for (auto [w, h] : {std::pair{-1, 30}, std::pair{40, -5}, std::pair{40000, 10}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(initwindow(w, h, "bad"), -1) << w << " x " << h;
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "Error: The parameter is incorrect.\n") << w << " x " << h;
    }
    // A failed open uses up no id and leaves the current window alone.
    EXPECT_EQ(GRAVO__WindowTable.count(), 1) << "the table is unchanged";
    EXPECT_EQ(getcurrentwindow(), 0);
}

// Sizes and positions at the ends of the int range: sums with the frame are held
// to the int range (the sanitizer builds stop at a signed overflow).
TEST_F(Lifecycle, SizesAndPositionsNearTheIntLimitsSaturate) {
    ::testing::internal::CaptureStderr();
    // Both fail without taking an id, so the next window is still number 0.
    EXPECT_EQ(initwindow(INT_MAX, INT_MAX, "huge", INT_MAX, INT_MAX), -1);
    EXPECT_EQ(initwindow(INT_MIN, INT_MIN, "", INT_MIN, INT_MIN), -1);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(initwindow(20, 10, "far", INT_MAX, INT_MAX), 0);
    const gdi::Rect frame = windowHandle(0)->frameRect();
    // At the upper end the left edge stops one border short of INT_MAX; at the lower end, below,
    // it is INT_MIN itself.
    EXPECT_EQ(frame.left, INT_MAX - platform::systemMetrics().dialogFrameX);
    ASSERT_EQ(initwindow(20, 10, "", INT_MIN, INT_MIN), 1);
    EXPECT_EQ(windowHandle(1)->frameRect().left, INT_MIN);
    // Measures window 1, the current one: its width stays exact even at the edge of the range, 26
    // with a border of 3.
    EXPECT_EQ(getwindowwidth(), 20 + 2 * platform::systemMetrics().dialogFrameX);
}

TEST_F(Lifecycle, BackendChoiceIsFixedOnceWindowsExist) {
    ASSERT_EQ(initwindow(10, 10, "x"), 0);
    // Asks for the native backend while a window is open, which must change nothing: the second
    // window opens headless too.
    setheadlessgravo(false);
    EXPECT_EQ(platform::chosenBackend(), platform::kHeadlessBackend);
    EXPECT_EQ(initwindow(10, 10, "y"), 1);
}

// The driver and mode passed in, then the client size and the graphresult code expected from them.
struct InitgraphCase {
    int driver, mode;
    int width, height;
    int error;
};

// Takes the parameter interface alone, because Lifecycle already derives from Test; its SetUp and
// TearDown run around each case.
class Initgraph : public Lifecycle, public ::testing::WithParamInterface<InitgraphCase> {};

TEST_P(Initgraph, OpensTheDriversSize) {
    const InitgraphCase c = GetParam();
    // Copies, because initgraph takes pointers and can write through them, as it does for DETECT.
    int driver = c.driver, mode = c.mode;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(getcurrentwindow(), 0);
    EXPECT_EQ(windowHandle(0)->clientSize(), (gdi::Size{c.width, c.height}));
    EXPECT_EQ(graphresult(), c.error);
    const WindowData& w = windowRecord(0);
    EXPECT_EQ(w.caption, "Windows GRAVO");
    EXPECT_EQ(windowHandle(0)->frameRect().left, 0);
    EXPECT_EQ(windowHandle(0)->frameRect().top, 0);
    EXPECT_FALSE(w.double_buffered);
    EXPECT_TRUE(w.close_exits);
}

// Modes a driver does not have differ by driver: EGAMONO, HERCMONO and PC3270 keep their one size,
// while CGA with 5 and VGA with 3 or -1 open a 0 x 0 window without an error. Unknown drivers (-1,
// 11, 12) report grInvalidDriver but still open a window, 640 x 200 for mode 4 and 320 x 200 for
// mode 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Initgraph,
    ::testing::Values(
        InitgraphCase{CGA, CGAC2, 320, 200, grOk}, InitgraphCase{CGA, CGAHI, 640, 200, grOk},
        InitgraphCase{CGA, 5, 0, 0, grOk}, InitgraphCase{MCGA, MCGAHI, 640, 480, grOk},
        InitgraphCase{MCGA, MCGAMED, 640, 200, grOk}, InitgraphCase{EGA, EGAHI, 640, 350, grOk},
        InitgraphCase{EGA64, EGA64LO, 640, 200, grOk}, InitgraphCase{EGAMONO, 77, 640, 350, grOk},
        InitgraphCase{IBM8514, IBM8514HI, 1024, 768, grOk},
        InitgraphCase{HERCMONO, -4, 720, 348, grOk},
        InitgraphCase{ATT400, ATT400HI, 640, 400, grOk},
        InitgraphCase{ATT400, ATT400C1, 320, 200, grOk}, InitgraphCase{VGA, VGAMED, 640, 350, grOk},
        InitgraphCase{VGA, 3, 0, 0, grOk}, InitgraphCase{VGA, -1, 0, 0, grOk},
        InitgraphCase{PC3270, 9, 720, 350, grOk}, InitgraphCase{12, 4, 640, 200, grInvalidDriver},
        InitgraphCase{-1, 4, 640, 200, grInvalidDriver},
        InitgraphCase{11, 0, 320, 200, grInvalidDriver}));

TEST_F(Lifecycle, InitgraphDetectsVgaHigh) {
    int driver = DETECT, mode = 0;
    // DETECT replaces both variables, so the mode of 0 passed in does not count.
    initgraph(&driver, &mode);
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
    EXPECT_EQ(windowHandle(0)->clientSize(), (gdi::Size{640, 480}));
    EXPECT_EQ(windowHandle(0)->title(), "Windows GRAVO");
}

}  // namespace
}  // namespace gravo::test
