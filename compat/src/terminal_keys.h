// Keys read from the terminal the program runs in: one byte at a time, without
// waiting for Enter and without echo, with the escape sequences of the special
// keys turned into 0 and the code a GRAVO window gives for the same key.
#pragma once

namespace gravo::compat {

// The next byte, waiting for one; a special key is 0, then its code at the next
// call. A byte of 128 or more reads as a negative number, as in a window. -1 at
// the end of the input.
int terminalGetch();

// Whether terminalGetch would return at once.
bool terminalKbhit();

}  // namespace gravo::compat
