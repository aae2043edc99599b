// The companion's <windows.h> on a real X server: keys and buttons held and let go
// with XTest, read through GetAsyncKeyState while they are held; the focus moving
// away; and MessageBox answered by a stand-in dialog tool.
#include <gtest/gtest.h>

#include <windows.h>

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/x11/x11_window_test.h"
#include "support/stand_in_command.h"

namespace gravo::test {
namespace {

namespace fs = std::filesystem;

// The high bit of the 16-bit key state. The states are signed, so a held key reads as a negative
// number unless it is cast, as is done below.
constexpr int kDown = 0x8000;

// Asks GetKeyState and not GetAsyncKeyState, because the latter clears its "pressed since the last
// call" bit when read. Polling with it would use up the bit that the tests check afterwards.
bool down(int key) {
    return (static_cast<unsigned short>(GetKeyState(key)) & kDown) != 0;
}

// Waits until the condition holds (the window thread has seen the event).
bool eventually(const std::function<bool()>& condition) {
    // Gives up after 500 waits of 10 ms, about five seconds. The check after the loop covers a
    // condition that came true during the last wait.
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

using WindowsKeysOnX11 = X11WindowTest;

TEST_F(WindowsKeysOnX11, AKeyHeldReadsDownUntilItIsLetGo) {
    // Each pair joins an X keysym name with the Windows key code it must appear under. int{'A'}
    // gives that pair the same type as the others, which a braced list in a for loop needs.
    for (const auto& [keysym, key] : {std::pair{"Left", VK_LEFT}, std::pair{"space", VK_SPACE},
                                      std::pair{"a", int{'A'}}, std::pair{"F12", VK_F12},
                                      std::pair{"Shift_R", VK_RSHIFT}, std::pair{"Control_L", VK_LCONTROL}}) {
        SCOPED_TRACE(keysym);
        ASSERT_TRUE(client().pressKey(keysym));
        ASSERT_TRUE(eventually([key = key] { return down(key); }));
        // The first read returns the press bit and clears it, so the second read, with the key
        // still held, has only the high bit.
        EXPECT_EQ(GetAsyncKeyState(key), static_cast<SHORT>(kDown | 1));
        EXPECT_EQ(GetAsyncKeyState(key), static_cast<SHORT>(kDown));
        ASSERT_TRUE(client().releaseKey(keysym));
        ASSERT_TRUE(eventually([key = key] { return !down(key); }));
        // The press was already taken by the reads above, so after the release neither bit is
        // left.
        EXPECT_EQ(GetAsyncKeyState(key), 0);
    }
    while (kbhit()) getch();
}

TEST_F(WindowsKeysOnX11, TheMouseButtonsFromThePointer) {
    client().movePointerTo(xid(), 30, 30);
    // X numbers the buttons 1 left, 2 middle and 3 right.
    client().pressButton(3);
    ASSERT_TRUE(eventually([] { return down(VK_RBUTTON); }));
    client().releaseButton(3);
    ASSERT_TRUE(eventually([] { return !down(VK_RBUTTON); }));
    // The waits above left the press bit alone, so the first asynchronous read still reports the
    // click although the button is up again.
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 1);  // pressed since the last call
}

TEST_F(WindowsKeysOnX11, KeysReadReleasedOnceTheFocusIsElsewhere) {
    // X sends key events to the window with the focus, so the press has to wait until the
    // program's window has it.
    ASSERT_TRUE(eventually([this] { return GetActiveWindow() == reinterpret_cast<HWND>(handle()); }));
    ASSERT_TRUE(client().pressKey("Up"));
    ASSERT_TRUE(eventually([] { return down(VK_UP); }));
    // This connection serves only to learn the root window's id. The server owns that window, so
    // the id stays valid after the connection is closed.
    Display* display = XOpenDisplay(server().display().c_str());
    ASSERT_NE(display, nullptr);
    client().focus(DefaultRootWindow(display));
    XCloseDisplay(display);
    // The key is still physically held here, so it can read as released only because the focus was
    // lost, not because of a key-up.
    EXPECT_TRUE(eventually([] { return !down(VK_UP); }));
    EXPECT_TRUE(eventually([] { return GetActiveWindow() == nullptr; }));
    // Let go only after the checks, so that the key doesn't stay down on the server.
    client().releaseKey("Up");
}

struct BoxOptions : X11WindowTest {
    X11WindowOptions options() const override {
        X11WindowOptions o;
        // Message boxes have to work in a program that has opened no graphics window, so none is
        // opened here.
        o.openWindow = false;
        return o;
    }
};

class MessageBoxOnX11 : public BoxOptions {
protected:
    void SetUp() override {
        BoxOptions::SetUp();
        dir_ = fs::temp_directory_path() /
               ("gravo-msgbox-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        tool_.emplace(dir_, "zenity",
                      "#!/bin/sh\n"
                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n"
                      "exit $(cat \"$0.status\")\n");
    }
    void TearDown() override {
        tool_.reset();
        fs::remove_all(dir_);
        BoxOptions::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the status is on disk before the
    // tool runs. Call this before each MessageBox, as the script reads its exit code from the
    // file.
    void answer(int status) { std::ofstream(dir_ / "zenity.status") << status << "\n"; }
    std::string asked() const {
        std::ifstream in(dir_ / "zenity.args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    std::optional<StandInCommand> tool_;
};

TEST_F(MessageBoxOnX11, TheButtonPressedIsTheAnswer) {
    struct Case {
        UINT style;
        int status;  // the tool's: 0 the first button, 1 the second or closed
        int answer;
        const char* asked;
    };
    // A box with OK alone answers IDOK even when the tool reports 1, since there is no other
    // answer. With two buttons a missing icon is passed as an empty --icon-name, while
    // MB_ICONQUESTION passes no such option.
    const Case cases[] = {
        {MB_OK, 0, IDOK, "--info\n--title=Game\n--text=Well done\n--no-markup\n"},
        {MB_OK | MB_ICONERROR, 1, IDOK, "--error\n--title=Game\n--text=Well done\n--no-markup\n"},
        {MB_OKCANCEL, 0, IDOK,
         "--question\n--ok-label=OK\n--cancel-label=Cancel\n--icon-name=\n--title=Game\n"
         "--text=Well done\n--no-markup\n"},
        {MB_OKCANCEL | MB_ICONWARNING, 1, IDCANCEL,
         "--question\n--ok-label=OK\n--cancel-label=Cancel\n--icon-name=dialog-warning\n"
         "--title=Game\n--text=Well done\n--no-markup\n"},
        {MB_YESNO | MB_ICONQUESTION, 0, IDYES,
         "--question\n--ok-label=Yes\n--cancel-label=No\n--title=Game\n--text=Well done\n"
         "--no-markup\n"},
        {MB_YESNO | MB_ICONINFORMATION, 1, IDNO,
         "--question\n--ok-label=Yes\n--cancel-label=No\n--icon-name=dialog-information\n"
         "--title=Game\n--text=Well done\n--no-markup\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        answer(c.status);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBox(nullptr, "Well done", "Game", c.style), c.answer);
        // The message goes to standard error even though the dialog was shown and answered.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Game: Well done\n");
        EXPECT_EQ(asked(), c.asked);
    }
}

}  // namespace
}  // namespace gravo::test
