// The window table, the current window, and the drawing frame every operation of
// the drawing interface runs in: look up the current window's record, take its
// draw_mutex (at most 5000 ms), draw into page_dc[active_page], release.
//
// Any thread may call the interface. The table's changes are atomic; a lookup
// hands the calling thread a reference to the record, which it keeps until its
// next lookup, so a window closed by another thread meanwhile stays whole (and
// draws nothing) until that thread's operation is over.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "window/window_data.h"

namespace gravo {

using WindowRef = std::shared_ptr<WindowData>;

// Ids from 0 in creation order, never reused; closed windows leave an empty entry.
class WindowTable {
public:
    // Enters an open window and makes it current; returns its id.
    int add(WindowRef record);
    // Takes an open window out (current no more); null when id names none.
    WindowRef remove(int id);
    WindowRef at(int id) const;
    WindowRef current() const;
    int currentId() const;
    // Makes id current when it names an open window.
    void setCurrent(int id);
    // The number of windows ever entered.
    int count() const;
    platform::WindowHandle handle(int id) const;
    // Changes whenever the current window may have: a lookup that saw this version
    // may keep the record it found.
    std::uint64_t version() const { return version_.load(std::memory_order_acquire); }
    // The current window's record with the version it belongs to.
    std::pair<WindowRef, std::uint64_t> currentWithVersion() const;

private:
    bool isOpenLocked(int id) const;
    void changedLocked() { version_.fetch_add(1, std::memory_order_release); }

    mutable std::mutex mutex_;
    std::vector<WindowRef> entries_;
    int current_ = WIN_NONE;
    std::atomic<std::uint64_t> version_{0};
};

}  // namespace gravo

extern gravo::WindowTable& GRAVO__WindowTable;

// With a handle: the record stored in that window (null until its thread stored it);
// for the window thread and what it runs. With null: the current window's record,
// which the calling thread keeps a reference to until its next lookup; with no
// current window, shows "Drawing operation was attempted when there was no current
// window." and ends the process with status 0.
gravo::WindowData* GRAVO__GetWindowDataPtr(gravo::platform::WindowHandle hwnd = nullptr);

// Waits at most 5000 ms for the window's draw_mutex and returns its active page
// context, or null when the mutex was not obtained or the window has closed (then
// nothing may be drawn and GRAVO__ReleaseWingravoDC must not be called).
gravo::gdi::DrawingContext* GRAVO__GetWingravoDC(gravo::platform::WindowHandle hwnd = nullptr);
void GRAVO__ReleaseWingravoDC(gravo::platform::WindowHandle hwnd = nullptr);

namespace gravo {

// Shows "Drawing operation was attempted when there was no current window." and
// ends the process with status 0.
[[noreturn]] void failNoCurrentWindow();

// The record the calling thread's operation acts on: the one its latest lookup
// found (the no-window failure when it made none).
WindowData& operationWindow();

// While it lives, lookups on this thread find the given record instead of the
// current window: initwindow sets up its own window so, whatever other threads
// make current meanwhile.
class ActingOn {
public:
    explicit ActingOn(WindowRef record);
    ~ActingOn();
    ActingOn(const ActingOn&) = delete;
    ActingOn& operator=(const ActingOn&) = delete;

private:
    WindowRef previous_;
};

// Takes a record's draw_mutex for at most 5000 ms (all four pages); false on time-out.
class DrawLock {
public:
    explicit DrawLock(WindowData& w);
    ~DrawLock();
    DrawLock(const DrawLock&) = delete;
    DrawLock& operator=(const DrawLock&) = delete;
    explicit operator bool() const { return owned_; }

private:
    WindowData& w_;
    bool owned_;
};

// The active page of a record (by default the current window's), held under its
// draw_mutex for the object's lifetime. False when the mutex was not obtained
// within 5000 ms (the dropped call is reported once per window on standard
// error) or the window has been closed; then nothing may be drawn.
class PageLock {
public:
    PageLock();
    explicit PageLock(WindowData& w);
    ~PageLock();
    PageLock(const PageLock&) = delete;
    PageLock& operator=(const PageLock&) = delete;

    explicit operator bool() const { return dc_ != nullptr; }
    gdi::DrawingContext& dc() const { return *dc_; }
    gdi::DrawingContext* operator->() const { return dc_; }

private:
    WindowData& w_;
    gdi::DrawingContext* dc_;
};

}  // namespace gravo
