// The window table, the current window, the record lookup with its no-window
// failure, and the draw-mutex protocol of the drawing frame.
#include "window/window_table.h"

#include <chrono>
#include <cstdlib>

#include "platform/message_box.h"

// Never destroyed: a window thread may end the process (a window that exits when
// closed) while the caller's thread is still looking windows up.
std::vector<gravo::platform::WindowHandle>& GRAVO__WindowTable =
    *new std::vector<gravo::platform::WindowHandle>();
int GRAVO__WindowCount = 0;
int GRAVO__CurrentWindow = WIN_NONE;

namespace gravo {

namespace {
constexpr std::chrono::milliseconds kDrawWait{5000};

// The timed wait reads the clock; a free mutex (the usual case) needs no deadline.
bool lockPages(WindowData& w) {
    return w.draw_mutex.try_lock() || w.draw_mutex.try_lock_for(kDrawWait);
}

bool isOpenWindow(int id) {
    return id >= 0 && id < GRAVO__WindowCount &&
           GRAVO__WindowTable[static_cast<std::size_t>(id)] != nullptr;
}
}  // namespace

[[noreturn]] void failNoCurrentWindow() {
    platform::messageBox("Drawing operation was attempted when there was no current window.",
                         "Error", platform::MessageIcon::Error);
    std::exit(0);
}

DrawLock::DrawLock(WindowData& w) : w_(w), owned_(lockPages(w)) {}

DrawLock::~DrawLock() {
    if (owned_) w_.draw_mutex.unlock();
}

}  // namespace gravo

gravo::WindowData* GRAVO__GetWindowDataPtr(gravo::platform::WindowHandle hwnd) {
    if (hwnd) return static_cast<gravo::WindowData*>(hwnd->userData());
    if (!gravo::isOpenWindow(GRAVO__CurrentWindow)) gravo::failNoCurrentWindow();
    auto* current = GRAVO__WindowTable[static_cast<std::size_t>(GRAVO__CurrentWindow)];
    return static_cast<gravo::WindowData*>(current->userData());
}

gravo::gdi::DrawingContext* GRAVO__GetWingravoDC(gravo::platform::WindowHandle hwnd) {
    gravo::WindowData* w = GRAVO__GetWindowDataPtr(hwnd);
    if (!w || !gravo::lockPages(*w)) return nullptr;
    return &w->page_dc[static_cast<std::size_t>(w->active_page.load())];
}

void GRAVO__ReleaseWingravoDC(gravo::platform::WindowHandle hwnd) {
    if (gravo::WindowData* w = GRAVO__GetWindowDataPtr(hwnd)) w->draw_mutex.unlock();
}

int getcurrentwindow() {
    return GRAVO__CurrentWindow;
}

void setcurrentwindow(int window) {
    if (gravo::isOpenWindow(window)) GRAVO__CurrentWindow = window;
}
