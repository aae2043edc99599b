// The terminal on standard output, as the screen calls of <conio.h> need it.
#pragma once

#include <optional>

namespace gravo::compat {

// Makes the terminal read the escape sequences the screen calls write (the Windows
// console has to be asked to); call before writing any. Cheap after the first call.
void prepareTerminalOutput();

struct TerminalSize {
    int columns = 80;
    int rows = 25;
};

// The size of the terminal on standard output, or none when it is not a terminal.
std::optional<TerminalSize> terminalSize();

}  // namespace gravo::compat
