// Opening a connection, interning atoms, asking the window manager what it supports.
#include "platform/x11/connection.h"

#include <X11/Xatom.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "platform/x11/property.h"
#include "platform/x11/x_errors.h"

namespace gravo::platform::x11 {
namespace {

std::atomic<int> connectionCount{0};

}  // namespace

int openConnections() {
    return connectionCount.load();
}

std::string displayName() {
    return XDisplayName(nullptr);
}

std::unique_ptr<Connection> Connection::open(std::string& error, Role role) {
    installErrorHandlers();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const std::string name = displayName();
        error = name.empty() ? "Cannot open display: DISPLAY is not set."
                             : "Cannot open display '" + name + "'.";
        return nullptr;
    }
    return std::unique_ptr<Connection>(new Connection(display, role));
}

Connection::Connection(Display* display, Role role)
    : display_(display),
      role_(role),
      screen_(DefaultScreen(display)),
      root_(RootWindow(display, screen_)) {
    if (role_ == Role::Window) ++connectionCount;
    XSetIOErrorExitHandler(display_, &Connection::onLost, this);
    std::array<const char*, 15> names = {"WM_PROTOCOLS",
                                         "WM_DELETE_WINDOW",
                                         "_NET_WM_PING",
                                         "_NET_WM_PID",
                                         "_NET_WM_NAME",
                                         "UTF8_STRING",
                                         "_MOTIF_WM_HINTS",
                                         "_NET_WM_MOVERESIZE",
                                         "_NET_SUPPORTED",
                                         "_NET_SUPPORTING_WM_CHECK",
                                         "_NET_FRAME_EXTENTS",
                                         "_NET_REQUEST_FRAME_EXTENTS",
                                         "_NET_WM_WINDOW_TYPE",
                                         "_NET_WM_WINDOW_TYPE_NORMAL",
                                         "_NET_WM_WINDOW_TYPE_POPUP_MENU"};
    std::array<Atom, names.size()> atoms{};
    XInternAtoms(display_, const_cast<char**>(names.data()), static_cast<int>(names.size()), False,
                 atoms.data());
    atoms_ = {atoms[0], atoms[1], atoms[2],  atoms[3],  atoms[4],  atoms[5],  atoms[6], atoms[7],
              atoms[8], atoms[9], atoms[10], atoms[11], atoms[12], atoms[13], atoms[14]};
}

void Connection::park(const void* object) {
    static auto* parkedLock = new std::mutex;
    static auto* parked = new std::vector<const void*>;
    std::lock_guard lock(*parkedLock);
    parked->push_back(object);
}

Connection::~Connection() {
    if (!lost_.load() && !serverGone()) {
        XCloseDisplay(display_);
        if (role_ == Role::Window) --connectionCount;
        return;
    }
    // Closing it would take Xlib through its error handling once more; the socket
    // is dead anyway. Kept reachable for the life of the process (and never
    // destroyed, since window threads may still park one while the process exits).
    park(display_);
    if (role_ == Role::Window) --connectionCount;
}

Connection::Socket Connection::pollSocket() {
    if (lost_.load()) return Socket::Gone;
    pollfd p{fd(), POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return Socket::Quiet;
    bool gone = (p.revents & (POLLHUP | POLLERR)) != 0;
    if (!gone && (p.revents & POLLIN)) {
        char c;
        gone = recv(fd(), &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }
    if (!gone) return Socket::Readable;
    lost_.store(true);
    return Socket::Gone;
}

// Returning tells Xlib not to end the program: calls on this connection then return
// at once.
void Connection::onLost(Display*, void* self) {
    static_cast<Connection*>(self)->lost_.store(true);
}

bool Connection::isLocal() const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
    return address.ss_family == AF_UNIX;
}

::Window Connection::windowManagerCheck() {
    // The window manager's check window names itself; a stale property left by a
    // window manager that has gone names a window that no longer exists.
    const auto onRoot = readProperty(display_, root_, atoms_.netSupportingWmCheck, XA_WINDOW, 1);
    if (onRoot.size() != 1) return None;
    ErrorTrap trap(display_);
    const auto onCheck =
        readProperty(display_, onRoot[0], atoms_.netSupportingWmCheck, XA_WINDOW, 1);
    if (trap.failed() || onCheck.size() != 1 || onCheck[0] != onRoot[0]) return None;
    return onRoot[0];
}

bool Connection::windowManagerSupports(Atom atom) {
    if (windowManagerCheck() == None) return false;
    const auto supported = readProperty(display_, root_, atoms_.netSupported, XA_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), atom) != supported.end();
}

}  // namespace gravo::platform::x11
