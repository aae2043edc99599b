// X11 windows: creation and properties, the frame of a window without a title, and
// what the shared window asks of the window system (presenting, showing, moving,
// the window menu). Waiting, waking and events are in events.cpp.
#include "platform/x11/window.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/last_error.h"
#include "platform/x11/motif_hints.h"
#include "platform/x11/palette.h"
#include "platform/x11/pixel_color.h"
#include "platform/x11/property.h"
#include "platform/x11/x_errors.h"

namespace gravo::platform::x11 {
namespace {

// X coordinates and sizes are 16-bit.
constexpr int kLargestSize = 32767;

constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                            StructureNotifyMask | FocusChangeMask;

constexpr long kMoveResizeMove = 8;  // _NET_WM_MOVERESIZE_MOVE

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
    fill(palette::kFace, 0, 0, w, inset_.y);
    fill(palette::kFace, 0, h - inset_.y, w, inset_.y);
    fill(palette::kFace, 0, inset_.y, inset_.x, client.height);
    fill(palette::kFace, w - inset_.x, inset_.y, inset_.x, client.height);
    if (inset_.x >= 2 && inset_.y >= 2) {
        fill(palette::kDark, 0, h - 1, w, 1);
        fill(palette::kDark, w - 1, 0, 1, h);
        fill(palette::kShadow, 1, h - 2, w - 2, 1);
        fill(palette::kShadow, w - 2, 1, 1, h - 2);
        fill(palette::kLight, 1, 1, w - 3, 1);
        fill(palette::kLight, 1, 1, 1, h - 3);
    }
    XFlush(display_);
}

// ---- backend hooks ----

void X11Window::present(std::span<const gdi::Rect> parts) {
    if (connection_->lost()) return;
    presenter_->present(parts, inset_);
    presents_.fetch_add(1, std::memory_order_relaxed);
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
    const auto extents =
        readProperty(display_, xid_, connection_->atoms().netFrameExtents, XA_CARDINAL, 4);
    const long left = extents.size() == 4 ? static_cast<long>(extents[0]) : 0;
    const long top = extents.size() == 4 ? static_cast<long>(extents[2]) : 0;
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
