// Opening windows on X: a display that cannot be reached fails initwindow with the
// error box (the system's text on standard error) and leaves the table as it was;
// several windows each get a thread and a connection of their own; a window of no
// client area opens too.
#include <cstdlib>

#include "platform/backend.h"
#include "platform/x11/x11_window_test.h"
#include "window/window_table.h"

namespace gravo::test {
namespace {

class CreationTest : public X11WindowTest {
protected:
    X11WindowOptions options() const override {
        X11WindowOptions o;
        o.openWindow = false;
        return o;
    }
};

TEST_F(CreationTest, UnreachableDisplayFailsWithTheErrorBoxAndLeavesTheTable) {
    ASSERT_EQ(initwindow(100, 80, "first"), 0);
    const int count = GRAVO__WindowTable.count();

    setenv("DISPLAY", ":9999", 1);  // no server there
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(initwindow(100, 80, "second"), -1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    server().exportDisplay();

    EXPECT_EQ(said, "Error: Cannot open display ':9999'.\n");
    EXPECT_EQ(GRAVO__WindowTable.count(), count);
    EXPECT_EQ(getcurrentwindow(), 0);
    // The first window still works.
    client().focus(xidOf(0));
    ASSERT_TRUE(client().tapKey("k"));
    EXPECT_EQ(nextKey(), 'k');
}

TEST_F(CreationTest, NoDisplayAtAllSaysSo) {
    unsetenv("DISPLAY");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(initwindow(100, 80, "none"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Error: Cannot open display: DISPLAY is not set.\n");
    EXPECT_EQ(GRAVO__WindowTable.count(), 0);
    EXPECT_EQ(getcurrentwindow(), WIN_NONE);
}

TEST_F(CreationTest, EachWindowHasItsOwnQueueAndConnection) {
    ASSERT_EQ(initwindow(100, 80, "zero", 10, 10), 0);
    ASSERT_EQ(initwindow(100, 80, "one", 300, 10), 1);
    const XWindowId zero = xidOf(0), one = xidOf(1);
    ASSERT_TRUE(client().waitViewable(zero, 5s));
    ASSERT_TRUE(client().waitViewable(one, 5s));

    ASSERT_TRUE(client().focus(zero));
    ASSERT_TRUE(client().tapKey("a"));
    ASSERT_TRUE(client().focus(one));
    ASSERT_TRUE(client().tapKey("b"));
    EXPECT_EQ(nextKey(), 'b');  // window 1 is current
    setcurrentwindow(0);
    EXPECT_EQ(nextKey(), 'a');

    setfillstyle(SOLID_FILL, COLOR(255, 0, 0));
    bar(0, 0, 99, 79);
    auto red = client().waitForPixels(
        zero, [](const Picture& s) { return s.at(50, 40) == 0xFF0000; }, 5s);
    EXPECT_TRUE(red && red->at(50, 40) == 0xFF0000);
    auto black = client().readPixels(one);
    EXPECT_TRUE(black && black->at(50, 40) == 0x000000);
}

TEST_F(CreationTest, WindowWithoutClientAreaOpens) {
    const int id = initwindow(0, 0, "empty");
    ASSERT_GE(id, 0);
    EXPECT_TRUE(client().waitViewable(xidOf(id), 5s));
    cleardevice();  // drawing on no pixels at all is fine
    EXPECT_EQ(getmaxx(), -1);
}

}  // namespace
}  // namespace gravo::test
