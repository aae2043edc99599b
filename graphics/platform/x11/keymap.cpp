// X key symbols to virtual-key codes.
#include "platform/x11/keymap.h"

#include <X11/keysym.h>

#include "platform/messages.h"

namespace gravo::platform::x11 {
namespace {

// Punctuation keys of a US keyboard; only the key messages carry them.
namespace oem {
inline constexpr std::uint32_t Semicolon = 0xBA;
// Named after the shifted character but reached from the unshifted one: mainKey returns it for
// XK_equal, and keypadKey for XK_KP_Equal.
inline constexpr std::uint32_t Plus = 0xBB;
inline constexpr std::uint32_t Comma = 0xBC;
inline constexpr std::uint32_t Minus = 0xBD;
inline constexpr std::uint32_t Period = 0xBE;
inline constexpr std::uint32_t Slash = 0xBF;
inline constexpr std::uint32_t Grave = 0xC0;
inline constexpr std::uint32_t LeftBracket = 0xDB;
inline constexpr std::uint32_t Backslash = 0xDC;
inline constexpr std::uint32_t RightBracket = 0xDD;
inline constexpr std::uint32_t Quote = 0xDE;
inline constexpr std::uint32_t Less = 0xE2;  // the extra key of European keyboards
}  // namespace oem

// Keypad symbols, with Num Lock off (navigation) and on (digits).
std::uint32_t keypadKey(unsigned long s) {
    // Symbols that need a code of their own are listed here; digits and function keys are computed
    // from their ranges after the switch. A symbol found in neither gives 0.
    switch (s) {
        case XK_KP_Home:
            return vk::Home;
        case XK_KP_Up:
            return vk::Up;
        case XK_KP_Prior:
            return vk::Prior;
        case XK_KP_Left:
            return vk::Left;
        // The middle key (5) with Num Lock off.
        case XK_KP_Begin:
            return vk::Clear;
        case XK_KP_Right:
            return vk::Right;
        case XK_KP_End:
            return vk::End;
        case XK_KP_Down:
            return vk::Down;
        case XK_KP_Next:
            return vk::Next;
        case XK_KP_Insert:
            return vk::Insert;
        case XK_KP_Delete:
            return vk::Delete;
        // The same code as the main Enter key; isExtendedKey is what tells the two apart.
        case XK_KP_Enter:
            return vk::Return;
        case XK_KP_Multiply:
            return vk::Multiply;
        case XK_KP_Add:
            return vk::Add;
        case XK_KP_Separator:
            return vk::Separator;
        case XK_KP_Subtract:
            return vk::Subtract;
        case XK_KP_Decimal:
            return vk::Decimal;
        case XK_KP_Divide:
            return vk::Divide;
        case XK_KP_Space:
            return vk::Space;
        case XK_KP_Tab:
            return vk::Tab;
        case XK_KP_Equal:
            return oem::Plus;
        default:
            break;
    }
    // Works because both sides number the digits consecutively: XK_KP_7 gives Numpad0 + 7.
    if (s >= XK_KP_0 && s <= XK_KP_9) return vk::Numpad0 + static_cast<std::uint32_t>(s - XK_KP_0);
    if (s >= XK_KP_F1 && s <= XK_KP_F4) return vk::F1 + static_cast<std::uint32_t>(s - XK_KP_F1);
    return 0;
}

// Looks up a symbol from the main part of the keyboard. The result 0 means not found, and
// virtualKeyFor relies on that to try its second symbol.
std::uint32_t mainKey(unsigned long s) {
    // Both cases of a letter give its capital: XK_c and XK_C are each 2 past the start of their
    // range, so both become 'A' + 2, which is 'C'.
    if (s >= XK_a && s <= XK_z) return 'A' + static_cast<std::uint32_t>(s - XK_a);
    if (s >= XK_A && s <= XK_Z) return 'A' + static_cast<std::uint32_t>(s - XK_A);
    if (s >= XK_0 && s <= XK_9) return '0' + static_cast<std::uint32_t>(s - XK_0);
    if (s >= XK_F1 && s <= XK_F24) return vk::F1 + static_cast<std::uint32_t>(s - XK_F1);
    switch (s) {
        case XK_BackSpace:
            return vk::Back;
        case XK_Tab:
        // X reports this symbol instead of XK_Tab when Tab is pressed with Shift.
        case XK_ISO_Left_Tab:
            return vk::Tab;
        case XK_Clear:
            return vk::Clear;
        case XK_Return:
            return vk::Return;
        case XK_Pause:
        case XK_Break:
            return vk::Pause;
        case XK_Caps_Lock:
            return vk::Capital;
        case XK_Escape:
            return vk::Escape;
        case XK_space:
            return vk::Space;
        case XK_Prior:
            return vk::Prior;
        case XK_Next:
            return vk::Next;
        case XK_End:
            return vk::End;
        case XK_Home:
            return vk::Home;
        case XK_Left:
            return vk::Left;
        case XK_Up:
            return vk::Up;
        case XK_Right:
            return vk::Right;
        case XK_Down:
            return vk::Down;
        case XK_Print:
        case XK_Sys_Req:
            return vk::Snapshot;
        case XK_Insert:
            return vk::Insert;
        case XK_Delete:
            return vk::Delete;
        case XK_Num_Lock:
            return vk::NumLock;
        case XK_Scroll_Lock:
            return vk::Scroll;
        // Left and right modifiers share one code. For Ctrl and Alt the right-hand key is marked
        // by isExtendedKey; the Shift keys are not listed there, so only the scan code separates
        // them.
        case XK_Shift_L:
        case XK_Shift_R:
            return vk::Shift;
        case XK_Control_L:
        case XK_Control_R:
            return vk::Control;
        case XK_Alt_L:
        case XK_Alt_R:
        case XK_Meta_L:
        case XK_Meta_R:
        // AltGr on layouts that have a third level. It counts as Alt here and as extended below,
        // the same as XK_Alt_R.
        case XK_ISO_Level3_Shift:
            return vk::Menu;
        case XK_Super_L:
            return vk::LWin;
        case XK_Super_R:
            return vk::RWin;
        case XK_Menu:
            return vk::Apps;
        case XK_semicolon:
            return oem::Semicolon;
        case XK_equal:
            return oem::Plus;
        case XK_comma:
            return oem::Comma;
        case XK_minus:
            return oem::Minus;
        case XK_period:
            return oem::Period;
        case XK_slash:
            return oem::Slash;
        case XK_grave:
            return oem::Grave;
        case XK_bracketleft:
            return oem::LeftBracket;
        case XK_backslash:
            return oem::Backslash;
        case XK_bracketright:
            return oem::RightBracket;
        case XK_apostrophe:
            return oem::Quote;
        // Reached through the base symbol on keyboards with a separate less-than key. On a US
        // layout the character is Shift+comma, whose base symbol already gives Comma.
        case XK_less:
            return oem::Less;
        default:
            return 0;
    }
}

// Both ends are inclusive, and the range is tight: XK_F1 follows XK_KP_Equal directly, so a wider
// bound would send the main function keys to keypadKey.
bool isKeypadSymbol(unsigned long s) {
    return s >= XK_KP_Space && s <= XK_KP_Equal;
}

}  // namespace

// The order of the three lookups matters. A keypad symbol is settled by keypadKey alone, even when
// that gives 0. Otherwise the unshifted symbol goes first, and the effective one is tried only if
// the first has no code. On a French layout the 1 key's base symbol is an ampersand, which mainKey
// doesn't know; with Shift held the effective symbol is XK_1, so the key becomes '1'.
std::uint32_t virtualKeyFor(unsigned long effective, unsigned long base) {
    if (isKeypadSymbol(effective)) return keypadKey(effective);
    if (std::uint32_t key = mainKey(base)) return key;
    return mainKey(effective);
}

// Must be given the effective symbol. With Num Lock off, the keypad's left arrow arrives as
// XK_KP_Left, which is not listed, while the separate arrow key arrives as XK_Left, which is; both
// have the virtual key Left, so this flag is the only difference between them in these tables.
bool isExtendedKey(unsigned long effective) {
    switch (effective) {
        case XK_Prior:
        case XK_Next:
        case XK_End:
        case XK_Home:
        case XK_Left:
        case XK_Up:
        case XK_Right:
        case XK_Down:
        case XK_Insert:
        case XK_Delete:
        case XK_Control_R:
        case XK_Alt_R:
        case XK_ISO_Level3_Shift:
        case XK_KP_Enter:
        case XK_KP_Divide:
        case XK_Num_Lock:
        case XK_Print:
        case XK_Menu:
        case XK_Super_L:
        case XK_Super_R:
            return true;
        default:
            return false;
    }
}

}  // namespace gravo::platform::x11
