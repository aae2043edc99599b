/*
 * Follows the cursor through written text byte by byte, from a 1-based position that moveTo sets
 * and advance carries on.
 */
#include "tracked_cursor.h"

#include <algorithm>

namespace gravo::compat {

namespace {

constexpr int kTabWidth = 8;
constexpr int kColumnsOffTerminal = 80;

bool isUtf8Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

void TrackedCursor::moveTo(int x, int y) {
    x_ = std::max(1, x);
    y_ = std::max(1, y);
}

void TrackedCursor::advance(std::string_view text, std::optional<TerminalSize> size) {
    const int columns = size ? size->columns : kColumnsOffTerminal;
    auto nextLine = [&] {
        x_ = 1;
        if (!size || y_ < size->rows) ++y_;  // the bottom row scrolls
    };
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            nextLine();
        } else if (c == '\r') {
            x_ = 1;
        } else if (c == '\b') {
            x_ = std::max(1, x_ - 1);
        } else if (c == '\t') {
            // Stops lie at columns 9, 17 and so on: columns 1 to 8 all go to 9, but never past the
            // last column.
            x_ = std::min(columns, ((x_ - 1) / kTabWidth + 1) * kTabWidth + 1);
        } else if (c < 0x20 || c == 0x7F || isUtf8Continuation(c)) {
            // moves nothing: a control byte, or the rest of a character
        } else if (++x_ > columns) {
            // Wraps as soon as the last column is filled: a character at column 80 of 80 leads to
            // column 1.
            nextLine();
        }
    }
}

}  // namespace gravo::compat
