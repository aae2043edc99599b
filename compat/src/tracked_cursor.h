// Where the terminal's cursor is, followed through what the screen calls write.
#pragma once

#include <optional>
#include <string_view>

#include "terminal_output.h"

namespace gravo::compat {

class TrackedCursor {
public:
    // Column and row, from 1.
    int x() const { return x_; }
    int y() const { return y_; }

    void moveTo(int x, int y);
    // Moves on over text as a terminal of this size shows it (none: not a
    // terminal, so 80 columns and no bottom row).
    void advance(std::string_view text, std::optional<TerminalSize> size);

private:
    int x_ = 1;
    int y_ = 1;
};

}  // namespace gravo::compat
