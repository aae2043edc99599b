// The shown cursor shape, kept for the backends and for tests to read.
#include "cursor.h"

#include <atomic>

namespace gravo::platform {

namespace {
std::atomic<CursorShape> shape{CursorShape::Arrow};
}

void showCursor(CursorShape s) { shape.store(s); }
CursorShape shownCursor() { return shape.load(); }

}  // namespace gravo::platform
