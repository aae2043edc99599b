// The message queue every backend shares: posting and sending across threads, quit,
// paint requests merging into one paint of exactly what was marked, character
// translation, the default handling and the routing of pointer and key input.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "support/owned_window.h"
#include "platform/headless/inspect.h"
#include "platform/last_error.h"
#include "platform/update_region.h"

namespace gravo::test {
namespace {

namespace p = platform;
namespace wm = platform::wm;

// Drives a window's message queue from the test thread and checks what reached the window
// procedure. The fixture's tests open a window of one recording class, act on it by posting,
// sending, invalidating or injecting input, and then read the log in the shared recording().
// Because the window handles its messages on a thread of its own, a test first waits for idle or
// joins before it reads that log. The tests at the end need no fixture: they check the errors of
// class and window creation, and the region arithmetic behind merged paints.
class WindowQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        p::chooseBackend(p::kHeadlessBackend);
        // Registered once for the suite, because registering a name a second time fails.
        p::registerClass({kRecordingClass, p::cs::DoubleClicks, &recordingProcedure, 0x000000});
    }
    void SetUp() override {
        // The recording outlives each test, so it is emptied under its mutex before the next
        // window starts logging.
        std::lock_guard lock(recording().mutex);
        recording().messages.clear();
        recording().paints.clear();
    }
    static p::WindowParams params(std::uint32_t style = p::ws::Caption | p::ws::SysMenu) {
        p::WindowParams params;
        params.className = kRecordingClass;
        params.title = "queue";
        params.style = style;
        params.position = {10, 10};
        // The frame and title take 6 pixels of the width and 25 of the height.
        params.size = {106, 125};  // client 100 x 100 with a title
        return params;
    }
};

TEST_F(WindowQueue, PostedMessagesArriveInOrderAndSendReturnsTheResult) {
    OwnedWindow w(params());
    for (std::uintptr_t i = 0; i < 5; ++i) w->post(kAppMessage, i, 0);
    // The recording procedure answers kAppMessage with twice its wParam, so 21 gives 42. The sent
    // message is logged as well, and the loop below drops it by that value to leave the posted
    // ones.
    EXPECT_EQ(w->send(kAppMessage, 21, 0), 42);
    ASSERT_TRUE(w->waitForIdle(std::chrono::seconds(5)));
    std::vector<std::uintptr_t> posted;
    for (const auto& m : recording().of(kAppMessage))
        if (m.wParam != 21) posted.push_back(m.wParam);
    EXPECT_EQ(posted, (std::vector<std::uintptr_t>{0, 1, 2, 3, 4}));
}

TEST_F(WindowQueue, SendsFromManyThreadsAllComeBack) {
    OwnedWindow w(params());
    std::vector<std::thread> senders;
    std::atomic<int> right{0};
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // Every value is unique across the threads, so a result handed to the wrong sender
                // shows up: thread 3 at i = 49 sends 3049 and must get 6098.
                const auto v = static_cast<std::uintptr_t>(t * 1000 + i);
                if (w->send(kAppMessage, v, 0) == static_cast<std::intptr_t>(2 * v)) ++right;
            }
        });
    for (auto& s : senders) s.join();
    EXPECT_EQ(right.load(), 200);
}

TEST_F(WindowQueue, QuitEndsTheLoopAfterWhatWasPostedBefore) {
    OwnedWindow w(params());
    w->post(kAppMessage, 1, 0);
    // Quit queues behind the message posted above, which must still be handled before the loop
    // ends; join then returns the 7.
    w.quit(7);
    EXPECT_EQ(w.join(), 7);
    EXPECT_EQ(recording().of(kAppMessage).size(), 1u);
}

TEST_F(WindowQueue, AHiddenWindowIsNotPainted) {
    OwnedWindow w(params(), /*show=*/false);
    // Neither a partial nor a whole-window mark may cause a paint while the window is hidden.
    w->invalidate(gdi::Rect{0, 0, 10, 10});
    w->invalidate();
    ASSERT_TRUE(w->waitForIdle(std::chrono::seconds(5)));
    EXPECT_TRUE(recording().paints.empty());
}

TEST_F(WindowQueue, MarkedRectanglesMergeIntoOnePaintWhenTheQueueIsEmpty) {
    OwnedWindow w(params());
    // Lets the paint caused by showing finish first, so that paints[1] below can only come from
    // the marks made here.
    ASSERT_TRUE(w->waitForIdle(std::chrono::seconds(5)));
    ASSERT_EQ(recording().paints.size(), 1u) << "showing paints the whole window once";
    // Holds the owner thread inside its procedure until the gate is released. Without waitEntered
    // the owner could paint between two marks, and the count of paints would depend on timing.
    w->post(kBlockRequest, 0, 0);
    gate().waitEntered();
    // Marked from another thread while the owner is busy, with messages in between.
    for (int i = 0; i < 3; ++i) w->post(kAppMessage, static_cast<std::uintptr_t>(i), 0);
    w->invalidate(gdi::Rect{0, 0, 10, 10});
    w->invalidate(gdi::Rect{2, 2, 5, 5});  // inside the first
    w->invalidate(gdi::Rect{50, 50, 60, 55});
    w->invalidate(gdi::Rect{90, 95, 200, 200});  // clipped to the client area
    // Posted after the marks, yet it must be handled before the paint.
    w->post(kAppMessage, 3, 0);
    gate().release();
    ASSERT_TRUE(w->waitForIdle(std::chrono::seconds(5)));

    ASSERT_EQ(recording().paints.size(), 2u);
    const std::vector<gdi::Rect> expected{{0, 0, 10, 10}, {50, 50, 60, 55}, {90, 95, 100, 100}};
    EXPECT_EQ(recording().paints[1], expected);
    EXPECT_EQ(recording().numbers().back(), wm::Paint) << "after every posted message";

    // The screen got exactly those parts from the second paint (color 2).
    const auto shot = p::headless::screenshot(w.get());
    ASSERT_TRUE(shot.has_value());
    int second = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) second += shot->pixels().row(y)[x] == gdi::toPixel(2);
    // 10 x 10, 10 x 5 and the clipped 10 x 5; the rectangle inside the first adds nothing.
    EXPECT_EQ(second, 100 + 50 + 50);
}

TEST_F(WindowQueue, KeyDownsWithACharacterAreFollowedByIt) {
    OwnedWindow w(params());
    p::KeyEvent k;
    k.virtualKey = 'A';
    k.character = 'a';
    w->post(kAppMessage, 0, 0);
    p::headless::injectKey(w.get(), k);
    // With Alt held, the same key must arrive as the Sys pair instead.
    k.alt = true;
    p::headless::injectKey(w.get(), k);
    k.alt = false;
    k.virtualKey = p::vk::Left;
    // The event is reused, so the character has to go, or the arrow key would be followed by one
    // too.
    k.character.reset();
    k.extended = true;
    p::headless::injectKey(w.get(), k);
    ASSERT_TRUE(w->waitForIdle(std::chrono::seconds(5)));
    std::vector<std::uint32_t> keys;
    for (auto n : recording().numbers())
        if (n >= wm::KeyDown && n <= wm::SysChar) keys.push_back(n);
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{wm::KeyDown, wm::Char, wm::SysKeyDown, wm::SysChar,
                                                wm::KeyDown}));
    const auto chars = recording().of(wm::Char);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, 'a');
    const auto downs = recording().of(wm::KeyDown);
    // Index 1 is the arrow key, since the Alt press was logged as SysKeyDown and not as KeyDown.
    EXPECT_EQ(static_cast<std::uint32_t>(downs[1].lParam) & p::kf::Extended, p::kf::Extended);
    EXPECT_EQ(static_cast<std::uint32_t>(downs[0].lParam) & 0xFFFF, 1u) << "repeat count 1";
}

TEST_F(WindowQueue, AltF4AsksToClose) {
    OwnedWindow w(params());
    p::KeyEvent k;
    k.virtualKey = p::vk::F4;
    k.alt = true;
    p::headless::injectKey(w.get(), k);
    ASSERT_TRUE(w->waitForIdle(std::chrono::seconds(5)));
    EXPECT_EQ(recording().of(wm::Close).size(), 1u);
    // The default handling of close destroys the window.
    EXPECT_EQ(recording().of(wm::Destroy).size(), 1u);
}

TEST_F(WindowQueue, PointerOutsideTheClientAreaGivesFrameMessages) {
    OwnedWindow w(params());
    const gdi::Point o = w->clientOrigin();
    p::PointerEvent e;
    e.kind = p::PointerEvent::Kind::Press;
    e.screen = {o.x + 10, o.y - 5};  // on the title bar
    p::headless::injectPointer(w.get(), e);
    e.kind = p::PointerEvent::Kind::Release;
    e.screen = {o.x + 40, o.y + 30};  // dragged: the window followed the pointer
    p::headless::injectPointer(w.get(), e);
    ASSERT_TRUE(w->waitForIdle(std::chrono::seconds(5)));
    const auto down = recording().of(wm::NcLButtonDown);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(static_cast<std::intptr_t>(down[0].wParam), p::ht::Caption);
    EXPECT_EQ(down[0].lParam, p::makeLParam(o.x + 10, o.y - 5)) << "screen coordinates";
    // The drag went from (10, -5) to (40, 30) relative to the old origin, so the window moved by
    // (30, 35).
    EXPECT_EQ(w->clientOrigin(), (gdi::Point{o.x + 30, o.y + 35}));
    EXPECT_TRUE(recording().of(wm::LButtonDown).empty());
}

TEST_F(WindowQueue, MouseMessagesCarryClientPositionAndKeyState) {
    OwnedWindow w(params());
    const gdi::Point o = w->clientOrigin();
    p::PointerEvent e;
    e.kind = p::PointerEvent::Kind::Press;
    e.button = p::PointerEvent::Button::Right;
    e.screen = {o.x + 7, o.y + 9};
    e.shift = true;
    p::headless::injectPointer(w.get(), e);
    ASSERT_TRUE(w->waitForIdle(std::chrono::seconds(5)));
    const auto down = recording().of(wm::RButtonDown);
    ASSERT_EQ(down.size(), 1u);
    // The event is given in screen coordinates, and the message must have the client origin
    // subtracted.
    EXPECT_EQ(down[0].lParam, p::makeLParam(7, 9));
    // The flags include the button being pressed, not just the modifier.
    EXPECT_EQ(down[0].wParam, p::mk::RButton | p::mk::Shift);
}

TEST(WindowCreation, FailsWithTheSystemsText) {
    // Without the fixture, the test has to choose the backend itself.
    p::chooseBackend(p::kHeadlessBackend);
    p::WindowParams params;
    params.className = "NoSuchClass";
    EXPECT_EQ(p::createWindow(params), nullptr);
    EXPECT_EQ(p::lastError(), "Cannot find window class.");
    // The class must exist here, so that the next failure comes from the negative width and not
    // from the name.
    p::registerClass({"SizeClass", 0, &recordingProcedure, 0});
    params.className = "SizeClass";
    params.size = {-1, 10};
    EXPECT_EQ(p::createWindow(params), nullptr);
    EXPECT_EQ(p::lastError(), p::kErrorInvalidParameter);
    EXPECT_FALSE(p::registerClass({"SizeClass", 0, &recordingProcedure, 0}));
    EXPECT_EQ(p::lastError(), "Class already exists.");
    // The refused duplicate left the first registration in place, so one unregister succeeds and
    // the second finds nothing.
    EXPECT_TRUE(p::unregisterClass("SizeClass"));
    EXPECT_FALSE(p::unregisterClass("SizeClass"));
}

TEST(UpdateRegion, MergesContainedPartsAndClipsToTheBounds) {
    p::UpdateRegion r({100, 50});
    r.add({10, 10, 20, 20});
    // Lies inside the existing part and is dropped.
    r.add({12, 12, 15, 15});
    EXPECT_EQ(r.parts().size(), 1u);
    r.add({0, 0, 30, 30});  // covers the first
    EXPECT_EQ(r.parts(), (std::vector<gdi::Rect>{{0, 0, 30, 30}}));
    r.add({90, 40, 500, 500});
    // Clipping moves its left edge to 0, where its right edge already is, so no width remains.
    r.add({-5, -5, 0, 10});  // nothing left after clipping
    EXPECT_EQ(r.parts(), (std::vector<gdi::Rect>{{0, 0, 30, 30}, {90, 40, 100, 50}}));
    // The box also spans the unmarked area between the two parts.
    EXPECT_EQ(r.boundingBox(), (gdi::Rect{0, 0, 100, 50}));
    EXPECT_EQ(r.take().size(), 2u);
    EXPECT_TRUE(r.empty());
}

TEST(UpdateRegion, ManyScatteredPartsCollapseIntoTheirBox) {
    p::UpdateRegion r({1000, 10});
    // The loop includes its limit and so adds kMaxParts + 1 separate one-pixel parts, one more
    // than the region keeps apart. The last starts at kMaxParts * 10, which gives the box its
    // right edge one pixel further.
    for (int i = 0; i <= static_cast<int>(p::UpdateRegion::kMaxParts); ++i)
        r.add({i * 10, 0, i * 10 + 1, 1});
    EXPECT_EQ(
        r.parts(),
        (std::vector<gdi::Rect>{{0, 0, static_cast<int>(p::UpdateRegion::kMaxParts) * 10 + 1, 1}}));
}

}  // namespace
}  // namespace gravo::test
