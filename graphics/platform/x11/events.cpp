// X11 windows' events: waiting on the connection and the doorbell, being woken by
// other threads, and X events turned into the shared window's input, paint requests
// and system commands.
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/x11/keymap.h"
#include "platform/x11/window.h"

namespace gravo::platform::x11 {

// ---- waiting and waking ----

void X11Window::wake() {
    std::lock_guard lock(wakeMutex_);
    if (doorbell_ < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(doorbell_, &one, sizeof one);
}

void X11Window::waitForEvents() {
    // Nothing is left to handle, not even a request to leave the loop: the window
    // is open, and its display has gone. X programs end then.
    if (connection_->lost()) {
        std::fprintf(stderr, "X connection to %s lost.\n", connection_->name().c_str());
        std::exit(1);
    }
    XFlush(display_);
    // Replies we waited for may have brought events along that Xlib holds already;
    // poll() would not see those.
    if (XEventsQueued(display_, QueuedAlready) > 0) return;
    std::array<pollfd, 2> fds{pollfd{doorbell_, POLLIN, 0}, pollfd{connection_->fd(), POLLIN, 0}};
    while (poll(fds.data(), fds.size(), -1) < 0 && errno == EINTR) {
    }
    if (fds[0].revents & POLLIN) {
        std::uint64_t count;
        [[maybe_unused]] ssize_t n = read(doorbell_, &count, sizeof count);
    }
}

void X11Window::pumpEvents() {
    const Connection::Socket socket = connection_->pollSocket();
    if (socket == Connection::Socket::Gone) return;
    showShownCursor();
    // Most turns of the message loop find nothing new: Xlib is asked only when the
    // socket has bytes or it holds events already, since XPending reads each time.
    // (Requests still buffered go out when the thread next waits.)
    if (socket == Connection::Socket::Quiet && XEventsQueued(display_, QueuedAlready) == 0) return;
    // One read of what has come; events that arrive meanwhile show on the socket at
    // the next turn.
    XEventsQueued(display_, QueuedAfterReading);
    while (!connection_->lost() && XEventsQueued(display_, QueuedAlready) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        handle(e);
    }
}

// The process-wide cursor shape over this window: the wait cursor is the cursor
// font's watch; the arrow is the window's default, its parent's cursor.
void X11Window::showShownCursor() {
    const PointerShape shape = shownCursor();
    if (shape == cursorShown_) return;
    cursorShown_ = shape;
    if (shape == PointerShape::Wait) {
        if (waitCursor_ == None) waitCursor_ = XCreateFontCursor(display_, XC_watch);
        XDefineCursor(display_, xid_, waitCursor_);
    } else {
        XUndefineCursor(display_, xid_);
    }
}

// ---- events ----

void X11Window::handle(XEvent& e) {
    if (menu_) {
        const bool taken = menu_->handle(e);
        if (!menu_->isOpen()) {
            const auto chosen = menu_->chosen();
            menu_.reset();
            if (chosen) post(wm::SysCommand, *chosen, 0);
        }
        if (taken) return;
    }
    if (e.xany.window != xid_ && e.type != MappingNotify) return;
    switch (e.type) {
        case Expose:
            handleExpose(e.xexpose);
            break;
        case MapNotify:
            // With nobody to hand out the focus, a window that is shown takes it.
            if (!connection_->hasWindowManager())
                XSetInputFocus(display_, xid_, RevertToParent, CurrentTime);
            updateClientOrigin();
            break;
        case ConfigureNotify:
        case ReparentNotify:
            updateClientOrigin();
            break;
        case KeyPress:
            handleKey(e.xkey, true);
            break;
        case KeyRelease:
            handleKey(e.xkey, false);
            break;
        case ButtonPress:
            handleButton(e.xbutton, true);
            break;
        case ButtonRelease:
            handleButton(e.xbutton, false);
            break;
        case MotionNotify:
            handlePointerMove(e.xmotion.x_root, e.xmotion.y_root, e.xmotion.time, e.xmotion.state);
            break;
        case EnterNotify:
            if (e.xcrossing.mode == NotifyNormal)
                handlePointerMove(e.xcrossing.x_root, e.xcrossing.y_root, e.xcrossing.time,
                                  e.xcrossing.state);
            break;
        case FocusIn:
            if (e.xfocus.detail != NotifyPointer) post(wm::SetFocus, 0, 0);
            break;
        case FocusOut:
            keysDown_.reset();
            // Focus moving to a child of ours (none today) or to where the pointer
            // is does not take the keyboard from the window.
            if (e.xfocus.detail != NotifyPointer && e.xfocus.detail != NotifyInferior)
                post(wm::KillFocus, 0, 0);
            break;
        case ClientMessage:
            handleClientMessage(e.xclient);
            break;
        case MappingNotify:
            XRefreshKeyboardMapping(&e.xmapping);
            break;
        default:
            break;
    }
}

void X11Window::handleKey(XKeyEvent& e, bool down) {
    char bytes[8];
    KeySym effective = NoSymbol;
    const int count = XLookupString(&e, bytes, sizeof bytes, &effective, nullptr);
    const KeySym base = XLookupKeysym(&e, 0);

    KeyEvent k;
    k.virtualKey = virtualKeyFor(effective, base);
    k.down = down;
    const std::size_t code = e.keycode & 0xFF;
    k.repeat = down && keysDown_.test(code);
    keysDown_.set(code, down);
    k.alt = (e.state & Mod1Mask) != 0;
    k.extended = isExtendedKey(effective);
    k.scanCode = static_cast<std::uint8_t>((e.keycode - 8) & 0xFF);
    // Delete is a key of its own, not the DEL character X would make of it.
    const bool types = effective != XK_Delete && effective != XK_KP_Delete;
    if (down && count > 0 && types) k.character = static_cast<std::uint8_t>(bytes[0]);
    if (k.virtualKey == 0 && !k.character) return;  // dead keys, media keys...
    keyInput(k);
}

void X11Window::handleButton(const XButtonEvent& e, bool down) {
    PointerEvent p;
    p.screen = {e.x_root, e.y_root};
    p.time = eventTime(e.time);
    p.shift = (e.state & ShiftMask) != 0;
    p.control = (e.state & ControlMask) != 0;
    switch (e.button) {
        case Button1:
            p.button = PointerEvent::Button::Left;
            break;
        case Button2:
            p.button = PointerEvent::Button::Middle;
            break;
        case Button3:
            p.button = PointerEvent::Button::Right;
            break;
        case Button4:
        case Button5:
            // The wheel: each notch is a press (and a release that means nothing).
            if (!down) return;
            p.kind = PointerEvent::Kind::Wheel;
            p.wheelNotches = e.button == Button4 ? 1 : -1;
            pointerInput(p);
            return;
        default:
            return;  // sideways scrolling and extra buttons
    }
    p.kind = down ? PointerEvent::Kind::Press : PointerEvent::Kind::Release;
    pointerInput(p);
}

void X11Window::handlePointerMove(int rootX, int rootY, Time time, unsigned state) {
    PointerEvent p;
    p.kind = PointerEvent::Kind::Move;
    p.screen = {rootX, rootY};
    p.time = eventTime(time);
    p.shift = (state & ShiftMask) != 0;
    p.control = (state & ControlMask) != 0;
    pointerInput(p);
}

void X11Window::handleClientMessage(const XClientMessageEvent& e) {
    const Atoms& atoms = connection_->atoms();
    if (e.message_type != atoms.wmProtocols || e.format != 32) return;
    const auto protocol = static_cast<Atom>(e.data.l[0]);
    if (protocol == atoms.wmDeleteWindow) {
        // The close box: the system command that the window procedure may refuse.
        post(wm::SysCommand, sc::Close, 0);
    } else if (protocol == atoms.netWmPing) {
        XEvent reply{};
        reply.xclient = e;
        reply.xclient.window = connection_->root();
        XSendEvent(display_, connection_->root(), False,
                   SubstructureNotifyMask | SubstructureRedirectMask, &reply);
    }
}

void X11Window::handleExpose(const XExposeEvent& e) {
    const gdi::Size client = clientSize();
    const gdi::Rect exposed{e.x, e.y, e.x + e.width, e.y + e.height};
    const gdi::Rect clientArea{inset_.x, inset_.y, inset_.x + client.width,
                               inset_.y + client.height};
    const gdi::Rect part = intersect(exposed, clientArea);
    if (!part.empty())
        invalidate(gdi::Rect{part.left - inset_.x, part.top - inset_.y, part.right - inset_.x,
                             part.bottom - inset_.y},
                   true);
    if (frameGc_ && part != exposed) drawFrame();
}

void X11Window::updateClientOrigin() {
    int x = 0, y = 0;
    ::Window child;
    if (XTranslateCoordinates(display_, xid_, connection_->root(), inset_.x, inset_.y, &x, &y,
                              &child))
        setClientOrigin({x, y});
}

std::uint32_t X11Window::eventTime(Time serverTime) {
    // Server times count from the server's start; ours from the steady clock. The
    // difference is fixed, so double clicks are timed by when they happened, not by
    // when this thread got to them.
    if (serverTime == CurrentTime) return messageTime();
    const auto server = static_cast<std::uint32_t>(serverTime);
    if (!timeOffset_) timeOffset_ = messageTime() - server;
    return server + *timeOffset_;
}

}  // namespace gravo::platform::x11
