// What the window shows after each drawing operation: the repaint rectangle it
// asks for, read on the headless backend's screen. The page is first painted
// white with automatic refresh off, so that exactly the requested rectangle turns
// white on the screen.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "draw_window.h"
#include "platform/headless/inspect.h"

namespace gravo::test {
namespace {

class Refresh : public DrawWindow {
protected:
    // What the window shows this moment (without waiting for its thread).
    Picture shownNow() const { return Picture::of(platform::headless::screenshot(handle())->pixels()); }

    static gdi::ColorRef at(const Picture& b, int x, int y) { return gdi::toColorRef(b.at(x, y)); }

    // Waits until the screen satisfies done, for at most two seconds.
    bool waitFor(const std::function<bool(const Picture&)>& done) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done(shownNow())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static bool allBlack(const Picture& b) {
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x) {
                if (at(b, x, y) != 0) return false;
            }
        }
        return true;
    }

    // Paints the marker pixel and waits until the screen shows it: every repaint
    // asked for before has been painted by then.
    bool sync(int color, gdi::ColorRef device) const {
        putpixel(kWidth - 1, kHeight - 1, color);
        return waitFor(
            [device](const Picture& b) { return at(b, kWidth - 1, kHeight - 1) == device; });
    }

    // A black screen over a white page that has not been shown.
    void prepare() const {
        setviewport(0, 0, kWidth, kHeight, 0);
        setrefreshinggravo(true);
        setbkcolor(BLACK);
        cleardevice();
        ASSERT_TRUE(sync(RED, kRed));
        ASSERT_TRUE(sync(BLACK, 0));
        ASSERT_TRUE(allBlack(shownNow()));
        setrefreshinggravo(false);
        setcolor(WHITE);
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        setfillstyle(SOLID_FILL, WHITE);
        bar(0, 0, kWidth, kHeight);
        setrefreshinggravo(true);
    }

    // After the operation, a marker pixel asks for a paint of its own; once it shows,
    // every earlier request has been painted. The screen must then be white exactly
    // on the expected window pixels (all of them with nullopt).
    void expectShown(const std::optional<gdi::Rect>& expected, const std::string& what) const {
        setviewport(0, 0, kWidth, kHeight, 0);
        setrefreshinggravo(true);
        ASSERT_TRUE(sync(RED, kRed)) << what;
        const Picture shown = shownNow();
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (x == kWidth - 1 && y == kHeight - 1) continue;
                const bool inside = !expected || expected->contains({x, y});
                wrong += at(shown, x, y) != (inside ? kWhite : 0u) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << what;
    }
};

TEST_F(Refresh, OperationsAskForTheirOwnRectangle) {
    struct Case {
        std::string what;
        std::function<void()> draw;
        gdi::Rect expected;
    };
    const Case cases[] = {
        {"line", [] { line(10, 10, 20, 30); }, {10, 10, 21, 31}},
        {"line reversed", [] { line(20, 30, 10, 10); }, {10, 10, 21, 31}},
        // A pen of width 3 reaches past the ends and the sides: its width all round.
        {"thick line",
         [] {
             setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
             line(10, 10, 20, 10);
         },
         {7, 7, 24, 14}},
        {"thick rectangle",
         [] {
             setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
             rectangle(10, 10, 20, 20);
         },
         {7, 7, 24, 24}},
        {"thick circle",
         [] {
             setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
             circle(50, 50, 10);
         },
         {37, 37, 64, 64}},
        {"lineto",
         [] {
             moveto(5, 5);
             lineto(1, 9);
         },
         {1, 5, 6, 10}},
        {"linerel",
         [] {
             moveto(5, 5);
             linerel(-4, 4);
         },
         {1, 5, 6, 10}},
        {"rectangle", [] { rectangle(10, 10, 20, 20); }, {10, 10, 21, 21}},
        {"bar", [] { bar(10, 10, 20, 20); }, {10, 10, 21, 21}},
        {"bar3d", [] { bar3d(10, 20, 50, 60, 10, 1); }, {10, 15, 61, 61}},
        // The rise is depth x tan 30 degrees, truncated: 11, 14, 57 and -5.
        {"bar3d depth 20", [] { bar3d(10, 100, 50, 140, 20, 0); }, {10, 89, 71, 141}},
        {"bar3d depth 25", [] { bar3d(10, 100, 50, 140, 25, 1); }, {10, 86, 76, 141}},
        {"bar3d depth 100", [] { bar3d(10, 100, 50, 140, 100, 1); }, {10, 43, 151, 141}},
        {"bar3d depth -10", [] { bar3d(10, 100, 50, 140, -10, 1); }, {10, 105, 41, 141}},
        {"putpixel", [] { putpixel(7, 8, WHITE); }, {7, 8, 8, 9}},
        {"circle", [] { circle(50, 50, 10); }, {40, 40, 61, 61}},
        {"arc", [] { arc(50, 50, 0, 90, 10); }, {40, 40, 61, 61}},
        {"ellipse", [] { ellipse(50, 50, 0, 90, 20, 10); }, {30, 40, 71, 61}},
        {"fillellipse", [] { fillellipse(50, 50, 20, 10); }, {30, 40, 71, 61}},
        {"sector", [] { sector(50, 50, 0, 90, 20, 10); }, {30, 40, 71, 61}},
        {"pieslice", [] { pieslice(50, 50, 0, 90, 10); }, {40, 40, 61, 61}},
        {"viewport corner",
         [] {
             setviewport(100, 50, 300, 300, 1);
             refreshgravo(0, 0, 0, 0);  // nothing
             line(0, 0, 10, 10);
         },
         {100, 50, 111, 61}},
    };
    for (const auto& c : cases) {
        prepare();
        c.draw();
        expectShown(c.expected, c.what);
    }
}

TEST_F(Refresh, WholeWindowRequestsIgnoreTheAutomaticRefreshSwitch) {
    // Static storage lets the lambdas below use the points and the block without capturing them.
    static const int triangle[] = {0, 0, 10, 0, 10, 10};
    static std::vector<unsigned char> block(static_cast<std::size_t>(imagesize(0, 0, 3, 3)));
    getimage(0, 0, 3, 3, block.data());
    struct Case {
        std::string what;
        std::function<void()> draw;
    };
    // The drawing is white on an already white page, or changes nothing, so the page looks the
    // same afterwards and only the size of the repaint is measured. The cases that draw nothing
    // still ask for the whole window.
    const Case cases[] = {
        {"drawpoly", [] { drawpoly(3, triangle); }},
        {"fillpoly", [] { fillpoly(3, triangle); }},
        {"drawpoly without points", [] { drawpoly(0, triangle); }},
        {"floodfill at a border seed", [] { floodfill(5, 5, WHITE); }},
        {"putimage with an unknown op", [] { putimage(0, 0, block.data(), 7); }},
        {"clearviewport on a white background",
         [] {
             setbkcolor(WHITE);
             clearviewport();
         }},
        {"cleardevice on a white background",
         [] {
             setbkcolor(WHITE);
             cleardevice();
         }},
    };
    for (const auto& c : cases) {
        prepare();
        // prepare leaves automatic refresh on. With it off, a request that obeyed the switch would
        // be lost and the screen would stay black.
        setrefreshinggravo(false);
        c.draw();
        expectShown(std::nullopt, c.what);
    }
}

TEST_F(Refresh, RectanglesAreDroppedWithAutomaticRefreshOff) {
    prepare();
    setrefreshinggravo(false);
    line(10, 10, 20, 30);
    bar(30, 30, 40, 40);
    // Turning the switch on again does not bring back the requests made while it was off: they are
    // dropped, not postponed.
    setrefreshinggravo(true);
    expectShown(gdi::Rect{0, 0, 0, 0}, "nothing");
}

// A repaint caused by one of these calls would show as white, since the page is white and the
// screen black. The small viewport set here is undone by expectShown before it draws the marker.
TEST_F(Refresh, SettingsChangeNothingOnTheScreen) {
    prepare();
    setcolor(RED);
    setbkcolor(BLUE);
    setfillstyle(HATCH_FILL, GREEN);
    setlinestyle(DASHED_LINE, 0, 3);
    setwritemode(1);
    setviewport(10, 10, 20, 20, 1);
    moveto(3, 3);
    getpixel(0, 0);
    expectShown(gdi::Rect{0, 0, 0, 0}, "settings");
}

class RefreshDoubleBuffered : public Refresh {
protected:
    WindowOptions options() const override {
        WindowOptions o = Refresh::options();
        o.doubleBuffered = true;
        return o;
    }
};

TEST_F(RefreshDoubleBuffered, HiddenPageIsNeverShownUntilSwapped) {
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, kWidth, kHeight);
    fillpoly(3, std::vector<int>{0, 0, 100, 0, 100, 100}.data());
    cleardevice();
    setfillstyle(SOLID_FILL, YELLOW);
    bar(0, 0, 10, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(allBlack(shownNow()));
    swapbuffers();
    EXPECT_TRUE(waitFor([](const Picture& b) { return at(b, 5, 5) == kYellow; }));
}

}  // namespace
}  // namespace gravo::test
