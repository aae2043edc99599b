// The pointer's shape over the program's windows: the arrow, or the wait cursor an
// operation shows while it blocks the program. Process-wide, settable from any thread;
// the backends' windows watch it and show it.
#pragma once

#include <functional>

namespace gravo::platform {

enum class PointerShape { Arrow, Wait };

void showCursor(PointerShape shape);
PointerShape shownCursor();

// Calls changed (on the thread that changed the shape) after every change, while
// the object lives. A window rings its own thread with it.
class CursorWatch {
public:
    explicit CursorWatch(std::function<void()> changed);
    ~CursorWatch();
    CursorWatch(const CursorWatch&) = delete;
    CursorWatch& operator=(const CursorWatch&) = delete;

private:
    friend void showCursor(PointerShape shape);
    std::function<void()> changed_;
};

}  // namespace gravo::platform
