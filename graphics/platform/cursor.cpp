// The shown cursor shape, and the windows that watch it.
#include "cursor.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace gravo::platform {

namespace {

std::atomic<PointerShape> shape{PointerShape::Arrow};

struct Watchers {
    std::mutex mutex;
    std::vector<CursorWatch*> all;
};

// Never destroyed: a window thread may still leave the list while the process exits.
Watchers& watchers() {
    static Watchers* const w = new Watchers;
    return *w;
}

}  // namespace

CursorWatch::CursorWatch(std::function<void()> changed) : changed_(std::move(changed)) {
    Watchers& w = watchers();
    std::lock_guard lock(w.mutex);
    w.all.push_back(this);
}

CursorWatch::~CursorWatch() {
    Watchers& w = watchers();
    std::lock_guard lock(w.mutex);
    w.all.erase(std::remove(w.all.begin(), w.all.end(), this), w.all.end());
}

void showCursor(PointerShape s) {
    if (shape.exchange(s) == s) return;
    Watchers& w = watchers();
    std::lock_guard lock(w.mutex);
    for (CursorWatch* watch : w.all) watch->changed_();
}

PointerShape shownCursor() { return shape.load(); }

}  // namespace gravo::platform
