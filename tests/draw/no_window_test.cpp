// Drawing operations with no current window end the process with status 0 and
// the message on standard error.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "graphics.h"

namespace {

// Each call runs in a child process of its own, since a call that behaves as expected takes the
// whole process down. The parent only compares the child's exit status and standard error, so the
// loop goes on to the next case.
TEST(NoWindow, DrawingOperationsEndTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const message = "Drawing operation was attempted when there was no current window";
    struct Case {
        std::string what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"setcolor", [] { setcolor(RED); }},
        {"line", [] { line(0, 0, 5, 5); }},
        {"getpixel", [] { getpixel(0, 0); }},
        {"floodfill", [] { floodfill(1, 1, WHITE); }},
        {"imagesize", [] { imagesize(0, 0, 1, 1); }},
        {"graphresult", [] { graphresult(); }},
        {"getmoderange",
         [] {
             int lo = 0;
             int hi = 0;
             getmoderange(VGA, &lo, &hi);
         }},
        {"getmaxx", [] { getmaxx(); }},
    };
    for (const auto& c : cases) {
        // The exit with 3 catches a call that simply returns: the child would then end with 3
        // instead of 0 and the case fails.
        EXPECT_EXIT(
            {
                setheadlessgravo(true);
                c.call();
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), message)
            << c.what;
    }
}

// 16 is the first value past the palette numbers 0 to 15, so it comes back unchanged as a color
// value.
TEST(NoWindow, QueriesThatNeedNoWindowWork) {
    setheadlessgravo(true);
    EXPECT_EQ(getcurrentwindow(), WIN_NONE);
    EXPECT_STREQ(grapherrormsg(grError), "Graphics error");
    EXPECT_GT(getmaxwidth(), 0);
    EXPECT_EQ(converttorgb(16), 16);
}

}  // namespace
