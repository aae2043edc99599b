// What reaches the window's screen and when: the repaint rules of drawing with and
// without automatic refresh, pages that are not shown, swapping, exact rectangles,
// and the system's own repaints.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "graphics.h"
#include "platform/headless/inspect.h"
#include "support/headless_window.h"
#include "support/screen_lag.h"
#include "support/timing.h"
#include "window/refresh.h"

namespace gravo::test {
namespace {

class Painting : public HeadlessWindowTest {};

TEST_F(Painting, DrawingShowsAtOnceWithAutomaticRefresh) {
    line(10, 10, 30, 10);
    EXPECT_EQ(screenPixel(20, 10), kWhite);
    EXPECT_EQ(litArea(handle()), (gdi::Rect{10, 10, 31, 11}));
}

TEST_F(Painting, WithoutAutomaticRefreshALineWaitsForAnExplicitRefresh) {
    setrefreshinggravo(false);
    EXPECT_FALSE(getrefreshinggravo());
    line(10, 10, 30, 10);
    EXPECT_EQ(litArea(handle()), std::nullopt) << "the line must not reach the screen yet";
    refreshgravo(0, 0, 40, 40);
    EXPECT_EQ(litArea(handle()), (gdi::Rect{10, 10, 31, 11}));
}

TEST_F(Painting, WholeWindowRequestsPassWithoutAutomaticRefresh) {
    setrefreshinggravo(false);
    setfillstyle(SOLID_FILL, WHITE);
    const int triangle[] = {5, 5, 40, 5, 5, 30};
    fillpoly(3, triangle);
    EXPECT_NE(litArea(handle()), std::nullopt) << "fillpoly repaints the whole window";

    line(100, 100, 110, 100);
    EXPECT_EQ(screenPixel(105, 100), kBlack);
    refreshallgravo();
    EXPECT_EQ(screenPixel(105, 100), kWhite);

    line(100, 110, 110, 110);
    cleardevice();
    EXPECT_EQ(litArea(handle()), std::nullopt) << "cleardevice showed the cleared page";
}

TEST_F(Painting, RefreshRectanglesAreExactInEitherCornerOrder) {
    setrefreshinggravo(false);
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 159, 119);
    EXPECT_EQ(litArea(handle()), std::nullopt);
    refreshgravo(10, 10, 0, 0);
    EXPECT_EQ(litArea(handle()), (gdi::Rect{0, 0, 10, 10})) << "columns and rows 0 to 9";
    refreshgravo(50, 60, 52, 61);
    const auto rows = screenPicture({48, 58, 54, 63}, inkOnBlack(kWhite));
    EXPECT_EQ(rows, (std::vector<std::string>{"......", "......", "..##..", "......", "......"}));
}

TEST_F(Painting, RefreshRectanglesFollowTheViewport) {
    setrefreshinggravo(false);
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 159, 119);
    setviewport(100, 50, 159, 119, 0);
    refreshgravo(0, 0, 11, 11);
    EXPECT_EQ(litArea(handle()), (gdi::Rect{100, 50, 111, 61}));
    setrefreshinggravo(true);
    cleardevice();
    setviewport(100, 50, 159, 119, 0);
    bar(0, 0, 159, 119);  // bar's own rectangle goes through RefreshWindow
    EXPECT_EQ(litArea(handle()), (gdi::Rect{100, 50, 160, 120}));
}

TEST_F(Painting, DrawingOnAPageThatIsNotShownNeverRepaints) {
    setactivepage(2);
    line(0, 0, 50, 50);
    refreshgravo(0, 0, 100, 100);
    refreshallgravo();
    EXPECT_EQ(litArea(handle()), std::nullopt);
    setvisualpage(2);
    EXPECT_EQ(screenPixel(25, 25), kWhite) << "showing the page paints it";
}

TEST_F(Painting, PageNumbersOutsideZeroToThreeAreIgnored) {
    setactivepage(1);
    setvisualpage(1);
    for (int bad : {4, -1, 1000}) {
        setactivepage(bad);
        setvisualpage(bad);
        EXPECT_EQ(getactivepage(), 1);
        EXPECT_EQ(getvisualpage(), 1);
    }
    // An ignored setvisualpage repaints nothing.
    settle();  // the real setvisualpage(1) above has painted
    setrefreshinggravo(false);
    line(0, 5, 20, 5);
    setvisualpage(4);
    EXPECT_EQ(litArea(handle()), std::nullopt);
}

TEST_F(Painting, SwapbuffersFromAnyPage) {
    setactivepage(2);
    swapbuffers();
    EXPECT_EQ(getvisualpage(), 1);
    EXPECT_EQ(getactivepage(), 0);
    swapbuffers();
    EXPECT_EQ(getvisualpage(), 0);
    EXPECT_EQ(getactivepage(), 1);
}

TEST_F(Painting, TheSystemsRepaintCoversExactlyTheUncoveredPart) {
    // The caller draws on another page meanwhile: the repaint shows the visual page.
    setrefreshinggravo(false);
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 159, 119);
    setactivepage(1);
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 159, 119);
    handle()->invalidate(gdi::Rect{20, 30, 25, 32}, true);
    EXPECT_EQ(litArea(handle()), (gdi::Rect{20, 30, 25, 32}));
    EXPECT_EQ(screenPixel(22, 31), kWhite);
}

class DoubleBuffered : public HeadlessWindowTest {
    WindowOptions options() const override {
        WindowOptions o;
        o.doubleBuffered = true;
        return o;
    }
};

TEST_F(DoubleBuffered, NothingShowsBeforeTheFirstSwap) {
    EXPECT_EQ(getactivepage(), 1);
    EXPECT_EQ(getvisualpage(), 0);
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 40, 40);
    circle(80, 60, 20);
    EXPECT_EQ(litArea(handle()), std::nullopt);
    swapbuffers();
    EXPECT_EQ(getvisualpage(), 1);
    EXPECT_EQ(getactivepage(), 0);
    EXPECT_EQ(screenPixel(20, 20), kWhite);
    swapbuffers();
    EXPECT_EQ(getvisualpage(), 0);
    EXPECT_EQ(getactivepage(), 1);
    EXPECT_EQ(screenPixel(20, 20), kBlack) << "page 0 was never drawn on";
}

// A swapped frame is shown as the page itself; drawing into that page afterwards
// leaves the screen as it was until a repaint asks for the change: whether the page
// is the visual one again (the screen keeps a copy) or not (it takes the visual page).
TEST_F(DoubleBuffered, DrawingIntoTheShownFrameLeavesTheScreenAsItWas) {
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 40, 40);
    swapbuffers();  // page 1 shown, drawing into page 0
    EXPECT_EQ(screenPixel(20, 20), kWhite);
    setrefreshinggravo(false);
    setactivepage(1);  // into the shown page, not repainted
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 40, 40);
    EXPECT_EQ(screenPixel(20, 20), kWhite) << "the screen kept the frame it showed";
    refreshallgravo();
    const gdi::ColorRef red = screenPixel(20, 20);
    EXPECT_NE(red, kWhite) << "the repaint shows the page as drawn now";

    setactivepage(0);
    setvisualpage(0);  // page 0 (black) shown as a whole frame
    EXPECT_EQ(screenPixel(20, 20), kBlack);
    setvisualpage(1);
    setactivepage(0);
    setfillstyle(SOLID_FILL, GREEN);
    bar(0, 0, 40, 40);  // into page 0 before or after the repaint of page 1
    EXPECT_EQ(screenPixel(20, 20), red) << "page 1 is shown, not page 0 as drawn now";
}

class FlatOut : public HeadlessWindowTest {
    WindowOptions options() const override {
        WindowOptions o;
        o.width = 640;
        o.height = 480;
        o.doubleBuffered = true;
        return o;
    }
};

// The painter takes the page between two drawing operations and presents without
// the lock, so a loop that never pauses neither starves it nor is held up by it.
TEST_F(FlatOut, ScreenKeepsUpWithADrawingLoopThatNeverPauses) {
    const ScreenLag lag = measureScreenLag(std::chrono::milliseconds(600), [&] {
        const auto shot = platform::headless::screenshot(handle());
        return std::optional<std::uint32_t>(shot->pixels().row(0)[0]);
    });
    EXPECT_GT(lag.framesSeen, 10 / kTimingSlack) << lag.framesDrawn << " frames drawn";
    EXPECT_LT(lag.worst, std::chrono::milliseconds(100) * kTimingSlack)
        << lag.framesSeen << " frames seen of " << lag.framesDrawn;
}

// The shown page is copied while the next frame is drawn into the other one; a
// frame drawn into the page being copied (the one swapbuffers has just made
// active) waits for the copy, so what the screen shows is always one frame: its
// top left pixel and its right column, drawn band by band, in one colour.
TEST_F(FlatOut, EveryFrameShownIsOneFrameWhole) {
    std::atomic<bool> done{false};
    std::atomic<int> screens{0}, mixed{0};
    std::thread reader([&] {
        while (!done.load()) {
            const auto shot = platform::headless::screenshot(handle());
            if (!shot) continue;
            const gdi::PixelView v = shot->pixels();
            const gdi::Pixel top = v.row(0)[0];
            for (int y = 0; y < v.height; y += 8)
                if (v.row(y)[v.width - 1] != top) {
                    ++mixed;
                    break;
                }
            ++screens;
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (int n = 0; std::chrono::steady_clock::now() < end; ++n) {
        const std::uint32_t rgb = frameColor(n);
        setfillstyle(SOLID_FILL, COLOR((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        // Only what the reader compares, so that frames come far faster than copies.
        bar(0, 0, 1, 1);
        for (int y = 0; y <= getmaxy(); y += 16) bar(getmaxx(), y, getmaxx() + 1, y + 16);
        swapbuffers();
    }
    done.store(true);
    reader.join();
    EXPECT_GT(screens.load(), 20 / kTimingSlack);
    EXPECT_EQ(mixed.load(), 0) << "of " << screens.load() << " screens read";
}

TEST(Delay, ZeroAndNegativeReturnAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    delay(0);
    delay(-5);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace gravo::test
