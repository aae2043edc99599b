// Helpers of headless window tests.
#include "support/headless_window.h"

#include <algorithm>

#include "platform/headless/inspect.h"
#include "window/window_table.h"

namespace gravo::test {

namespace p = platform;

// Finds windows by id, reads what a headless window shows and injects input into it. The screen
// readers all go through screen(), which settles the window before it copies a screenshot, so they
// see what earlier drawing has led to. The input helpers inject without calling settle(), so a
// reader or settle() has to follow before the effect is looked at. The fixture opens its window in
// SetUp and keeps only the id, which its members turn into a handle or record on each call.
platform::WindowHandle windowHandle(int id) {
    return GRAVO__WindowTable.handle(id);
}

WindowData& windowRecord(int id) {
    p::WindowHandle h = windowHandle(id);
    EXPECT_NE(h, nullptr) << "no open window " << id;
    return *GRAVO__GetWindowDataPtr(h);
}

void settle(p::WindowHandle window) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->waitForIdle(std::chrono::seconds(10))) << "window thread is busy";
}

Picture screen(p::WindowHandle window) {
    settle(window);
    const auto shot = p::headless::screenshot(window);
    EXPECT_TRUE(shot.has_value()) << "not a headless window";
    return shot ? Picture::of(shot->pixels()) : Picture{};
}

gdi::ColorRef screenPixel(p::WindowHandle window, int x, int y) {
    const Picture shot = screen(window);
    if (!shot.bounds().contains({x, y})) return gdi::kInvalidColor;
    return gdi::toColorRef(shot.at(x, y));
}

TextPicture screenPicture(p::WindowHandle window, gdi::Rect r, const Legend& legend) {
    return textPicture(screen(window).view(), r, legend);
}

std::optional<gdi::Rect> litArea(p::WindowHandle window) {
    const Picture shot = screen(window);
    std::optional<gdi::Rect> box;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.at(x, y) == 0) continue;
            // Right and bottom are exclusive: a first lit pixel at (5, 7) gives {5, 7, 6, 8}, and
            // a later one at (3, 9) widens that to {3, 7, 6, 10}.
            if (!box)
                box = gdi::Rect{x, y, x + 1, y + 1};
            else
                box = gdi::Rect{std::min(box->left, x), std::min(box->top, y),
                                std::max(box->right, x + 1), std::max(box->bottom, y + 1)};
        }
    }
    return box;
}

void pressKey(p::WindowHandle window, std::uint32_t virtualKey,
              std::optional<std::uint8_t> character, bool alt) {
    p::KeyEvent e;
    e.virtualKey = virtualKey;
    e.alt = alt;
    e.character = character;
    EXPECT_TRUE(p::headless::injectKey(window, e));
    // The release reuses the same event, so key and alt match the press; the character is dropped
    // because only the press carries it.
    e.down = false;
    e.character.reset();
    EXPECT_TRUE(p::headless::injectKey(window, e));
}

void typeChar(p::WindowHandle window, std::uint8_t character) {
    std::uint32_t key = character;
    // Letters use their uppercase code as virtual key: 'a' (97) is sent as key 65 with character
    // 97. Other characters are their own key code.
    if (character >= 'a' && character <= 'z') key = character - 'a' + 'A';
    pressKey(window, key, character);
}

void pointer(p::WindowHandle window, p::PointerEvent::Kind kind, gdi::Point client,
             p::PointerEvent::Button button, std::uint32_t time) {
    const gdi::Point origin = window->clientOrigin();
    p::PointerEvent e;
    e.kind = kind;
    e.button = button;
    e.screen = {origin.x + client.x, origin.y + client.y};
    e.time = time;
    EXPECT_TRUE(p::headless::injectPointer(window, e));
}

void HeadlessWindowTest::SetUp() {
    setheadlessgravo(true);
    const WindowOptions o = options();
    id_ = initwindow(o.width, o.height, o.title.c_str(), o.left, o.top, o.doubleBuffered,
                     o.closeExits);
    ASSERT_GE(id_, 0) << "initwindow failed";
    settle();  // start from a screen that shows the cleared page
}

void HeadlessWindowTest::TearDown() {
    closegraph(WIN_ALL);
}

}  // namespace gravo::test
