// The interface shared by several threads: windows closed while other threads draw
// on them or wait for keys, windows opened from many threads at once, settings
// written and read at once, special keys read by two threads, dropped drawing
// calls, and a stress of all of it. Faults show as crashes and sanitizer reports
// (the asan and tsan presets), and as wrong answers in any build.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <set>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "graphics.h"
#include "platform/headless/inspect.h"
#include "support/headless_window.h"
#include "support/signal_flag.h"
#include "window/window_table.h"

namespace gravo::test {
namespace {

using namespace std::chrono_literals;
namespace vk = platform::vk;

// A little of everything that draws, reads pixels back or changes settings.
void drawSome(int round) {
    const int polygon[] = {5, 5, 60, 10, 30, 50, 5, 40};
    setcolor(round % 16);
    line(0, 0, 79, round % 60);
    setfillstyle(round % 12, (round + 3) % 16);
    fillpoly(4, polygon);
    bar(10, 10, 30, 20);
    circle(40, 30, 10 + round % 5);
    putpixel(round % 80, 5, RED);
    unsigned char block[256];
    if (imagesize(0, 0, 3, 3) <= static_cast<int>(sizeof block)) {
        getimage(0, 0, 3, 3, block);
        putimage(20, 20, block, XOR_PUT);
    }
    (void)getpixel(1, 1);
}

// Closing the current window while another thread draws on it, at a different
// moment in each round: the call in flight finishes on a whole record and draws
// nothing more; the drawing thread's next call finds no current window and ends the
// process as documented, with status 0. A freed record would crash or show as a
// sanitizer report (a different exit).
#if defined(__SANITIZE_THREAD__)
constexpr int kCloseRounds = 12;  // a process each: slow to start under ThreadSanitizer
#elif defined(_WIN32)
constexpr int kCloseRounds = 40;  // a process each: slow to start under Wine
#else
constexpr int kCloseRounds = 200;
#endif

TEST(CloseWhileDrawing, TheCallInFlightUsesNothingFreed) {
    for (int round = 0; round < kCloseRounds; ++round) {
        EXPECT_EXIT(
            {
                setheadlessgravo(true);
                if (initwindow(80, 60, "drawn on") != 0) std::_Exit(3);
                std::thread drawer([] {
                    for (int i = 0;; ++i) drawSome(i);
                });
                std::this_thread::sleep_for(std::chrono::microseconds(37 * (round * 7 % 53)));
                closegraph(0);
                drawer.join();
            },
            ::testing::ExitedWithCode(0), "no current window")
            << "round " << round;
    }
}

// A drawing call that holds the pages longer than the 5000 ms that closing waits
// for them: closing goes ahead, and the pages stay until the call is done with them.
TEST(CloseWhileDrawing, ALongCallKeepsThePagesItWrites) {
    setheadlessgravo(true);
    const int id = initwindow(80, 60, "long call");
    ASSERT_EQ(id, 0);
    // Nothing left to paint: the destroy message is the next the window thread sees
    // (a paint would wait for the pages as long as the call holds them).
    settle(GRAVO__WindowTable.handle(id));
    SignalFlag holding;
    std::thread longCall([&] {
        PageLock page;
        holding.raise();
        std::this_thread::sleep_for(5500ms);
        // Still drawing after the window was closed under it.
        page->fillRect({0, 0, 80, 60}, gdi::Brush::solid(0x0000FF));
        (void)page->getPixel({3, 3});
    });
    holding.wait();
    const auto start = std::chrono::steady_clock::now();
    closegraph(id);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 4900ms) << "closing waits for the pages";
    EXPECT_EQ(getcurrentwindow(), WIN_NONE);
    longCall.join();
}

// A call dropped after waiting 5 s for the pages says so once per window.
TEST(DroppedCalls, AreReportedOncePerWindow) {
    setheadlessgravo(true);
    ASSERT_EQ(initwindow(80, 60, "busy"), 0);
    SignalFlag holding;
    SignalFlag done;
    std::thread holder([&] {
        PageLock page;
        holding.raise();
        done.wait();
    });
    holding.wait();
    ::testing::internal::CaptureStderr();
    std::thread a([] { line(0, 0, 10, 10); });
    std::thread b([] { bar(0, 0, 10, 10); });
    a.join();
    b.join();
    const std::string said = ::testing::internal::GetCapturedStderr();
    done.raise();
    holder.join();
    const std::string expected =
        "GRAVO: window 0: a drawing operation was dropped after waiting 5 seconds for the "
        "window's pages (reported once per window)\n";
    EXPECT_EQ(said, expected);
    closegraph(WIN_ALL);
}

// Eight threads opening and closing windows at once: every id handed out once, the
// table's count equal to the windows opened, every window closed in the end.
TEST(ManyThreads, OpenAndCloseWindowsAtOnce) {
#if defined(_WIN32)
    // Under Wine the Windows build's thread library stops at random when many threads
    // start and end at once: every thread waits inside its own locks (join, condition
    // variable teardown, the heap, deleting thread-local keys at exit), none in ours.
    GTEST_SKIP() << "hangs in the Windows build under Wine";
#endif
    setheadlessgravo(true);
    constexpr int kThreads = 8;
    constexpr int kEach = 6;
    std::vector<std::vector<int>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&ids, t] {
            for (int i = 0; i < kEach; ++i) {
                const int id = initwindow(40 + t, 30 + i, "many");
                ids[static_cast<std::size_t>(t)].push_back(id);
                if (i % 2) closegraph(id);
            }
        });
    }
    for (auto& t : threads) t.join();
    std::set<int> seen;
    for (const auto& list : ids) {
        for (int id : list) {
            EXPECT_GE(id, 0);
            EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
        }
    }
    EXPECT_EQ(GRAVO__WindowTable.count(), kThreads * kEach);
    EXPECT_EQ(*seen.rbegin(), kThreads * kEach - 1);
    // Each window was set up as its own: defaults and a black page, whoever was
    // current meanwhile.
    for (int id = 0; id < kThreads * kEach; ++id) {
        if (const WindowRef w = GRAVO__WindowTable.at(id)) {
            EXPECT_EQ(w->draw_color.load(), WHITE) << id;
            EXPECT_EQ(pagePixel(*w, 1, 1, 0), kBlack) << id;
        }
    }
    closegraph(WIN_ALL);
    for (int id = 0; id < kThreads * kEach; ++id) EXPECT_EQ(GRAVO__WindowTable.at(id), nullptr);
    EXPECT_EQ(getcurrentwindow(), WIN_NONE);
}

// Threads sharing one window's settings: each read gives a whole record that some
// thread wrote (no torn or half-written settings), and nothing races.
TEST(ManyThreads, ShareOneWindowsSettings) {
    setheadlessgravo(true);
    ASSERT_EQ(initwindow(120, 90, "shared"), 0);
    std::vector<std::thread> threads;
    std::atomic<int> torn{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &torn] {
            for (int i = 0; i < 300; ++i) {
                const int v = t * 10;
                setviewport(v, v, v + 50, v + 40, 1);
                setlinestyle(DASHED_LINE, 0, t % 2 ? THICK_WIDTH : NORM_WIDTH);
                setfillstyle(t + 1, t + 1);
                setcolor(t);
                setbkcolor(t);
                setaspectratio(t, t);
                arc(20, 20, 0, 90 * (t + 1), 10);
                viewporttype vp{};
                getviewsettings(&vp);
                if (vp.right != vp.left + 50 || vp.bottom != vp.top + 40) ++torn;
                fillsettingstype fill{};
                getfillsettings(&fill);
                if (fill.pattern != fill.color) ++torn;
                linesettingstype lines{};
                getlinesettings(&lines);
                arccoordstype arcs{};
                getarccoords(&arcs);
                int x = 0;
                int y = 0;
                getaspectratio(&x, &y);
                if (x != y) ++torn;
                (void)getcolor();
                (void)graphresult();
                (void)getmodename(0);
                lineto(i % 50, i % 40);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(torn.load(), 0);
    closegraph(WIN_ALL);
}

// Opening, drawing on and closing windows from several threads at once for a
// bounded time. Drawing goes to whichever window is current; a window that was
// current is closed together with making the first window current again (under
// the test's own lock), so that no drawing call meets the no-window ending.
TEST(ManyThreads, Stress) {
#if defined(_WIN32)
    // As OpenAndCloseWindowsAtOnce: under Wine the thread library stops at random when
    // many threads start and end at once.
    GTEST_SKIP() << "hangs at random in the Windows build under Wine";
#endif
    setheadlessgravo(true);
    const int base = initwindow(100, 80, "base");
    ASSERT_EQ(base, 0);
    std::shared_mutex currentChange;
    const auto deadline = std::chrono::steady_clock::now() + 1500ms;
    std::vector<std::thread> threads;
    std::atomic<int> rounds{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
                const int id = initwindow(60 + t, 50, t % 2 ? "" : "stress", t * 10, i % 7);
                for (int k = 0; k < 5; ++k) {
                    std::shared_lock lock(currentChange);
                    drawSome(i + k);
                    (void)kbhit();
                    if (k == 2) setcurrentwindow(id);
                    if (k == 3) swapbuffers();
                }
                std::unique_lock lock(currentChange);
                closegraph(id);
                if (getcurrentwindow() == WIN_NONE) setcurrentwindow(base);
                ++rounds;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_GT(rounds.load(), 4);
    EXPECT_EQ(getcurrentwindow(), base);
    closegraph(WIN_ALL);
}

class Keys : public HeadlessWindowTest {};

// Both bytes of a special key go to the thread that took its 0: another thread
// gets the next key instead of the code.
TEST_F(Keys, TwoReadersNeverSplitASpecialKey) {
    pressKey(handle(), vk::Up);
    typeChar(handle(), 'x');
    settle();
    SignalFlag tookFirst;
    SignalFlag mayGoOn;
    int first = -1;
    int second = -1;
    std::thread other([&] {
        first = getch();
        tookFirst.raise();
        mayGoOn.wait();
        second = getch();
    });
    tookFirst.wait();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(kbhit(), 1) << "the x";
    EXPECT_EQ(getch(), 'x') << "not the code of the key the other thread began";
    EXPECT_EQ(kbhit(), 0) << "the code is the other thread's";
    mayGoOn.raise();
    other.join();
    EXPECT_EQ(second, 72);
}

// Two threads waiting in getch at once, with keys arriving in bursts: each byte
// reaches one of them and every 0 is followed, on the same thread, by its code.
TEST_F(Keys, TwoWaitingReadersShareTheKeys) {
    constexpr int kKeys = 40;
    constexpr int kBytes = kKeys / 2 * 3 + kKeys / 2 * 2;  // Left and b, or a and b
    std::vector<int> got[2];
    std::atomic<int> taken{0};
    auto reader = [&](int r) {
        for (int byte = getch(); byte != 'q'; byte = getch()) {
            got[r].push_back(byte);
            ++taken;
        }
    };
    std::thread a(reader, 0);
    std::thread b(reader, 1);
    for (int i = 0; i < kKeys; ++i) {
        if (i % 2)
            pressKey(handle(), vk::Left);
        else
            typeChar(handle(), 'a');
        typeChar(handle(), 'b');
        if (i % 8 == 0) settle();
    }
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (taken.load() < kBytes && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(taken.load(), kBytes) << "a waiting reader slept on bytes in the queue";
    // A q for each reader ends it.
    typeChar(handle(), 'q');
    typeChar(handle(), 'q');
    a.join();
    b.join();
    for (const auto& list : got) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] != 0) continue;
            ASSERT_LT(i + 1, list.size()) << "a 0 without its code";
            EXPECT_EQ(list[i + 1], 75) << "the code follows on the same thread";
        }
    }
}

// A getch waiting while another thread closes its window: the keys typed before
// are still read; then it ends as a call without a current window does.
TEST(GetchAcrossAClose, EndsAsWithoutAWindow) {
    EXPECT_EXIT(
        {
            // A getch that never returns fails the test, not the run.
            std::thread([] {
                std::this_thread::sleep_for(20s);
                std::_Exit(9);
            }).detach();
            setheadlessgravo(true);
            if (initwindow(80, 60, "keys") != 0) std::_Exit(3);
            typeChar(GRAVO__WindowTable.handle(0), 'q');
            settle(GRAVO__WindowTable.handle(0));
            std::thread([] {
                std::this_thread::sleep_for(100ms);
                closegraph(0);
            }).detach();
            if (getch() != 'q') std::_Exit(4);
            getch();
            std::_Exit(5);
        },
        ::testing::ExitedWithCode(0), "no current window");
}

}  // namespace
}  // namespace gravo::test
