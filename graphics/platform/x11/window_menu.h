// The window menu on X: a small popup of our own listing a window's menu entries,
// opened at the window's top left corner (F10 or the Menu key, as a window without a
// menu bar opens its system menu). Arrow keys, Home and End move the highlight,
// Enter or a click chooses, Escape or a click elsewhere closes it.
//
// Runs inside its window's event loop on the owner thread: the window keeps
// painting while the menu is open. Choosing an entry only reports its id; the
// window turns that into a system command.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/window.h"

namespace gravo::platform::x11 {

class Connection;

class WindowMenu {
public:
    inline static const char* const kTitle = "Window menu";  // its WM_NAME, for tests

    WindowMenu(Connection& connection, std::vector<MenuEntry> entries, gdi::Point screenAt);
    ~WindowMenu();
    WindowMenu(const WindowMenu&) = delete;
    WindowMenu& operator=(const WindowMenu&) = delete;

    ::Window xid() const { return popup_; }
    bool isOpen() const { return open_; }
    // Set once the menu has closed by a choice.
    std::optional<std::uint32_t> chosen() const { return chosen_; }

    // Handles a key or pointer event of the menu's connection (the menu holds the
    // grabs while it is open) or an event of its own popup. False when the event was
    // none of its business.
    bool handle(const XEvent& e);

private:
    void draw();
    int itemAt(int y) const;  // -1 outside or on a separator
    void moveHighlight(int step);
    void choose(int index);
    void close();

    Connection& connection_;
    Display* display_;
    std::vector<MenuEntry> entries_;
    ::Window popup_ = None;
    GC gc_ = nullptr;
    XFontStruct* font_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int itemHeight_ = 0;
    int separatorHeight_ = 0;
    std::vector<int> tops_;  // top of each entry
    int highlight_ = -1;
    bool open_ = true;
    bool grabbed_ = false;
    std::optional<std::uint32_t> chosen_;
};

}  // namespace gravo::platform::x11
