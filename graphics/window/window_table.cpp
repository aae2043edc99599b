// The window table, the current window, the record lookup with its no-window
// failure, and the draw-mutex protocol of the drawing frame.
#include "window/window_table.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/library_output.h"
#include "platform/message_box.h"
#include "platform/run/session.h"

// Never destroyed: a window thread may end the process (a window that exits when
// closed) while other threads are still looking windows up.
gravo::WindowTable& GRAVO__WindowTable = *new gravo::WindowTable();

namespace gravo {

namespace {
constexpr std::chrono::milliseconds kDrawWait{5000};

// The record of this thread's latest lookup, kept until its next one, and the
// table's version it was found in: while that holds, a lookup is one atomic load.
thread_local WindowRef t_inUse;
thread_local std::uint64_t t_inUseVersion = 0;
// Set by ActingOn: what lookups on this thread find instead of the current window.
thread_local WindowRef t_actingOn;

// The timed wait reads the clock; a free mutex (the usual case) needs no deadline.
bool lockPages(WindowData& w) {
    return w.draw_mutex.try_lock() || w.draw_mutex.try_lock_for(kDrawWait);
}

void reportDroppedCall(WindowData& w) {
    if (w.drop_reported.exchange(true)) return;
    platform::writeLibraryLine("GRAVO: window " + std::to_string(w.id.load()) +
                               ": a drawing operation was dropped after waiting 5 seconds "
                               "for the window's pages (reported once per window)");
}

// The active page under draw_mutex, or null (nothing held) on time-out or once the
// window has closed.
gdi::DrawingContext* acquirePage(WindowData& w) {
    if (!lockPages(w)) {
        if (!w.closed) reportDroppedCall(w);
        return nullptr;
    }
    if (w.closed) {
        w.draw_mutex.unlock();
        return nullptr;
    }
    const int active = w.active_page.load();
    w.page_in_paint.enter(active, w.visual_page.load(),
                          [&w](int replacement) { return w.letGoOfShownPage(replacement); });
    return &w.page_dc[static_cast<std::size_t>(active)];
}

void releasePage(WindowData& w) {
    w.page_in_paint.leave();
    w.draw_mutex.unlock();
}

WindowData& lookUpCurrent() {
    if (t_actingOn) return *t_actingOn;
    if (t_inUse && GRAVO__WindowTable.version() == t_inUseVersion) return *t_inUse;
    auto [current, version] = GRAVO__WindowTable.currentWithVersion();
    if (!current) failNoCurrentWindow();
    // The previous record may be released here, on this thread, if it was closed.
    t_inUse = std::move(current);
    t_inUseVersion = version;
    return *t_inUse;
}

}  // namespace

bool WindowTable::isOpenLocked(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < entries_.size() &&
           entries_[static_cast<std::size_t>(id)] != nullptr;
}

int WindowTable::add(WindowRef record) {
    std::lock_guard lock(mutex_);
    const int id = static_cast<int>(entries_.size());
    record->id = id;
    entries_.push_back(std::move(record));
    current_ = id;
    changedLocked();
    return id;
}

WindowRef WindowTable::remove(int id) {
    std::lock_guard lock(mutex_);
    if (!isOpenLocked(id)) return nullptr;
    if (current_ == id) current_ = WIN_NONE;
    changedLocked();
    return std::exchange(entries_[static_cast<std::size_t>(id)], nullptr);
}

WindowRef WindowTable::at(int id) const {
    std::lock_guard lock(mutex_);
    return isOpenLocked(id) ? entries_[static_cast<std::size_t>(id)] : nullptr;
}

WindowRef WindowTable::current() const {
    return currentWithVersion().first;
}

std::pair<WindowRef, std::uint64_t> WindowTable::currentWithVersion() const {
    std::lock_guard lock(mutex_);
    return {isOpenLocked(current_) ? entries_[static_cast<std::size_t>(current_)] : nullptr,
            version_.load(std::memory_order_relaxed)};
}

int WindowTable::currentId() const {
    std::lock_guard lock(mutex_);
    return current_;
}

void WindowTable::setCurrent(int id) {
    std::lock_guard lock(mutex_);
    if (!isOpenLocked(id) || current_ == id) return;
    current_ = id;
    changedLocked();
}

int WindowTable::count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

platform::WindowHandle WindowTable::handle(int id) const {
    const WindowRef w = at(id);
    return w ? w->hwnd : nullptr;
}

[[noreturn]] void failNoCurrentWindow() {
    platform::run::noWindowMessage();
    platform::messageBox("Drawing operation was attempted when there was no current window.",
                         "Error", platform::MessageIcon::Error);
    std::exit(0);
}

WindowData& operationWindow() {
    if (t_actingOn) return *t_actingOn;
    if (!t_inUse) failNoCurrentWindow();
    return *t_inUse;
}

ActingOn::ActingOn(WindowRef record) : previous_(std::exchange(t_actingOn, std::move(record))) {}

ActingOn::~ActingOn() {
    t_actingOn = std::move(previous_);
}

DrawLock::DrawLock(WindowData& w) : w_(w), owned_(lockPages(w)) {}

DrawLock::~DrawLock() {
    if (owned_) w_.draw_mutex.unlock();
}

PageLock::PageLock() : PageLock(lookUpCurrent()) {}

PageLock::PageLock(WindowData& w) : w_(w), dc_(acquirePage(w)) {}

PageLock::~PageLock() {
    if (dc_) releasePage(w_);
}

}  // namespace gravo

gravo::WindowData* GRAVO__GetWindowDataPtr(gravo::platform::WindowHandle hwnd) {
    if (hwnd) return static_cast<gravo::WindowData*>(hwnd->userData());
    return &gravo::lookUpCurrent();
}

gravo::gdi::DrawingContext* GRAVO__GetWingravoDC(gravo::platform::WindowHandle hwnd) {
    gravo::WindowData* w = GRAVO__GetWindowDataPtr(hwnd);
    return w ? gravo::acquirePage(*w) : nullptr;
}

void GRAVO__ReleaseWingravoDC(gravo::platform::WindowHandle hwnd) {
    gravo::WindowData* w = hwnd ? GRAVO__GetWindowDataPtr(hwnd) : &gravo::operationWindow();
    if (w) gravo::releasePage(*w);
}

int getcurrentwindow() {
    return GRAVO__WindowTable.currentId();
}

void setcurrentwindow(int window) {
    GRAVO__WindowTable.setCurrent(window);
}
