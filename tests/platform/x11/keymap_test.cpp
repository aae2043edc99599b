// X key symbols to virtual keys: the special keys of the keyboard queue, the keypad
// with and without Num Lock, and keys that Shift changes.
#include "platform/x11/keymap.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "platform/messages.h"

namespace gravo::platform::x11 {
namespace {

struct Case {
    unsigned long effective;
    unsigned long base;
    std::uint32_t virtualKey;
};

TEST(Keymap, SymbolsMapToTheirVirtualKeys) {
    const Case cases[] = {
        {XK_Up, XK_Up, vk::Up},
        {XK_Prior, XK_Prior, vk::Prior},
        {XK_F1, XK_F1, vk::F1},
        {XK_F9, XK_F9, vk::F9},
        {XK_F10, XK_F10, vk::F10},
        {XK_F12, XK_F12, vk::F12},
        {XK_Clear, XK_Clear, vk::Clear},
        // Num Lock off: the keypad keys are the navigation keys, its 5 is VK_CLEAR.
        {XK_KP_Home, XK_KP_Home, vk::Home},
        {XK_KP_Up, XK_KP_Up, vk::Up},
        {XK_KP_Prior, XK_KP_Prior, vk::Prior},
        {XK_KP_Left, XK_KP_Left, vk::Left},
        {XK_KP_Begin, XK_KP_Begin, vk::Clear},
        {XK_KP_Right, XK_KP_Right, vk::Right},
        {XK_KP_End, XK_KP_End, vk::End},
        {XK_KP_Down, XK_KP_Down, vk::Down},
        {XK_KP_Next, XK_KP_Next, vk::Next},
        {XK_KP_Insert, XK_KP_Insert, vk::Insert},
        {XK_KP_Delete, XK_KP_Delete, vk::Delete},
        // Num Lock on: the digits.
        {XK_KP_5, XK_KP_Begin, vk::Numpad0 + 5},
        {XK_KP_Decimal, XK_KP_Delete, vk::Decimal},
        {XK_KP_Enter, XK_KP_Enter, vk::Return},
        // Letters and digits are their upper-case characters, whatever Shift did.
        {XK_H, XK_h, 'H'},
        {XK_h, XK_h, 'H'},
        {XK_exclam, XK_1, '1'},
        {XK_Escape, XK_Escape, vk::Escape},
        {XK_Alt_L, XK_Alt_L, vk::Menu},
        {XK_Shift_R, XK_Shift_R, vk::Shift},
        {XK_Menu, XK_Menu, vk::Apps},
        {XK_eacute, XK_eacute, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyFor(c.effective, c.base), c.virtualKey)
            << std::hex << "keysym 0x" << c.effective;
}

TEST(Keymap, GreyBlockKeysAreExtendedKeypadKeysAreNot) {
    EXPECT_TRUE(isExtendedKey(XK_Left));
    EXPECT_TRUE(isExtendedKey(XK_Delete));
    EXPECT_TRUE(isExtendedKey(XK_KP_Enter));
    EXPECT_FALSE(isExtendedKey(XK_KP_Left));
    EXPECT_FALSE(isExtendedKey(XK_KP_Delete));
    EXPECT_FALSE(isExtendedKey(XK_a));
}

}  // namespace
}  // namespace gravo::platform::x11
