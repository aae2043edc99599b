// The window menu's "Save image as..." end to end on X: chosen with the keyboard in
// the menu, answered by a stand-in dialog tool that waits until the test lets it
// go, while the window goes on painting what the program draws meanwhile; the
// answer "shot" becomes shot.BMP of the whole window plus one column and one row.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/dialog_tool.h"
#include "support/stand_in_command.h"
#include "x11_window_test.h"

namespace gravo::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readAll(const fs::path& path) {
    std::vector<std::uint8_t> bytes(fs::file_size(path));
    std::ifstream(path, std::ios::binary)
        .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

class MenuSave : public X11WindowTest {
protected:
    X11WindowOptions options() const override {
        return {.width = 640, .height = 480, .left = 0, .top = 0};
    }
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("gravo-menu-save-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // Records its arguments, waits for the go file, answers "shot".
        tool_.emplace(folder_, platform::kDialogTool,
                      "#!/bin/sh\n"
                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n"
                      "[ -n \"$STAND_IN_CANCELS\" ] && exit 1\n"
                      "while [ ! -e \"$0.go\" ]; do sleep 0.02; done\n"
                      "printf 'shot\\n'\n");
        oldDir_ = fs::current_path();
        fs::current_path(folder_);
        X11WindowTest::SetUp();
    }
    void TearDown() override {
        X11WindowTest::TearDown();
        unsetenv("STAND_IN_CANCELS");
        fs::current_path(oldDir_);
        tool_.reset();
        fs::remove_all(folder_);
    }
    void chooseSaveInTheMenu() {
        ASSERT_TRUE(client().tapKey("F10"));
        const auto menu = client().findWindowByTitle("Window menu", 5s);
        ASSERT_TRUE(menu);
        for (const char* key : {"End", "Up", "Up", "Up", "Return"}) ASSERT_TRUE(client().tapKey(key));
        ASSERT_TRUE(client().waitGone(*menu, 5s));
    }
    fs::path tool(const char* suffix) const {
        return folder_ / (std::string(platform::kDialogTool) + suffix);
    }
    static bool waitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!ready()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }
    bool windowShowsColorAt(int x, int y, std::uint32_t rgb) {
        auto shows = [&](const Picture& s) {
            return s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + x] == rgb;
        };
        const auto shot = client().waitForPixels(xid(), shows, 5s);
        return shot && shows(*shot);
    }

    fs::path folder_;
    fs::path oldDir_;
    std::optional<test::StandInCommand> tool_;
};

TEST_F(MenuSave, ShotBecomesShotBmpWhileTheWindowGoesOnPainting) {
    setfillstyle(SOLID_FILL, COLOR(255, 255, 85));
    bar(0, 0, 100, 100);
    ASSERT_TRUE(windowShowsColorAt(50, 50, 0xFFFF55));

    chooseSaveInTheMenu();

    // The dialog is open: the program draws and the window shows it.
    ASSERT_TRUE(waitFor([&] { return fs::exists(tool(".args")); }, 5s)) << "no dialog was shown";
    setfillstyle(SOLID_FILL, COLOR(85, 85, 255));
    bar(200, 200, 300, 300);
    EXPECT_TRUE(windowShowsColorAt(250, 250, 0x5555FF));
    EXPECT_FALSE(fs::exists(folder_ / "shot.BMP"));

    std::ofstream(tool(".go")) << "go\n";
    ASSERT_TRUE(waitFor([&] { return fs::exists(folder_ / "shot.BMP") && fs::file_size(folder_ / "shot.BMP") > 0; }, 5s));
    ASSERT_TRUE(waitFor([&] { return fs::file_size(folder_ / "shot.BMP") == 54u + 481u * 1924u; }, 5s));

    const auto argBytes = readAll(tool(".args"));
    const std::string asked(argBytes.begin(), argBytes.end());
    EXPECT_NE(asked.find("--save"), std::string::npos) << asked;
    EXPECT_NE(asked.find("--confirm-overwrite"), std::string::npos) << asked;
    EXPECT_NE(asked.find("Bitmap files (*.bmp) | *.BMP *.bmp"), std::string::npos) << asked;

    // The saved picture is the visual page, both bars in it.
    const auto bytes = readAll(folder_ / "shot.BMP");
    ASSERT_EQ(bytes.size(), 54u + 481u * 1924u);
    auto pixel = [&](int x, int y) {  // bottom-up rows of 1924 bytes, blue green red
        const std::uint8_t* p = &bytes[54 + static_cast<std::size_t>(480 - y) * 1924 + 3 * x];
        return std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    };
    EXPECT_EQ(bytes[18] | bytes[19] << 8, 641);
    EXPECT_EQ(bytes[22] | bytes[23] << 8, 481);
    EXPECT_EQ(pixel(50, 50), 0xFFFF55u);
    EXPECT_EQ(pixel(250, 250), 0x5555FFu);
}

TEST_F(MenuSave, CancellingLeavesNoFileAndTheWindowGoesOn) {
    setenv("STAND_IN_CANCELS", "1", 1);
    chooseSaveInTheMenu();
    ASSERT_TRUE(waitFor([&] { return fs::exists(tool(".args")); }, 5s)) << "no dialog was shown";
    ASSERT_TRUE(handle()->waitForIdle(5s));
    setfillstyle(SOLID_FILL, COLOR(85, 85, 255));
    bar(10, 10, 50, 50);
    EXPECT_TRUE(windowShowsColorAt(30, 30, 0x5555FF));
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename().string().rfind(platform::kDialogTool, 0), 0u)
            << "unexpected file " << entry.path();
}

}  // namespace
}  // namespace gravo::test
