// X key symbols to virtual-key codes, and which keys count as extended keys.
//
// Pure tables: no X connection. Translating a key event (which symbol, which bytes)
// happens in input.cpp.
#pragma once

#include <cstdint>

namespace gravo::platform::x11 {

// The virtual key of a key press. effective is the symbol the press produced with the
// modifiers in force (what XLookupString reports; it decides the keypad keys, whose
// meaning Num Lock changes); base is the key's unshifted symbol (it decides the other
// keys, so that Shift+1 is still the 1 key). 0 for keys without a virtual key.
std::uint32_t virtualKeyFor(unsigned long effective, unsigned long base);

// Keys of the grey block beside the main keyboard (arrows, Insert...), the right-hand
// Ctrl and Alt, the keypad's Enter and divide, and Num Lock: the key messages of
// these carry the extended-key flag.
bool isExtendedKey(unsigned long effective);

}  // namespace gravo::platform::x11
