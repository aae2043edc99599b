// The pointer's shape over the program's windows: the arrow, or the wait cursor an
// operation shows while it blocks the program. Process-wide, settable from any thread.
#pragma once

namespace gravo::platform {

enum class CursorShape { Arrow, Wait };

void showCursor(CursorShape shape);
CursorShape shownCursor();

}  // namespace gravo::platform
