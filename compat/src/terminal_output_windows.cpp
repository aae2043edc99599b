// The console on standard output on Windows: switched once to reading escape
// sequences (virtual terminal processing), and its visible window as its size.
#include <windows.h>

#include <mutex>

#include "terminal_output.h"

namespace gravo::compat {

void prepareTerminalOutput() {
    static std::once_flag once;
    std::call_once(once, [] {
        const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD mode = 0;
        if (out != INVALID_HANDLE_VALUE && GetConsoleMode(out, &mode)) {
            SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
        }
    });
}

std::optional<TerminalSize> terminalSize() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return std::nullopt;
    return TerminalSize{info.srWindow.Right - info.srWindow.Left + 1,
                        info.srWindow.Bottom - info.srWindow.Top + 1};
}

}  // namespace gravo::compat
