// The window table, the current window, and the drawing frame every operation of
// the drawing interface runs in: look up the current window's record, take its
// draw_mutex (at most 5000 ms), draw into page_dc[active_page], release.
#pragma once

#include <vector>

#include "platform/backend.h"
#include "window/window_data.h"

extern std::vector<gravo::platform::WindowHandle>& GRAVO__WindowTable;
extern int GRAVO__WindowCount;
extern int GRAVO__CurrentWindow;

// With a handle: the record stored in that window (null until its thread stored it).
// With null: the current window's record; with no current window, shows "Drawing
// operation was attempted when there was no current window." and ends the process
// with status 0.
gravo::WindowData* GRAVO__GetWindowDataPtr(gravo::platform::WindowHandle hwnd = nullptr);

// Waits at most 5000 ms for the window's draw_mutex and returns its active page
// context, or null when the mutex was not obtained (then nothing may be drawn and
// GRAVO__ReleaseWingravoDC must not be called).
gravo::gdi::DrawingContext* GRAVO__GetWingravoDC(gravo::platform::WindowHandle hwnd = nullptr);
void GRAVO__ReleaseWingravoDC(gravo::platform::WindowHandle hwnd = nullptr);

namespace gravo {

// Shows "Drawing operation was attempted when there was no current window." and
// ends the process with status 0.
[[noreturn]] void failNoCurrentWindow();

// RAII form of the two calls above for the current window (or a given one).
class ActivePage {
public:
    explicit ActivePage(platform::WindowHandle hwnd = nullptr)
        : hwnd_(hwnd), dc_(GRAVO__GetWingravoDC(hwnd)) {}
    ~ActivePage() {
        if (dc_) GRAVO__ReleaseWingravoDC(hwnd_);
    }
    ActivePage(const ActivePage&) = delete;
    ActivePage& operator=(const ActivePage&) = delete;

    explicit operator bool() const { return dc_ != nullptr; }
    gdi::DrawingContext& dc() const { return *dc_; }
    gdi::DrawingContext* operator->() const { return dc_; }

private:
    platform::WindowHandle hwnd_;
    gdi::DrawingContext* dc_;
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

}  // namespace gravo
