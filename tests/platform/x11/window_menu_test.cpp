// The window menu on X: F10 or the Menu key opens our popup with the window's
// entries; the keyboard or a click chooses one, which arrives as the system command
// with the entry's id; Escape or a click elsewhere closes it and sends nothing.
#include <gtest/gtest.h>

#include <thread>

#include "support/owned_window.h"
#include "platform/last_error.h"
#include "platform/x11/inspect.h"
#include "support/xvfb_client.h"
#include "support/xvfb_server.h"

namespace gravo::test {
namespace {

using namespace std::chrono_literals;
namespace p = platform;

constexpr std::uint32_t kSaveCommand = 4;
constexpr const char* kMenuTitle = "Window menu";

class WindowMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.running()) << server_.error();
        server_.exportDisplay();
        ASSERT_TRUE(client_.connected());
        p::chooseBackend("x11");
        p::registerClass({kRecordingClass, p::cs::DoubleClicks, recordingProcedure, 0});
        p::WindowParams params{kRecordingClass,
                               "menu test",
                               p::ws::Caption | p::ws::SysMenu | p::ws::MinimizeBox,
                               {40, 40},
                               {206, 181}};
        window_ = std::make_unique<OwnedWindow>(params);
        ASSERT_NE(window_->get(), nullptr) << p::lastError();
        (*window_)->appendMenu(p::MenuEntry::separator());
        (*window_)->appendMenu({p::MenuEntry::Kind::Command, kSaveCommand, "Save image as..."});
        xid_ = p::x11::xWindowId(window_->get()).value_or(0);
        ASSERT_TRUE(client_.waitViewable(xid_, 5s));
        client_.focus(xid_);
    }
    void TearDown() override {
        window_.reset();
        if (xid_) {
            EXPECT_TRUE(client_.waitGone(xid_, 5s));
        }
    }

    std::optional<XWindowId> openMenu(const char* key) {
        EXPECT_TRUE(client_.tapKey(key));
        auto menu = client_.findWindowByTitle(kMenuTitle, 5s);
        // Open once it holds the pointer: a click before that is not the menu's.
        if (menu) {
            EXPECT_TRUE(client_.waitPointerGrabbed(5s));
        }
        return menu;
    }
    // The commands the menu sent (not the ones that opened it).
    std::vector<std::uintptr_t> commands() {
        std::vector<std::uintptr_t> ids;
        for (const Seen& s : recording().of(p::wm::SysCommand))
            if ((s.wParam & 0xFFF0) != p::sc::KeyMenu) ids.push_back(s.wParam);
        return ids;
    }
    // Waits until the menu is gone (and what it sent has been handled).
    void waitClosed(XWindowId menu) {
        EXPECT_TRUE(client_.waitGone(menu, 5s));
        EXPECT_TRUE((*window_)->waitForIdle(5s));
    }

    XvfbServer server_;
    XvfbClient client_{server_.display()};
    std::unique_ptr<OwnedWindow> window_;
    XWindowId xid_ = 0;
};

TEST_F(WindowMenuTest, F10OpensTheMenuAndEnterChoosesTheHighlightedEntry) {
    const auto before = commands().size();
    auto menu = openMenu("F10");
    ASSERT_TRUE(menu);
    // Drawn: the highlight bar is there.
    auto shot = client_.waitForPixels(
        *menu,
        [](const Picture& s) {
            return std::count(s.pixels.begin(), s.pixels.end(), 0x0A246Au) > 100;
        },
        5s);
    EXPECT_TRUE(shot && std::count(shot->pixels.begin(), shot->pixels.end(), 0x0A246Au) > 100);

    ASSERT_TRUE(client_.tapKey("End"));  // the last entry: ours
    ASSERT_TRUE(client_.tapKey("Return"));
    waitClosed(*menu);
    const auto ids = commands();
    ASSERT_EQ(ids.size(), before + 1);
    EXPECT_EQ(ids.back(), kSaveCommand);
}

TEST_F(WindowMenuTest, EscapeOrAClickElsewhereClosesItAndSendsNothing) {
    const auto before = commands().size();
    auto menu = openMenu("Menu");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(client_.tapKey("Escape"));
    waitClosed(*menu);

    menu = openMenu("F10");
    ASSERT_TRUE(menu);
    client_.movePointer(1000, 900);
    client_.click(1);
    waitClosed(*menu);
    EXPECT_EQ(commands().size(), before);
}

TEST_F(WindowMenuTest, ClickingAnEntryChoosesIt) {
    const auto before = commands().size();
    auto menu = openMenu("F10");
    ASSERT_TRUE(menu);
    client_.clickAt(*menu, 30, 8);  // inside the first entry
    waitClosed(*menu);
    const auto ids = commands();
    ASSERT_EQ(ids.size(), before + 1);
    EXPECT_EQ(ids.back(), p::sc::Move);
}

}  // namespace
}  // namespace gravo::test
