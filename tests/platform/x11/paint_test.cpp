// What an X window shows, read back from the server, is its visual page: after
// drawing, after swapping pages, and after a part of it was covered and uncovered
// while the program draws on another page.
#include "platform/backend.h"
#include "platform/x11/inspect.h"
#include "platform/x11/x11_window_test.h"
#include "support/screen_lag.h"
#include "support/timing.h"

namespace gravo::test {
namespace {

using PaintTest = X11WindowTest;

void drawScene() {
    setcolor(YELLOW);
    line(0, 0, 199, 149);
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    bar(20, 30, 90, 100);
    setcolor(COLOR(200, 30, 90));
    circle(140, 60, 35);
    putpixel(199, 0, WHITE);
}

// Covers a part of the window with a window of the test's own, then takes it away:
// the server asks the library to repaint what was covered.
void coverAndUncover(XvfbClient& client, XWindowId window) {
    const ScreenPoint o = client.originOnScreen(window);
    const XWindowId cover = client.showCover(o.x + 30, o.y + 20, 100, 80, 0x00FF00);
    auto shot = client.readScreen(o.x + 35, o.y + 25, 1, 1);
    EXPECT_TRUE(shot && shot->at(0, 0) == 0x00FF00) << "the cover did not show";
    client.removeCover(cover);
}

TEST_F(PaintTest, WindowShowsTheVisualPage) {
    drawScene();
    EXPECT_TRUE(waitShows(pageCopy(0)));
}

TEST_F(PaintTest, PicturesReachALocalServerThroughSharedMemory) {
    EXPECT_EQ(platform::x11::presentMethod(handle()), platform::x11::PresentMethod::SharedMemory);
}

TEST_F(PaintTest, UncoveredPartIsRepaintedFromTheVisualPage) {
    drawScene();
    ASSERT_TRUE(waitShows(pageCopy(0)));
    coverAndUncover(client(), xid());
    EXPECT_TRUE(waitShows(pageCopy(0)));
}

class DoubleBufferedPaintTest : public X11WindowTest {
protected:
    X11WindowOptions options() const override {
        X11WindowOptions o;
        o.doubleBuffered = true;
        return o;
    }
};

TEST_F(DoubleBufferedPaintTest, NothingDrawnShowsBeforeSwapbuffers) {
    const Picture shown = pageCopy(0);
    drawScene();  // on page 1
    EXPECT_TRUE(waitShows(shown));
    swapbuffers();
    EXPECT_EQ(getvisualpage(), 1);
    EXPECT_TRUE(waitShows(pageCopy(1)));
}

TEST_F(DoubleBufferedPaintTest, UncoveringWhileDrawingOnTheOtherPageShowsTheVisualPage) {
    drawScene();
    swapbuffers();  // page 1 shown, drawing goes to page 0
    ASSERT_TRUE(waitShows(pageCopy(1)));
    cleardevice();
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 199, 149);
    coverAndUncover(client(), xid());
    EXPECT_TRUE(waitShows(pageCopy(1)));
}

class FlatOutPaintTest : public X11WindowTest {
protected:
    X11WindowOptions options() const override {
        X11WindowOptions o;
        o.width = 1024;
        o.height = 768;
        o.left = 0;
        o.top = 0;
        o.doubleBuffered = true;
        return o;
    }
};

// Frames reach the server while the program draws without pausing: the painter is
// neither starved by the drawing loop nor holds it up while the server reads.
TEST_F(FlatOutPaintTest, ScreenKeepsUpWithADrawingLoopThatNeverPauses) {
    const ScreenLag lag = measureScreenLag(std::chrono::milliseconds(800), [&] {
        const auto shot = client().readPixels(xid(), 0, 0, 1, 1);
        return shot ? std::optional<std::uint32_t>(shot->at(0, 0)) : std::nullopt;
    });
    EXPECT_GT(lag.framesSeen, 10 / kTimingSlack) << lag.framesDrawn << " frames drawn";
    EXPECT_LT(lag.worst, std::chrono::milliseconds(150) * kTimingSlack)
        << lag.framesSeen << " frames seen of " << lag.framesDrawn;
}

class UntitledPaintTest : public X11WindowTest {
protected:
    X11WindowOptions options() const override {
        X11WindowOptions o;
        o.title = "";
        return o;
    }
};

TEST_F(UntitledPaintTest, ClientAreaInsideTheFrameShowsTheVisualPage) {
    drawScene();
    EXPECT_TRUE(waitShows(pageCopy(0)));
    const auto [w, h] = client().size(xid());
    const platform::SystemMetrics m = platform::systemMetrics();
    EXPECT_EQ(w, 200 + 2 * m.dialogFrameX);
    EXPECT_EQ(h, 150 + 2 * m.dialogFrameY);
    // The frame is drawn raised: face color outside, a dark edge below and right.
    auto frame = client().waitForPixels(
        xid(), [](const Picture& s) { return s.at(0, 0) != 0; }, 5s);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->at(0, 0), 0xD4D0C8u);
    EXPECT_EQ(frame->at(w - 1, h - 1), 0x404040u);
}

}  // namespace
}  // namespace gravo::test
