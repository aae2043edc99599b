// The state of the keys and mouse buttons as the program's windows see them, for
// programs that poll a key instead of reading typed keys (GRAVO__keystate in
// graphics.h). The window procedure of every window feeds it from the key-down and
// key-up messages, the focus changes and the mouse messages; any thread reads it.
//
// Keys count while one of the program's windows has the focus: when the keyboard
// goes to another program, every key reads as released (its key-up would go
// there). Mouse buttons follow the pointer messages of the windows' client areas.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/messages.h"

namespace gravo {

class KeyStateTable {
public:
    static constexpr std::uint8_t kDown = 1;     // down now
    static constexpr std::uint8_t kPressed = 2;  // went down since the last take
    static constexpr std::uint8_t kToggled = 4;  // pressed an odd number of times

    void press(unsigned virtualKey);
    void release(unsigned virtualKey);
    // Releases every key of the keyboard (the mouse buttons stay as they are).
    void releaseKeys();
    // The key's bits; take clears its kPressed bit for the next take.
    std::uint8_t read(unsigned virtualKey, bool take);

    // One message of a window, as its window procedure receives it.
    void noteMessage(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam);
    // The program's window that has the keyboard, or null.
    platform::WindowHandle focusWindow() const { return focus_.load(); }

private:
    void noteKey(unsigned virtualKey, std::uint32_t flags, bool down);
    void noteButtons(std::uintptr_t mkFlags);

    std::array<std::atomic<std::uint8_t>, 256> keys_{};
    std::atomic<platform::WindowHandle> focus_{nullptr};
};

// The process's table, which every window feeds.
KeyStateTable& keyStates();

}  // namespace gravo
