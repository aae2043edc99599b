// The terminal on standard output on POSIX systems: it reads escape sequences as
// it is, and tells its size through its window-size request.
#include <sys/ioctl.h>
#include <unistd.h>

#include "terminal_output.h"

namespace gravo::compat {

void prepareTerminalOutput() {}

std::optional<TerminalSize> terminalSize() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return std::nullopt;
    }
    return TerminalSize{size.ws_col, size.ws_row};
}

}  // namespace gravo::compat
