// Window messages and the numbers they carry: message numbers, virtual-key codes,
// hit-test codes, system commands, window styles and the packing of the two message
// parameters. The numbers are those of the system this library was first written
// for, so the window procedure's tables read the same on every backend.
//
// Only constants and small pure helpers live here; queues and windows are in window.h.
#pragma once

#include <cstdint>
#include <optional>

#include "gdi/geometry.h"

namespace gravo::platform {

class Window;
using WindowHandle = Window*;

// One message as the message loop takes it and the window procedure receives it.
struct Message {
    WindowHandle window = nullptr;
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;  // first parameter
    std::intptr_t lParam = 0;   // second parameter
    std::uint32_t time = 0;     // milliseconds of a steady clock when it was made
    gdi::Point point{};         // pointer position on the screen when it was made
    // Key-down messages only: the byte the key types (Latin-1), which translate()
    // turns into a character message. Empty for keys that type nothing.
    std::optional<std::uint8_t> character;
};

// The window procedure: handles one message of its window and returns the result.
using WindowProcedure = std::intptr_t (*)(WindowHandle window, std::uint32_t message,
                                          std::uintptr_t wParam, std::intptr_t lParam);

// ---- Parameter packing ----
constexpr std::uint16_t loWord(std::uintmax_t v) {
    return static_cast<std::uint16_t>(v & 0xFFFF);
}
constexpr std::uint16_t hiWord(std::uintmax_t v) {
    return static_cast<std::uint16_t>((v >> 16) & 0xFFFF);
}
// Two 16-bit values as a second parameter: lo in bits 0-15, hi in bits 16-31.
constexpr std::intptr_t makeLParam(int lo, int hi) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(hi & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(lo & 0xFFFF));
}
constexpr std::uintptr_t makeWParam(int lo, int hi) {
    return static_cast<std::uintptr_t>(static_cast<std::uint32_t>(makeLParam(lo, hi)));
}

// ---- Message numbers ----
namespace wm {
inline constexpr std::uint32_t Null = 0x0000;
inline constexpr std::uint32_t Destroy = 0x0002;
inline constexpr std::uint32_t SetFocus = 0x0007;   // the window has the keyboard now
inline constexpr std::uint32_t KillFocus = 0x0008;  // the keyboard went elsewhere
inline constexpr std::uint32_t Paint = 0x000F;
inline constexpr std::uint32_t Close = 0x0010;
inline constexpr std::uint32_t Quit = 0x0012;
inline constexpr std::uint32_t EraseBackground = 0x0014;
inline constexpr std::uint32_t NcHitTest = 0x0084;
inline constexpr std::uint32_t NcMouseMove = 0x00A0;
inline constexpr std::uint32_t NcLButtonDown = 0x00A1;
inline constexpr std::uint32_t NcLButtonUp = 0x00A2;
inline constexpr std::uint32_t NcLButtonDblClk = 0x00A3;
inline constexpr std::uint32_t NcRButtonDown = 0x00A4;
inline constexpr std::uint32_t NcRButtonUp = 0x00A5;
inline constexpr std::uint32_t NcMButtonDown = 0x00A7;
inline constexpr std::uint32_t NcMButtonUp = 0x00A8;
inline constexpr std::uint32_t KeyDown = 0x0100;
inline constexpr std::uint32_t KeyUp = 0x0101;
inline constexpr std::uint32_t Char = 0x0102;
inline constexpr std::uint32_t SysKeyDown = 0x0104;
inline constexpr std::uint32_t SysKeyUp = 0x0105;
inline constexpr std::uint32_t SysChar = 0x0106;
inline constexpr std::uint32_t SysCommand = 0x0112;
inline constexpr std::uint32_t MouseMove = 0x0200;
inline constexpr std::uint32_t LButtonDown = 0x0201;
inline constexpr std::uint32_t LButtonUp = 0x0202;
inline constexpr std::uint32_t LButtonDblClk = 0x0203;
inline constexpr std::uint32_t RButtonDown = 0x0204;
inline constexpr std::uint32_t RButtonUp = 0x0205;
inline constexpr std::uint32_t RButtonDblClk = 0x0206;
inline constexpr std::uint32_t MButtonDown = 0x0207;
inline constexpr std::uint32_t MButtonUp = 0x0208;
inline constexpr std::uint32_t MButtonDblClk = 0x0209;
inline constexpr std::uint32_t MouseWheel = 0x020A;
inline constexpr std::uint32_t MouseFirst = MouseMove;
inline constexpr std::uint32_t MouseLast = MouseWheel;
}  // namespace wm

// ---- Hit-test codes (results of wm::NcHitTest) ----
namespace ht {
inline constexpr std::intptr_t Nowhere = 0;
inline constexpr std::intptr_t Client = 1;
inline constexpr std::intptr_t Caption = 2;
inline constexpr std::intptr_t SysMenu = 3;
inline constexpr std::intptr_t MinButton = 8;
inline constexpr std::intptr_t Border = 18;
inline constexpr std::intptr_t CloseButton = 20;
}  // namespace ht

// ---- System commands (wParam of wm::SysCommand; the low 4 bits are the system's) ----
namespace sc {
inline constexpr std::uintptr_t Move = 0xF010;
inline constexpr std::uintptr_t Minimize = 0xF020;
inline constexpr std::uintptr_t Close = 0xF060;
inline constexpr std::uintptr_t KeyMenu = 0xF100;
inline constexpr std::uintptr_t Restore = 0xF120;
}  // namespace sc

// ---- Mouse key state (wParam of the mouse messages) ----
namespace mk {
inline constexpr std::uintptr_t LButton = 0x0001;
inline constexpr std::uintptr_t RButton = 0x0002;
inline constexpr std::uintptr_t Shift = 0x0004;
inline constexpr std::uintptr_t Control = 0x0008;
inline constexpr std::uintptr_t MButton = 0x0010;
}  // namespace mk
inline constexpr int kWheelDelta = 120;  // one notch of the wheel

// ---- Key message flags: bits of the second parameter of key messages ----
namespace kf {
inline constexpr std::uint32_t Extended = 1u << 24;  // extended key (arrows of the grey block...)
inline constexpr std::uint32_t AltDown = 1u << 29;   // context code: Alt was held
inline constexpr std::uint32_t WasDown = 1u << 30;   // previous key state: auto-repeat
inline constexpr std::uint32_t Released = 1u << 31;  // transition state: key up
}  // namespace kf

// ---- Virtual-key codes ----
namespace vk {
inline constexpr std::uint32_t LButton = 0x01;  // mouse buttons, in the key state only
inline constexpr std::uint32_t RButton = 0x02;
inline constexpr std::uint32_t MButton = 0x04;
inline constexpr std::uint32_t Back = 0x08;
inline constexpr std::uint32_t Tab = 0x09;
inline constexpr std::uint32_t Clear = 0x0C;
inline constexpr std::uint32_t Return = 0x0D;
inline constexpr std::uint32_t Shift = 0x10;
inline constexpr std::uint32_t Control = 0x11;
inline constexpr std::uint32_t Menu = 0x12;  // Alt
inline constexpr std::uint32_t Pause = 0x13;
inline constexpr std::uint32_t Capital = 0x14;
inline constexpr std::uint32_t Escape = 0x1B;
inline constexpr std::uint32_t Space = 0x20;
inline constexpr std::uint32_t Prior = 0x21;  // Page Up
inline constexpr std::uint32_t Next = 0x22;   // Page Down
inline constexpr std::uint32_t End = 0x23;
inline constexpr std::uint32_t Home = 0x24;
inline constexpr std::uint32_t Left = 0x25;
inline constexpr std::uint32_t Up = 0x26;
inline constexpr std::uint32_t Right = 0x27;
inline constexpr std::uint32_t Down = 0x28;
inline constexpr std::uint32_t Snapshot = 0x2C;
inline constexpr std::uint32_t Insert = 0x2D;
inline constexpr std::uint32_t Delete = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A: the characters themselves.
inline constexpr std::uint32_t LWin = 0x5B;
inline constexpr std::uint32_t RWin = 0x5C;
inline constexpr std::uint32_t Apps = 0x5D;     // the Menu key
inline constexpr std::uint32_t Numpad0 = 0x60;  // ..Numpad9 = 0x69
inline constexpr std::uint32_t Multiply = 0x6A;
inline constexpr std::uint32_t Add = 0x6B;
inline constexpr std::uint32_t Separator = 0x6C;
inline constexpr std::uint32_t Subtract = 0x6D;
inline constexpr std::uint32_t Decimal = 0x6E;
inline constexpr std::uint32_t Divide = 0x6F;
inline constexpr std::uint32_t F1 = 0x70;  // ..F24 = 0x87
inline constexpr std::uint32_t F4 = 0x73;
inline constexpr std::uint32_t F9 = 0x78;
inline constexpr std::uint32_t F10 = 0x79;
inline constexpr std::uint32_t F11 = 0x7A;
inline constexpr std::uint32_t F12 = 0x7B;
inline constexpr std::uint32_t NumLock = 0x90;
inline constexpr std::uint32_t Scroll = 0x91;
inline constexpr std::uint32_t LShift = 0xA0;
inline constexpr std::uint32_t RShift = 0xA1;
inline constexpr std::uint32_t LControl = 0xA2;
inline constexpr std::uint32_t RControl = 0xA3;
inline constexpr std::uint32_t LMenu = 0xA4;
inline constexpr std::uint32_t RMenu = 0xA5;
constexpr std::uint32_t function(int n) {
    return F1 + static_cast<std::uint32_t>(n - 1);
}
}  // namespace vk

// ---- Window styles ----
namespace ws {
inline constexpr std::uint32_t Popup = 0x80000000u;
inline constexpr std::uint32_t Caption = 0x00C00000u;  // title bar (includes a thin border)
inline constexpr std::uint32_t DialogFrame = 0x00400000u;
inline constexpr std::uint32_t SysMenu = 0x00080000u;
inline constexpr std::uint32_t MinimizeBox = 0x00020000u;
}  // namespace ws

// ---- Window class styles ----
namespace cs {
inline constexpr std::uint32_t DoubleClicks =
    0x0008;  // turn quick second presses into double clicks
inline constexpr std::uint32_t SaveBits = 0x0800;
}  // namespace cs

}  // namespace gravo::platform
