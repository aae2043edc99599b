// X11 windows: creation and properties, the event loop's waiting and waking, and
// the translation of X events into the shared window's input.
#include "platform/x11/window.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <errno.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/last_error.h"
#include "platform/x11/keymap.h"
#include "platform/x11/motif_hints.h"
#include "platform/x11/pixel_color.h"
#include "platform/x11/x_errors.h"

namespace gravo::platform::x11 {
namespace {

// X coordinates and sizes are 16-bit.
constexpr int kLargestSize = 32767;

constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                            StructureNotifyMask | FocusChangeMask;

constexpr long kMoveResizeMove = 8;  // _NET_WM_MOVERESIZE_MOVE

// The frame of a window without a title, drawn like a raised dialog frame.
constexpr std::uint32_t kFrameFace = 0xD4D0C8;
constexpr std::uint32_t kFrameLight = 0xFFFFFF;
constexpr std::uint32_t kFrameShadow = 0x808080;
constexpr std::uint32_t kFrameDark = 0x404040;

std::string latin1ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string errorText(Display* d, int code) {
    char text[256] = {};
    XGetErrorText(d, code, text, sizeof text);
    return text;
}

unsigned xButton(PointerEvent::Button b) {
    switch (b) {
        case PointerEvent::Button::Left:
            return 1;
        case PointerEvent::Button::Middle:
            return 2;
        case PointerEvent::Button::Right:
            return 3;
    }
    return 1;
}

}  // namespace

std::unique_ptr<X11Window> X11Window::create(const WindowClass& windowClass,
                                             const WindowParams& params,
                                             const SystemMetrics& metrics, std::string& error) {
    // This thread owns the window for its life. Writing to a server that has gone
    // must fail (and be seen as a lost connection), not end the process by SIGPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    auto connection = Connection::open(error);
    if (!connection) return nullptr;
    std::unique_ptr<X11Window> window(
        new X11Window(std::move(connection), windowClass, params, metrics));
    if (!window->init(windowClass, params, metrics, error)) return nullptr;
    return window;
}

X11Window::X11Window(std::unique_ptr<Connection> connection, const WindowClass& windowClass,
                     const WindowParams& params, const SystemMetrics& metrics)
    : Window(windowClass, params, metrics),
      connection_(std::move(connection)),
      display_(connection_->display()) {}

bool X11Window::init(const WindowClass& windowClass, const WindowParams& params,
                     const SystemMetrics& metrics, std::string& error) {
    if (params.size.width < 0 || params.size.height < 0) {
        error = kErrorInvalidParameter;
        return false;
    }
    const gdi::Size client = clientSize();
    if (!hasCaption()) inset_ = {metrics.dialogFrameX, metrics.dialogFrameY};
    outerSize_ = {client.width + 2 * inset_.x, client.height + 2 * inset_.y};
    if (outerSize_.width > kLargestSize || outerSize_.height > kLargestSize) {
        error = kErrorInvalidParameter;
        return false;
    }

    // The window manager puts its frame where we ask for the window; without one,
    // the client area goes where it would be inside such a frame.
    const bool managed = connection_->hasWindowManager();
    const gdi::Point at = hasCaption() && !managed ? clientOrigin() : params.position;

    const Visual* visual = DefaultVisual(display_, connection_->screen());
    XSetWindowAttributes a{};
    a.background_pixel = pixelColor(visual, gdi::toPixel(windowClass.background));
    a.event_mask = kEventMask;
    {
        ErrorTrap trap(display_);
        // X has no empty windows: a window without client area is one pixel.
        xid_ =
            XCreateWindow(display_, connection_->root(), at.x, at.y,
                          static_cast<unsigned>(std::max(outerSize_.width, 1)),
                          static_cast<unsigned>(std::max(outerSize_.height, 1)), 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
        if (!trap.failed()) setProperties(windowClass);
        if (trap.failed()) {
            error = "Cannot create the window: " + errorText(display_, trap.errorCode()) + ".";
            return false;
        }
    }

    presenter_ = Presenter::create(*connection_, xid_, client);
    if (!presenter_) {
        error = kErrorNotEnoughMemory;
        return false;
    }
    setSurface(presenter_->picture());

    doorbell_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (doorbell_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Held keys repeat as presses alone, so a repeat can be told from a new press.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    if (inset_.x > 0 || inset_.y > 0) frameGc_ = XCreateGC(display_, xid_, 0, nullptr);
    cursorWatch_.emplace([this] { wake(); });
    showShownCursor();
    XFlush(display_);
    return true;
}

void X11Window::setProperties(const WindowClass& windowClass) {
    const Atoms& atoms = connection_->atoms();

    // WM_NAME is Latin-1 by definition, like our titles; _NET_WM_NAME is UTF-8.
    std::string title = this->title();
    XTextProperty name{reinterpret_cast<unsigned char*>(title.data()), XA_STRING, 8, title.size()};
    XSetWMName(display_, xid_, &name);
    XSetWMIconName(display_, xid_, &name);
    const std::string utf8 = latin1ToUtf8(title);
    XChangeProperty(display_, xid_, atoms.netWmName, atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));

    std::string instance = program_invocation_short_name;
    std::string className = windowClass.name;
    XClassHint classHint{instance.data(), className.data()};
    XSetClassHint(display_, xid_, &classHint);

    // Fixed size, at the position asked for.
    XSizeHints size{};
    size.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    size.width = size.min_width = size.max_width = std::max(outerSize_.width, 1);
    size.height = size.min_height = size.max_height = std::max(outerSize_.height, 1);
    size.win_gravity = NorthWestGravity;
    XSetWMNormalHints(display_, xid_, &size);

    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display_, xid_, &hints);

    std::array<Atom, 2> protocols{atoms.wmDeleteWindow, atoms.netWmPing};
    XSetWMProtocols(display_, xid_, protocols.data(), static_cast<int>(protocols.size()));

    const long pid = getpid();
    XChangeProperty(display_, xid_, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        XTextProperty machine{reinterpret_cast<unsigned char*>(host), XA_STRING, 8,
                              std::strlen(host)};
        XSetWMClientMachine(display_, xid_, &machine);
    }

    const Atom normal = atoms.netWmWindowTypeNormal;
    XChangeProperty(display_, xid_, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&normal), 1);

    const MotifHints motif = motifHints(hasCaption(), (style() & ws::MinimizeBox) != 0);
    XChangeProperty(display_, xid_, atoms.motifWmHints, atoms.motifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&motif), 5);
}

X11Window::~X11Window() {
    cursorWatch_.reset();
    menu_.reset();
    const bool connected = !connection_->serverGone();
    presenter_.reset();
    if (connected && xid_ != None) {
        if (frameGc_) XFreeGC(display_, frameGc_);
        if (waitCursor_ != None) XFreeCursor(display_, waitCursor_);
        XDestroyWindow(display_, xid_);
        XFlush(display_);
    } else if (frameGc_) {
        Connection::park(frameGc_);
    }
    {
        std::lock_guard lock(wakeMutex_);
        if (doorbell_ >= 0) close(doorbell_);
        doorbell_ = -1;
    }
    connection_.reset();
}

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
    if (connection_->serverGone()) return;
    showShownCursor();
    while (!connection_->lost() && XPending(display_) > 0) {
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
        case FocusOut:
            keysDown_.reset();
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

void X11Window::drawFrame() {
    const Visual* visual = DefaultVisual(display_, connection_->screen());
    const int w = outerSize_.width, h = outerSize_.height;
    const gdi::Size client = clientSize();
    auto fill = [&](std::uint32_t rgb, int x, int y, int fw, int fh) {
        if (fw <= 0 || fh <= 0) return;
        XSetForeground(display_, frameGc_, pixelColor(visual, rgb));
        XFillRectangle(display_, xid_, frameGc_, x, y, static_cast<unsigned>(fw),
                       static_cast<unsigned>(fh));
    };
    // The band around the client area, then a raised edge: light above and left,
    // dark below and right.
    fill(kFrameFace, 0, 0, w, inset_.y);
    fill(kFrameFace, 0, h - inset_.y, w, inset_.y);
    fill(kFrameFace, 0, inset_.y, inset_.x, client.height);
    fill(kFrameFace, w - inset_.x, inset_.y, inset_.x, client.height);
    if (inset_.x >= 2 && inset_.y >= 2) {
        fill(kFrameDark, 0, h - 1, w, 1);
        fill(kFrameDark, w - 1, 0, 1, h);
        fill(kFrameShadow, 1, h - 2, w - 2, 1);
        fill(kFrameShadow, w - 2, 1, 1, h - 2);
        fill(kFrameLight, 1, 1, w - 3, 1);
        fill(kFrameLight, 1, 1, 1, h - 3);
    }
    XFlush(display_);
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

// ---- backend hooks ----

void X11Window::present(std::span<const gdi::Rect> parts) {
    if (!connection_->lost()) presenter_->present(parts, inset_);
}

void X11Window::onShow() {
    if (connection_->lost()) return;
    XMapRaised(display_, xid_);
    XFlush(display_);
}

void X11Window::onMove(gdi::Point clientOrigin) {
    if (connection_->lost()) return;
    // Asked for like a new position: the window manager (if any) places its frame
    // there, so leave room for the part of the frame above and left of us.
    long left = 0, top = 0;
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, xid_, connection_->atoms().netFrameExtents, 0, 4, False,
                               XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
            data && format == 32 && count == 4) {
            const auto* v = reinterpret_cast<const long*>(data);
            left = v[0];
            top = v[2];
        }
        if (data) XFree(data);
    }
    XMoveWindow(display_, xid_, clientOrigin.x - inset_.x - static_cast<int>(left),
                clientOrigin.y - inset_.y - static_cast<int>(top));
    XFlush(display_);
}

void X11Window::beginMoveDrag(gdi::Point screen, PointerEvent::Button button) {
    if (connection_->lost()) return;
    const Atoms& atoms = connection_->atoms();
    if (!connection_->windowManagerSupports(atoms.netWmMoveResize)) {
        Window::beginMoveDrag(screen, button);  // follow the pointer ourselves
        return;
    }
    // The window manager moves it: let go of the pointer so that it can take it.
    XUngrabPointer(display_, CurrentTime);
    XEvent m{};
    m.xclient.type = ClientMessage;
    m.xclient.window = xid_;
    m.xclient.message_type = atoms.netWmMoveResize;
    m.xclient.format = 32;
    m.xclient.data.l[0] = screen.x;
    m.xclient.data.l[1] = screen.y;
    m.xclient.data.l[2] = kMoveResizeMove;
    m.xclient.data.l[3] = xButton(button);
    m.xclient.data.l[4] = 1;  // asked for by a normal application
    XSendEvent(display_, connection_->root(), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &m);
    XFlush(display_);
}

void X11Window::openWindowMenu() {
    if (connection_->lost() || menu_) return;
    menu_ = std::make_unique<WindowMenu>(*connection_, systemMenu(), clientOrigin());
}

void X11Window::minimize() {
    if (connection_->lost()) return;
    XIconifyWindow(display_, xid_, connection_->screen());
    XFlush(display_);
}

}  // namespace gravo::platform::x11
