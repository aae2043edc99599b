// One connection to the X server, owned by one thread (never shared), with the
// atoms the backend uses and what the window manager says it supports.
//
// A connection that breaks is only marked lost (Xlib would end the program); what
// follows is its owner's decision. Owners look for a server that has gone before
// they talk to it (serverGone), since Xlib's own handling of a broken connection is
// best left unvisited; a lost connection is never closed through Xlib.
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
    // A window's connection, owned by its thread, or the backend's one connection
    // for questions (metrics, has a display?), open for the life of the process.
    enum class Role { Window, Queries };

    // Connects to the display the environment names; null when that fails, with the
    // text to show the user in error (e.g. "Cannot open display ':99'.").
    static std::unique_ptr<Connection> open(std::string& error, Role role = Role::Window);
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
    // What the socket holds, looked at without Xlib; Gone marks the connection lost.
    // Never blocks.
    enum class Socket { Quiet, Readable, Gone };
    Socket pollSocket();
    // Looks at the socket for a server that closed the connection.
    bool serverGone() { return pollSocket() == Socket::Gone; }
    // Keeps a client-side Xlib object (a GC, a font) of a lost connection reachable
    // for the life of the process, as the connection itself is: freeing it would
    // talk to the dead server.
    static void park(const void* object);

private:
    Connection(Display* display, Role role);
    static void onLost(Display* display, void* self);

    Display* display_;
    Role role_;
    int screen_;
    ::Window root_;
    Atoms atoms_{};
    std::atomic<bool> lost_{false};
};

// The display name a connection attempt uses, for messages.
std::string displayName();

// How many window connections are open (or being closed) in this process: a window
// thread has let go of Xlib when its connection is no longer counted.
int openConnections();

}  // namespace gravo::platform::x11
