// The key state: key-down and key-up messages (also those of the system keys, Alt
// and F10) set and clear a key's bits, for the side-specific Shift, Ctrl and Alt
// codes as for the generic ones; the focus decides whether keys count at all.
#include "window/key_state.h"

#include <utility>

#include "graphics.h"
#include "platform/window.h"

namespace gravo {

namespace {

namespace vk = platform::vk;
namespace wm = platform::wm;

constexpr std::uint8_t kRightShiftScanCode = 0x36;

// The key of one side behind a generic modifier, from the message's scan code
// and extended-key flag as the system tells them apart.
unsigned sideOf(unsigned virtualKey, std::uint32_t flags) {
    const bool extended = (flags & platform::kf::Extended) != 0;
    switch (virtualKey) {
        case vk::Shift:
            return ((flags >> 16) & 0xFF) == kRightShiftScanCode ? vk::RShift : vk::LShift;
        case vk::Control:
            return extended ? vk::RControl : vk::LControl;
        case vk::Menu:
            return extended ? vk::RMenu : vk::LMenu;
        default:
            return virtualKey;
    }
}

struct Sides {
    unsigned generic, left, right;
};

constexpr Sides kSides[] = {{vk::Shift, vk::LShift, vk::RShift},
                            {vk::Control, vk::LControl, vk::RControl},
                            {vk::Menu, vk::LMenu, vk::RMenu}};

const Sides* sidesOf(unsigned sidedKey) {
    for (const Sides& s : kSides)
        if (s.left == sidedKey || s.right == sidedKey) return &s;
    return nullptr;
}

bool isMouseButton(unsigned virtualKey) {
    return virtualKey == vk::LButton || virtualKey == vk::RButton || virtualKey == vk::MButton;
}

}  // namespace

void KeyStateTable::press(unsigned virtualKey) {
    auto& key = keys_[virtualKey & 0xFF];
    std::uint8_t bits = key.load();
    while (!(bits & kDown) &&
           !key.compare_exchange_weak(bits, static_cast<std::uint8_t>(
                                                (bits | kDown | kPressed) ^ kToggled))) {
    }
}

void KeyStateTable::release(unsigned virtualKey) {
    keys_[virtualKey & 0xFF].fetch_and(static_cast<std::uint8_t>(~kDown));
}

void KeyStateTable::releaseKeys() {
    for (unsigned key = 0; key < keys_.size(); ++key)
        if (!isMouseButton(key)) release(key);
}

std::uint8_t KeyStateTable::read(unsigned virtualKey, bool take) {
    auto& key = keys_[virtualKey & 0xFF];
    return take ? key.fetch_and(static_cast<std::uint8_t>(~kPressed)) : key.load();
}

void KeyStateTable::noteKey(unsigned virtualKey, std::uint32_t flags, bool down) {
    const unsigned side = sideOf(virtualKey, flags);
    const Sides* sides = sidesOf(side);
    if (down) {
        press(side);
        if (sides) press(sides->generic);
        return;
    }
    release(side);
    // The generic modifier is down while either side is.
    if (sides && !(read(sides->left, false) & kDown) && !(read(sides->right, false) & kDown))
        release(sides->generic);
}

void KeyStateTable::noteButtons(std::uintptr_t mkFlags) {
    namespace mk = platform::mk;
    constexpr std::pair<std::uintptr_t, unsigned> kButtons[] = {
        {mk::LButton, vk::LButton}, {mk::RButton, vk::RButton}, {mk::MButton, vk::MButton}};
    for (const auto& [flag, key] : kButtons) {
        if (mkFlags & flag)
            press(key);
        else
            release(key);
    }
}

void KeyStateTable::noteMessage(platform::WindowHandle window, std::uint32_t message,
                                std::uintptr_t wParam, std::intptr_t lParam) {
    const auto key = static_cast<unsigned>(wParam);
    const auto flags = static_cast<std::uint32_t>(lParam);
    switch (message) {
        case wm::KeyDown:
        case wm::SysKeyDown:
            noteKey(key, flags, true);
            break;
        case wm::KeyUp:
        case wm::SysKeyUp:
            noteKey(key, flags, false);
            break;
        case wm::SetFocus:
            focus_.store(window);
            break;
        case wm::KillFocus:
        case wm::Destroy: {
            // The keys let go from now on are let go elsewhere: they read as released.
            // The focus may already be another window's of the program (its own
            // message can come first); a window closing without it changes nothing.
            platform::WindowHandle had = window;
            const bool hadFocus = focus_.compare_exchange_strong(had, nullptr);
            if (hadFocus || message == wm::KillFocus) releaseKeys();
            break;
        }
        case wm::MouseWheel:
            noteButtons(platform::loWord(wParam));
            break;
        case wm::NcLButtonUp:
            release(vk::LButton);
            break;
        case wm::NcRButtonUp:
            release(vk::RButton);
            break;
        case wm::NcMButtonUp:
            release(vk::MButton);
            break;
        default:
            // Every message of the client area carries the buttons down at the time.
            if (message >= wm::MouseFirst && message <= wm::MouseLast) noteButtons(wParam);
            break;
    }
}

KeyStateTable& keyStates() {
    static KeyStateTable table;
    return table;
}

}  // namespace gravo

int GRAVO__keystate(int virtual_key, bool take_pressed) {
    if (virtual_key < 0 || virtual_key > 0xFF) return 0;
    return gravo::keyStates().read(static_cast<unsigned>(virtual_key), take_pressed);
}

HWND GRAVO__focuswindow(void) {
    return reinterpret_cast<HWND>(gravo::keyStates().focusWindow());
}
