// Library windows as real Win32 windows (under Wine in CI): the window and its
// table entry, painted pixels read back from the system, keys and clicks posted to
// the system window arriving as on every backend, the close box, the system menu.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <thread>

#include "graphics.h"
#include "platform/backend.h"
#include "platform/win32/inspect.h"
#include "support/headless_window.h"
#include "window/system_menu.h"
#include "window/window_table.h"

namespace gravo::test {
namespace {

using namespace std::chrono_literals;

class Win32Window : public ::testing::Test {
protected:
    void SetUp() override {
        id_ = initwindow(200, 150, "win32 test", 40, 30);
        ASSERT_GE(id_, 0);
        ASSERT_STREQ(platform::backend().name(), "win32");
        settle(handle());
        const auto system = platform::win32::systemWindow(handle());
        ASSERT_TRUE(system.has_value());
        hwnd_ = static_cast<HWND>(*system);
    }
    void TearDown() override { closegraph(WIN_ALL); }

    platform::WindowHandle handle() const { return windowHandle(id_); }
    HWND hwnd() const { return hwnd_; }

    // The system's picture of a client pixel, as a device color 0x00BBGGRR.
    gdi::ColorRef shownPixel(int x, int y) const {
        HDC dc = GetDC(hwnd_);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hwnd_, dc);
        return c;
    }

    int id_ = -1;
    HWND hwnd_ = nullptr;
};

TEST_F(Win32Window, IsASystemWindowOfTheClientSizeInTheTable) {
    EXPECT_TRUE(IsWindow(hwnd()));
    RECT client{};
    ASSERT_TRUE(GetClientRect(hwnd(), &client));
    EXPECT_EQ(client.right, handle()->clientSize().width);
    EXPECT_EQ(client.bottom, handle()->clientSize().height);
    EXPECT_EQ(getcurrentwindow(), id_);
    char title[64] = {};
    GetWindowTextA(hwnd(), title, sizeof title);
    EXPECT_STREQ(title, "win32 test");
}

TEST_F(Win32Window, ShowsTheVisualPagesPixels) {
    setfillstyle(SOLID_FILL, YELLOW);
    bar(10, 10, 59, 39);
    putpixel(100, 80, LIGHTRED);
    settle(handle());
    for (const auto& [x, y] : {std::pair{10, 10}, {30, 20}, {59, 39}, {60, 20}, {100, 80}})
        EXPECT_EQ(shownPixel(x, y), pagePixel(windowRecord(id_), x, y, 0)) << x << ", " << y;
    EXPECT_NE(shownPixel(30, 20), 0u);  // the bar, not the background
    EXPECT_EQ(shownPixel(60, 20), 0u);
}

TEST_F(Win32Window, PostedKeysGiveTheCodesOfEveryBackend) {
    // The scan code and flags as the keyboard driver sets them (extended for the arrows).
    PostMessageA(hwnd(), WM_KEYDOWN, VK_LEFT, 0x014B0001);
    PostMessageA(hwnd(), WM_KEYUP, VK_LEFT, static_cast<LPARAM>(0xC14B0001));
    PostMessageA(hwnd(), WM_KEYDOWN, 'H', 0x00230001);
    PostMessageA(hwnd(), WM_KEYUP, 'H', static_cast<LPARAM>(0xC0230001));
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 75);  // left arrow
    const int h = getch();
    EXPECT_TRUE(h == 'h' || h == 'H') << h;
}

// Waits until the key's bits, read without taking the press, hold that mask.
bool keyStateBecomes(int key, int mask, int bits) {
    for (int i = 0; i < 200 && (GRAVO__keystate(key, false) & mask) != bits; ++i)
        std::this_thread::sleep_for(10ms);
    return (GRAVO__keystate(key, false) & mask) == bits;
}

TEST_F(Win32Window, KeysHeldAreInTheKeyStateUntilLetGoOrTheFocusGoes) {
    PostMessageA(hwnd(), WM_KEYDOWN, VK_SHIFT, 0x00360001);  // the right Shift's scan code
    ASSERT_TRUE(keyStateBecomes(VK_RSHIFT, GRAVO__KEY_DOWN, GRAVO__KEY_DOWN));
    EXPECT_TRUE(GRAVO__keystate(VK_SHIFT, false) & GRAVO__KEY_DOWN);
    EXPECT_FALSE(GRAVO__keystate(VK_LSHIFT, false) & GRAVO__KEY_DOWN);
    PostMessageA(hwnd(), WM_KEYUP, VK_SHIFT, static_cast<LPARAM>(0xC0360001));
    ASSERT_TRUE(keyStateBecomes(VK_SHIFT, GRAVO__KEY_DOWN, 0));
    EXPECT_EQ(GRAVO__keystate(VK_RSHIFT, true), GRAVO__KEY_PRESSED | GRAVO__KEY_TOGGLED);
    EXPECT_EQ(GRAVO__keystate(VK_RSHIFT, true), GRAVO__KEY_TOGGLED);

    PostMessageA(hwnd(), WM_KEYDOWN, 'Q', 0x00100001);
    ASSERT_TRUE(keyStateBecomes('Q', GRAVO__KEY_DOWN, GRAVO__KEY_DOWN));
    PostMessageA(hwnd(), WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(keyStateBecomes('Q', GRAVO__KEY_DOWN, 0));
    while (kbhit()) getch();
}

TEST_F(Win32Window, ClicksReachTheMouseQueues) {
    PostMessageA(hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
    PostMessageA(hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(12, 34));
    // The system's queue is not the library's: wait until the click has come through.
    auto& queue = windowRecord(id_).click_queues[WM_LBUTTONDOWN - WM_MOUSEMOVE];
    for (int i = 0; i < 200 && queue.empty(); ++i) std::this_thread::sleep_for(10ms);
    const auto click = queue.pop();
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(click->x, 12);
    EXPECT_EQ(click->y, 34);
}

TEST_F(Win32Window, TheCloseBoxIsRefusedWhenClosingDoesNotEndTheProgram) {
    PostMessageA(hwnd(), WM_CLOSE, 0, 0);
    std::this_thread::sleep_for(200ms);  // time for the close box to be refused
    settle(handle());
    EXPECT_TRUE(IsWindow(hwnd()));
    EXPECT_EQ(getcurrentwindow(), id_);
}

TEST_F(Win32Window, TheSystemMenuHoldsTheLibrarysEntries) {
    HMENU menu = GetSystemMenu(hwnd(), FALSE);
    ASSERT_NE(menu, nullptr);
    for (const SystemMenuEntry& e : kSystemMenuEntries) {
        char text[64] = {};
        ASSERT_GT(GetMenuStringA(menu, static_cast<UINT>(e.id), text, sizeof text, MF_BYCOMMAND), 0)
            << e.text;
        EXPECT_STREQ(text, e.text);
    }
}

// The system's file dialog of this process, once it is there with its name box. Other
// test processes share Wine's desktop and may show dialogs of their own meanwhile.
HWND waitForFileDialog() {
    for (int i = 0; i < 500; ++i) {
        HWND found = nullptr;
        EnumWindows(
            [](HWND h, LPARAM out) -> BOOL {
                char name[16] = {};
                GetClassNameA(h, name, sizeof name);
                DWORD process = 0;
                GetWindowThreadProcessId(h, &process);
                if (process != GetCurrentProcessId() || std::string(name) != "#32770" ||
                    !IsWindowVisible(h) || !GetDlgItem(h, IDOK) ||
                    !(GetDlgItem(h, 0x47C) || GetDlgItem(h, 0x480)))
                    return TRUE;
                *reinterpret_cast<HWND*>(out) = h;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        if (found) return found;
        std::this_thread::sleep_for(10ms);
    }
    return nullptr;
}

TEST_F(Win32Window, SaveImageAsFromTheMenuSavesThroughTheSystemsDialog) {
    setfillstyle(SOLID_FILL, YELLOW);
    bar(0, 0, 19, 9);
    char folder[MAX_PATH] = {};
    ASSERT_GT(GetTempPathA(sizeof folder, folder), 0u);
    const std::string chosen = std::string(folder) + "gravo_menu_shot";
    DeleteFileA((chosen + ".BMP").c_str());

    PostMessageA(hwnd(), WM_SYSCOMMAND, 4, 0);
    HWND dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr) << "no save dialog appeared";
    // The window goes on answering while the dialog is open.
    EXPECT_TRUE(handle()->waitForIdle(5s));
    // The file name box of the system's dialog (cmb13 in the newer style, edt1 in the older).
    ASSERT_TRUE(SetDlgItemTextA(dialog, 0x47C, chosen.c_str()) ||
                SetDlgItemTextA(dialog, 0x480, chosen.c_str()));
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));

    WIN32_FILE_ATTRIBUTE_DATA saved{};
    for (int i = 0; i < 500 && !GetFileAttributesExA((chosen + ".BMP").c_str(), GetFileExInfoStandard, &saved); ++i)
        std::this_thread::sleep_for(10ms);
    settle(handle());
    ASSERT_TRUE(GetFileAttributesExA((chosen + ".BMP").c_str(), GetFileExInfoStandard, &saved))
        << "nothing saved as " << chosen << ".BMP";
    // The whole page and one column and row past it, at 24 bits: 54 + 484 * 151 bytes.
    const RECT client = [&] { RECT r{}; GetClientRect(hwnd(), &r); return r; }();
    const long rowBytes = ((client.right + 1) * 3 + 3) / 4 * 4;
    EXPECT_EQ(static_cast<long>(saved.nFileSizeLow), 54 + rowBytes * (client.bottom + 1));
    DeleteFileA((chosen + ".BMP").c_str());
}

TEST(Win32WindowExit, TheCloseBoxEndsTheProgramWhenClosingExits) {
    EXPECT_EXIT(
        {
            const int id = initwindow(100, 80, "closing", 0, 0, false, true);
            if (id < 0) std::exit(3);
            settle(windowHandle(id));
            const auto system = platform::win32::systemWindow(windowHandle(id));
            PostMessageA(static_cast<HWND>(*system), WM_CLOSE, 0, 0);
            std::this_thread::sleep_for(10s);
            std::exit(4);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace gravo::test
