// The window procedure's handling of the frame, the window menu, system commands,
// destruction, and the record lookup by handle.
#include <gtest/gtest.h>

#include "graphics.h"
#include "platform/backend.h"
#include "platform/headless/inspect.h"
#include "support/headless_window.h"
#include "support/signal_flag.h"
#include "window/class_registration.h"
#include "window/window_table.h"

namespace gravo::test {
namespace {

namespace wm = platform::wm;
namespace ht = platform::ht;
using Kind = platform::PointerEvent::Kind;

std::intptr_t hitAt(platform::WindowHandle h, gdi::Point screen) {
    return h->send(wm::NcHitTest, 0, platform::makeLParam(screen.x, screen.y));
}

class Untitled : public HeadlessWindowTest {
    WindowOptions options() const override {
        WindowOptions o;
        o.title = "";
        o.left = 100;
        o.top = 80;
        return o;
    }
};

TEST_F(Untitled, TheFrameAnswersAsACaptionAndTheClientAsClient) {
    const gdi::Rect frame = handle()->frameRect();
    const gdi::Point client = handle()->clientOrigin();
    EXPECT_EQ(hitAt(handle(), {frame.left, frame.top}), ht::Caption);
    EXPECT_EQ(hitAt(handle(), {frame.right - 1, frame.bottom - 1}), ht::Caption);
    EXPECT_EQ(hitAt(handle(), {client.x, client.y}), ht::Client);
    EXPECT_EQ(hitAt(handle(), {frame.left - 50, frame.top}), ht::Caption)
        << "outside, the default answer is not client either";
}

TEST_F(Untitled, DraggingTheFrameMovesTheWindowAndClicksInsideStillCount) {
    const gdi::Point before = handle()->clientOrigin();
    // Screen positions fixed up front: the window moves under the pointer.
    const auto at = [&](Kind kind, int dx, int dy) {
        platform::PointerEvent e;
        e.kind = kind;
        e.screen = {before.x + dx, before.y + dy};
        platform::headless::injectPointer(handle(), e);
    };
    at(Kind::Press, -1, -1);  // on the frame
    at(Kind::Move, 29, 19);
    at(Kind::Release, 29, 19);
    settle();
    EXPECT_EQ(handle()->clientOrigin(), (gdi::Point{before.x + 30, before.y + 20}));
    EXPECT_TRUE(record().click_queues[1].empty()) << "a press on the frame is not a client click";

    pointer(handle(), Kind::Press, {5, 6});
    settle();
    ASSERT_EQ(record().click_queues[1].size(), 1u);
    EXPECT_EQ(record().click_queues[1].snapshot().front().x, 5);
}

class Titled : public HeadlessWindowTest {};

TEST_F(Titled, KeepsTheDefaultHitTest) {
    const gdi::Rect frame = handle()->frameRect();
    const gdi::Point client = handle()->clientOrigin();
    EXPECT_EQ(hitAt(handle(), {client.x + 3, client.y - 2}), ht::Caption);
    EXPECT_EQ(hitAt(handle(), {frame.left, frame.bottom - 1}), ht::Border);
    EXPECT_EQ(hitAt(handle(), {client.x, client.y}), ht::Client);
    EXPECT_EQ(hitAt(handle(), {frame.right + 5, frame.top}), ht::Nowhere);
}

TEST_F(Titled, TheWindowMenuEndsWithTheLibrarysEntries) {
    using platform::MenuEntry;
    const auto menu = handle()->systemMenu();
    ASSERT_GE(menu.size(), 6u);
    const std::vector<MenuEntry> tail(menu.end() - 6, menu.end());
    const std::vector<MenuEntry> expected{
        MenuEntry::separator(),
        {MenuEntry::Kind::Command, 4, "Save image as..."},
        {MenuEntry::Kind::Command, 1, "Print 2\" wide..."},
        {MenuEntry::Kind::Command, 2, "Print 4.5\" wide..."},
        {MenuEntry::Kind::Command, 3, "Print 7\" wide..."},
        MenuEntry::separator(),
    };
    EXPECT_EQ(tail, expected);
}

TEST_F(Titled, SystemCommandsOfThePlatformStillWork) {
    EXPECT_EQ(handle()->send(wm::SysCommand, platform::sc::Minimize, 0), 0);
    EXPECT_EQ(handle()->send(wm::SysCommand, platform::sc::KeyMenu, 0), 0);
    EXPECT_EQ(platform::headless::windowMenuOpenings(handle()), 1);
    // Close is refused for this window: it stays open.
    EXPECT_EQ(handle()->send(wm::SysCommand, platform::sc::Close, 0), 0);
    EXPECT_EQ(getcurrentwindow(), id());
    for (unsigned command = 1; command <= 4; ++command)
        EXPECT_EQ(handle()->send(wm::SysCommand, command, 0), 0);
}

TEST_F(Titled, MoveFromTheWindowMenuMovesTheWindowWithTheArrowKeys) {
    namespace vk = platform::vk;
    const gdi::Point start = handle()->clientOrigin();
    auto movedBy = [&](int dx, int dy) { return gdi::Point{start.x + dx, start.y + dy}; };

    handle()->post(wm::SysCommand, platform::sc::Move, 0);
    pressKey(handle(), vk::Right);
    pressKey(handle(), vk::Right);
    pressKey(handle(), vk::Down);
    pressKey(handle(), 'A', 'a');  // other keys do nothing while moving
    pressKey(handle(), vk::Return);
    settle();
    EXPECT_EQ(handle()->clientOrigin(), movedBy(16, 8));
    EXPECT_EQ(kbhit(), 0) << "keys that move the window reach no program";

    // Escape puts it back where the move started; keys then reach the program again.
    handle()->post(wm::SysCommand, platform::sc::Move, 0);
    pressKey(handle(), vk::Left);
    pressKey(handle(), vk::Escape);
    pressKey(handle(), vk::Up);
    settle();
    EXPECT_EQ(handle()->clientOrigin(), movedBy(16, 8));
    ASSERT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);

    // A click ends a move as well.
    handle()->post(wm::SysCommand, platform::sc::Move, 0);
    pressKey(handle(), vk::Up);
    pointer(handle(), Kind::Press, {5, 5});
    pointer(handle(), Kind::Release, {5, 5});
    pressKey(handle(), vk::Up);
    settle();
    EXPECT_EQ(handle()->clientOrigin(), movedBy(16, 0));
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
}

std::atomic<platform::WindowHandle> destroyTarget{nullptr};
std::atomic<int> pageWidthsAfterDestroy{-1};
// Never destroyed: the window thread that raises it is not joined before exit.
test::SignalFlag& destroyHandled = *new test::SignalFlag;

// Runs on the window thread: destroys the window from inside a message, so that the
// record can still be looked at before the thread leaves its loop and frees it.
void destroyFromInside(int, int) {
    platform::WindowHandle h = destroyTarget.load();
    WindowData* w = GRAVO__GetWindowDataPtr(h);
    h->send(wm::Destroy, 0, 0);
    int widths = 0;
    for (const auto& dc : w->page_dc) widths += dc.bitmap().width();
    pageWidthsAfterDestroy = widths;
    destroyHandled.raise();
}

TEST_F(Titled, DestroyReleasesThePagesAndEndsTheLoop) {
    EXPECT_EQ(record().page_dc[3].bitmap().width(), 160);
    destroyTarget = handle();
    record().mouse_handlers[0] = &destroyFromInside;
    handle()->post(wm::MouseMove, 0, 0);
    destroyHandled.wait();
    // The thread ends on its own now; forget the window as closegraph would.
    GRAVO__WindowTable.remove(id());
    EXPECT_EQ(pageWidthsAfterDestroy.load(), 0);
}

TEST_F(Titled, LookupByHandleIsNullBeforeTheRecordIsStored) {
    platform::WindowParams params;
    params.className = kGravoWindowClass;
    params.title = "bare";
    params.size = {50, 50};
    auto bare = platform::createWindow(params);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(GRAVO__GetWindowDataPtr(bare.get()), nullptr);
    // Without a record the window procedure only gives the default handling.
    EXPECT_EQ(bare->send(wm::Close, 0, 0), 0);
    EXPECT_EQ(GRAVO__GetWindowDataPtr(handle()), &record());
}

TEST_F(Titled, DrawFrameGivesTheActivePageAndThePainterWaitsForTheShownOne) {
    WindowData& w = record();
    setactivepage(2);
    gdi::DrawingContext* dc = GRAVO__GetWingravoDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc, &w.page_dc[2]);
    // Held recursively, as cleardevice does through moveto.
    {
        PageLock again;
        EXPECT_TRUE(again);
    }
    // The shown page (0) is painted while this thread draws into another one...
    handle()->invalidate();
    EXPECT_TRUE(handle()->waitForIdle(std::chrono::seconds(5)));
    GRAVO__ReleaseWingravoDC(nullptr);
    // ...and not while it draws into the shown page itself.
    setactivepage(0);
    dc = GRAVO__GetWingravoDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc, &w.page_dc[0]);
    handle()->invalidate();
    EXPECT_FALSE(handle()->waitForIdle(std::chrono::milliseconds(100)));
    GRAVO__ReleaseWingravoDC(nullptr);
    settle();
}

}  // namespace
}  // namespace gravo::test
