// The library's entries of the window menu and the commands behind them.
#pragma once

#include <array>

#include "platform/messages.h"

namespace gravo {

struct SystemMenuEntry {
    int id;
    const char* text;
};

// In the order the window thread appends them, between two separators.
inline constexpr std::array<SystemMenuEntry, 4> kSystemMenuEntries{{
    {4, "Save image as..."},
    {1, "Print 2\" wide..."},
    {2, "Print 4.5\" wide..."},
    {3, "Print 7\" wide..."},
}};

constexpr bool isSystemMenuCommand(unsigned id) {
    return id >= 1 && id <= 4;
}

// Runs command 1 to 4 for this window, on its thread.
void runSystemMenuCommand(platform::WindowHandle hwnd, int id);

}  // namespace gravo
