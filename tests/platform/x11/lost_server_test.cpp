// An X server that goes away under an open window ends the program, as X programs
// end when their display goes, with a message saying so; one that goes away once the
// windows are closed ends nothing.
#include <gtest/gtest.h>

#include <thread>

#include "graphics.h"
#include "support/xvfb_client.h"
#include "support/xvfb_server.h"

namespace gravo::test {
namespace {

using namespace std::chrono_literals;

TEST(LostServer, ServerGoingAwayUnderAnOpenWindowEndsTheProgram) {
    EXPECT_EXIT(
        {
            auto server = std::make_unique<XvfbServer>();
            server->exportDisplay();
            setheadlessgravo(false);
            if (initwindow(100, 80, "lost") < 0) std::_Exit(3);
            server.reset();
            for (;;) std::this_thread::sleep_for(10ms);
        },
        ::testing::ExitedWithCode(1), "X connection to :[0-9]+ lost\\.");
}

TEST(LostServer, ServerGoingAwayAfterTheWindowsClosedEndsNothing) {
    auto server = std::make_unique<XvfbServer>();
    ASSERT_TRUE(server->running()) << server->error();
    server->exportDisplay();
    setheadlessgravo(false);
    ASSERT_EQ(initwindow(100, 80, "closed"), 0);
    closegraph(WIN_ALL);
    server.reset();  // the window thread may still be letting go of it
    std::this_thread::sleep_for(300ms);
    SUCCEED();
}

}  // namespace
}  // namespace gravo::test
