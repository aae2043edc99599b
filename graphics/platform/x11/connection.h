// One connection to the X server, owned by one thread (never shared), with the
// atoms the backend uses and what the window manager says it supports.
//
// A connection that breaks while its window is open ends the program, as X
// programs do when their server goes away; once its window is closing, a broken
// connection is merely noted.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <memory>
#include <string>

namespace gravo::platform::x11 {

struct Atoms {
    Atom wmProtocols;
    Atom wmDeleteWindow;
    Atom netWmPing;
    Atom netWmPid;
    Atom netWmName;
    Atom utf8String;
    Atom motifWmHints;
    Atom netWmMoveResize;
    Atom netSupported;
    Atom netSupportingWmCheck;
    Atom netFrameExtents;
    Atom netRequestFrameExtents;
    Atom netWmWindowType;
    Atom netWmWindowTypeNormal;
    Atom netWmWindowTypePopupMenu;
};

class Connection {
public:
    // Connects to the display the environment names; null when that fails, with the
    // text to show the user in error (e.g. "Cannot open display ':99'.").
    static std::unique_ptr<Connection> open(std::string& error);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return display_; }
    int screen() const { return screen_; }
    ::Window root() const { return root_; }
    int fd() const { return ConnectionNumber(display_); }
    const Atoms& atoms() const { return atoms_; }

    // Whether the server runs on this machine (it then can share memory with us).
    bool isLocal() const;
    // Whether a window manager runs and lists atom among what it supports.
    bool windowManagerSupports(Atom atom);
    bool hasWindowManager() { return windowManagerCheck() != None; }
    // The window by which the running window manager identifies itself (None
    // without one); a new window manager has a new one.
    ::Window windowManagerCheck();
    // The name of the display this connects to.
    std::string name() const { return DisplayString(display_); }

    // The server went away; nothing may be sent on this connection any more.
    bool lost() const { return lost_.load(); }
    // From now on losing the connection ends nothing.
    void expectClosing() { closing_.store(true); }

private:
    explicit Connection(Display* display);
    static void onLost(Display* display, void* self);

    Display* display_;
    int screen_;
    ::Window root_;
    Atoms atoms_{};
    std::atomic<bool> lost_{false};
    std::atomic<bool> closing_{false};
};

// The display name a connection attempt uses, for messages.
std::string displayName();

}  // namespace gravo::platform::x11
