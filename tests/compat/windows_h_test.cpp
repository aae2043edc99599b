// The companion's <windows.h> from C++ on headless windows: keys held and released
// as a window system reports them, the two low bits of GetAsyncKeyState and
// GetKeyState, the sides of Shift, Ctrl and Alt, mouse buttons from the pointer,
// the focus, the screen's size and message boxes nobody can answer.
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>

#include "graphics.h"
#include "platform/headless/inspect.h"
#include "support/headless_window.h"

namespace gravo::test {
namespace {

namespace p = platform;

constexpr int kDown = 0x8000;

int async(int key) {
    return static_cast<unsigned short>(GetAsyncKeyState(key));
}
int state(int key) {
    return static_cast<unsigned short>(GetKeyState(key));
}

class WindowsKeys : public HeadlessWindowTest {
protected:
    void key(std::uint32_t virtualKey, bool down, std::uint8_t scanCode = 0, bool extended = false,
             bool alt = false) {
        p::KeyEvent e;
        e.virtualKey = virtualKey;
        e.down = down;
        e.scanCode = scanCode;
        e.extended = extended;
        e.alt = alt;
        ASSERT_TRUE(p::headless::injectKey(handle(), e));
        settle();
    }
    void hold(std::uint32_t virtualKey) { key(virtualKey, true); }
    void letGo(std::uint32_t virtualKey) { key(virtualKey, false); }
};

TEST_F(WindowsKeys, HeldKeysReadDownAndTheLowBitTellsOfAPressSinceTheLastCall) {
    for (int k : std::initializer_list<int>{VK_LEFT, VK_UP, VK_SPACE, VK_RETURN, VK_ESCAPE, 'A',
                                            'Z', '7', VK_F1, VK_F12, VK_NUMPAD0, VK_NUMPAD9,
                                            VK_PRIOR, VK_DELETE, VK_PAUSE, VK_TAB, VK_BACK}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(async(k), 0);
        hold(static_cast<std::uint32_t>(k));
        EXPECT_EQ(async(k), kDown | 1);
        EXPECT_EQ(async(k), kDown);  // still held, no new press
        key(static_cast<std::uint32_t>(k), true);  // an auto-repeat is no new press
        EXPECT_EQ(async(k), kDown);
        letGo(static_cast<std::uint32_t>(k));
        EXPECT_EQ(async(k), 0);
        // Pressed and let go between two calls: up now, but pressed since the last.
        hold(static_cast<std::uint32_t>(k));
        letGo(static_cast<std::uint32_t>(k));
        EXPECT_EQ(async(k), 1);
        EXPECT_EQ(async(k), 0);
    }
    EXPECT_EQ(async(-1), 0);
    EXPECT_EQ(async(0x1FF), 0);
}

TEST_F(WindowsKeys, GetKeyStateGivesTheToggleAndLeavesThePressForGetAsyncKeyState) {
    hold(VK_CAPITAL);
    EXPECT_EQ(state(VK_CAPITAL), kDown | 1);
    letGo(VK_CAPITAL);
    EXPECT_EQ(state(VK_CAPITAL), 1);  // Caps Lock on
    EXPECT_EQ(async(VK_CAPITAL), 1);  // the press is still there to take
    hold(VK_CAPITAL);
    letGo(VK_CAPITAL);
    EXPECT_EQ(state(VK_CAPITAL), 0);  // and off again
}

TEST_F(WindowsKeys, ShiftControlAndAltReadUnderTheirSidesAndTheirGenericCodes) {
    constexpr std::uint8_t kLeftShiftScan = 0x2A, kRightShiftScan = 0x36;
    key(p::vk::Shift, true, kRightShiftScan);
    EXPECT_EQ(state(VK_RSHIFT) & kDown, kDown);
    EXPECT_EQ(state(VK_LSHIFT) & kDown, 0);
    EXPECT_EQ(state(VK_SHIFT) & kDown, kDown);
    key(p::vk::Shift, true, kLeftShiftScan);
    key(p::vk::Shift, false, kRightShiftScan);
    EXPECT_EQ(state(VK_SHIFT) & kDown, kDown);  // the left one still holds it
    key(p::vk::Shift, false, kLeftShiftScan);
    EXPECT_EQ(state(VK_SHIFT) & kDown, 0);

    key(p::vk::Control, true, 0x1D, true);  // right Ctrl: an extended key
    EXPECT_EQ(state(VK_RCONTROL) & kDown, kDown);
    EXPECT_EQ(state(VK_LCONTROL) & kDown, 0);
    EXPECT_EQ(state(VK_CONTROL) & kDown, kDown);
    key(p::vk::Control, false, 0x1D, true);
    EXPECT_EQ(state(VK_CONTROL) & kDown, 0);

    key(p::vk::Menu, true, 0x38, false, true);  // left Alt, which arrives as a system key
    EXPECT_EQ(state(VK_LMENU) & kDown, kDown);
    EXPECT_EQ(state(VK_MENU) & kDown, kDown);
    key('X', true, 0x2D, false, true);  // Alt+X: a system key too
    EXPECT_EQ(state('X') & kDown, kDown);
    key('X', false, 0x2D, false, true);
    key(p::vk::Menu, false, 0x38, false, true);
    EXPECT_EQ(state(VK_MENU) & kDown, 0);
    EXPECT_EQ(state(VK_LMENU) & kDown, 0);
}

TEST_F(WindowsKeys, MouseButtonsFollowThePointer) {
    using B = p::PointerEvent::Button;
    using K = p::PointerEvent::Kind;
    for (const auto& [button, key] : {std::pair{B::Left, VK_LBUTTON}, std::pair{B::Right, VK_RBUTTON},
                                      std::pair{B::Middle, VK_MBUTTON}}) {
        SCOPED_TRACE(key);
        pointer(handle(), K::Press, {10, 10}, button);
        settle();
        EXPECT_EQ(async(key), kDown | 1);
        pointer(handle(), K::Release, {12, 10}, button);
        settle();
        EXPECT_EQ(async(key), 0);
    }
}

TEST_F(WindowsKeys, KeysCountWhileAWindowOfTheProgramHasTheFocus) {
    EXPECT_EQ(GetActiveWindow(), reinterpret_cast<HWND>(handle()));
    EXPECT_EQ(GetForegroundWindow(), GetActiveWindow());
    hold(VK_RIGHT);
    ASSERT_TRUE(p::headless::injectFocusLoss(handle()));
    settle();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // Its key-up goes to another program: the key reads as released.
    EXPECT_EQ(async(VK_RIGHT) & kDown, 0);
}

TEST_F(WindowsKeys, AWindowShownLaterTakesTheFocus) {
    hold('W');
    const int second = initwindow(50, 40, "second", 200, 0);
    ASSERT_GE(second, 0);
    settle();
    test::settle(windowHandle(second));
    EXPECT_EQ(GetActiveWindow(), reinterpret_cast<HWND>(windowHandle(second)));
    EXPECT_EQ(async('W') & kDown, 0);
}

TEST(WindowsSystem, ScreenSizeOfTheHeadlessBackend) {
    setheadlessgravo(true);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(2), 0);
}

TEST(WindowsSystem, SleepAndTheTickCount) {
    const DWORD before = GetTickCount();
    Sleep(30);
    EXPECT_GE(GetTickCount() - before, 30u);
    static_assert(sizeof(DWORD) == 4 && sizeof(WORD) == 2 && sizeof(BYTE) == 1);
}

TEST(WindowsSystem, MessageBoxesThatNobodyCanAnswerDecline) {
    setheadlessgravo(true);
    struct Case {
        UINT style;
        int answer;
    };
    for (const Case c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL | MB_ICONWARNING, IDCANCEL},
                         Case{MB_YESNO | MB_ICONQUESTION, IDNO}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBox(nullptr, "Play again?", "Game over", c.style), c.answer);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Game over: Play again?\n");
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(GetActiveWindow(), "Saved.", nullptr, MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Saved.\n");
}

}  // namespace
}  // namespace gravo::test
