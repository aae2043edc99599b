// The keyboard handlers of the window thread: key-down and character messages into
// the window's key queue (kbhit and getch read it on the caller's thread).
#pragma once

#include <cstdint>

#include "platform/messages.h"

// Queues 0 and the key's code for the special keys (arrows, page keys, Home, End,
// Insert, Delete, the keypad centre, F1 to F9); nothing for others.
void cls_OnKey(gravo::platform::WindowHandle hwnd, unsigned virtualKey, int down, int repeat,
               unsigned flags);
// Queues the character byte.
void cls_OnChar(gravo::platform::WindowHandle hwnd, std::uint8_t character, int repeat);

namespace gravo {
// The code queued after 0 for a special key, or 0 for any other virtual key.
int specialKeyCode(unsigned virtualKey);
}  // namespace gravo
