// Mouse reading on the program's thread: the queues, the last position, the
// handlers and the queue mode that the window thread's recording uses. Every field
// read here carries its own lock or is atomic, so reading never waits for the
// window thread's painting and never sees half of a queued position.
#include <optional>

#include "graphics.h"
#include "platform/messages.h"
#include "platform/run/session.h"
#include "window/window_table.h"

namespace {

// The index of a mouse kind in the record's arrays, or none (and grError recorded)
// for a value that is no mouse kind.
std::optional<std::size_t> kindIndex(gravo::WindowData& w, int kind) {
    const auto first = static_cast<int>(gravo::platform::wm::MouseFirst);
    if (kind < first || kind >= first + gravo::kMouseKinds) {
        w.error_code = grError;
        return std::nullopt;
    }
    return static_cast<std::size_t>(kind - first);
}

gravo::WindowData& current() {
    return *GRAVO__GetWindowDataPtr(nullptr);
}

}  // namespace

bool ismouseclick(int kind) {
    auto& w = current();
    const auto i = kindIndex(w, kind);
    if (!i) return false;
    if (!w.click_queues[*i].empty()) return true;
    gravo::platform::run::inputPolled(w.window());
    return !w.click_queues[*i].empty();
}

void getmouseclick(int kind, int* x, int* y) {
    auto& w = current();
    std::optional<gravo::MousePosition> at;
    if (const auto i = kindIndex(w, kind)) at = w.click_queues[*i].pop();
    if (x) *x = at ? at->x : -1;
    if (y) *y = at ? at->y : -1;
}

void clearmouseclick(int kind) {
    auto& w = current();
    if (const auto i = kindIndex(w, kind)) w.click_queues[*i].clear();
}

// Reading the position is looking at the mouse: a scripted run plays what is due.
int mousex() {
    auto& w = current();
    gravo::platform::run::inputPolled(w.window());
    return w.mouse_x.load();
}

int mousey() {
    auto& w = current();
    gravo::platform::run::inputPolled(w.window());
    return w.mouse_y.load();
}

void registermousehandler(int kind, void (*handler)(int x, int y)) {
    auto& w = current();
    if (const auto i = kindIndex(w, kind)) w.mouse_handlers[*i] = handler;
}

void setmousequeuestatus(int kind, bool keep_all) {
    auto& w = current();
    if (const auto i = kindIndex(w, kind)) w.keep_all_clicks[*i] = keep_all;
}
