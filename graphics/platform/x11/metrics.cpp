// Screen size and window-manager frames.
#include "platform/x11/metrics.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/x11/connection.h"
#include "platform/x11/motif_hints.h"
#include "platform/x11/property.h"

namespace gravo::platform::x11 {
namespace {

using Clock = std::chrono::steady_clock;
// A window manager that has only just started may drop the question: it is asked
// again after each wait, a few times, before the fixed values are kept.
constexpr auto kFrameAnswerTime = std::chrono::milliseconds(500);
// With 500 ms for each question, a window manager that stays silent holds the caller up for about
// two seconds.
constexpr int kFrameQuestions = 4;

// The fields stand in the order in which _NET_FRAME_EXTENTS lists its values; readExtents fills
// them by position.
struct Extents {
    long left, right, top, bottom;
};

// Anything but exactly four values counts as no answer yet, and askFrameExtents goes on waiting.
std::optional<Extents> readExtents(Connection& c, ::Window w) {
    const auto v = readProperty(c.display(), w, c.atoms().netFrameExtents, XA_CARDINAL, 4);
    if (v.size() != 4) return std::nullopt;
    return Extents{static_cast<long>(v[0]), static_cast<long>(v[1]), static_cast<long>(v[2]),
                   static_cast<long>(v[3])};
}

// Asks the window manager what frame it would give a window with a title, using a
// window that is never shown.
std::optional<Extents> askFrameExtents(Connection& c) {
    Display* d = c.display();
    const Atoms& atoms = c.atoms();
    XSetWindowAttributes a{};
    // Without this mask the server would not report the property being set, and the poll below
    // would sleep until its timeout.
    a.event_mask = PropertyChangeMask;
    ::Window probe = XCreateWindow(d, c.root(), 0, 0, 100, 100, 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWEventMask, &a);
    XStoreName(d, probe, "frame probe");
    // Hinted like the library's windows (fixed size, no maximising), since window
    // managers leave the resize handles off such windows.
    XSizeHints size{};
    size.flags = PMinSize | PMaxSize;
    size.min_width = size.max_width = 100;
    size.min_height = size.max_height = 100;
    XSetWMNormalHints(d, probe, &size);
    const MotifHints motif = motifHints(true, true);
    // Xlib takes format 32 data as an array of long, whatever the size of long, so MotifHints has
    // to be laid out as five of them.
    XChangeProperty(d, probe, atoms.motifWmHints, atoms.motifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&motif), 5);
    const Atom normal = atoms.netWmWindowTypeNormal;
    XChangeProperty(d, probe, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&normal), 1);

    std::optional<Extents> extents;
    for (int question = 0; question < kFrameQuestions && !extents && !c.lost(); ++question) {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = probe;
        request.xclient.message_type = atoms.netRequestFrameExtents;
        request.xclient.format = 32;
        // Sent to the root window with the masks a window manager listens on; the window field
        // tells it which window is meant.
        XSendEvent(d, c.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
        // poll doesn't send Xlib's buffered output, so the question has to be pushed out before
        // waiting for its answer.
        XFlush(d);

        const auto deadline = Clock::now() + kFrameAnswerTime;
        while (!extents && Clock::now() < deadline && !c.lost()) {
            XEvent e;
            // The notifications serve only to end the wait. They are thrown away, and the property
            // itself is read on each turn.
            while (XCheckTypedWindowEvent(d, probe, PropertyNotify, &e)) {
            }
            // Read before waiting: the notification may just have been discarded, and poll would
            // then wait for news that has already come.
            extents = readExtents(c, probe);
            if (extents) break;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{c.fd(), POLLIN, 0};
            // The remaining time is clamped at 0 because the deadline can pass after the loop's
            // check, and poll takes a negative timeout as waiting forever.
            poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
            XEventsQueued(d, QueuedAfterReading);
        }
    }
    XDestroyWindow(d, probe);
    XSync(d, False);
    return extents;
}

}  // namespace

// Extents of left 4, right 4, top 24 and bottom 4 give dialogFrameX 4, dialogFrameY 4 and
// captionHeight 28 - 8 = 20, so the outer height is again the client's plus 28. An odd sum of left
// and right loses a pixel to the division.
void applyFrameExtents(SystemMetrics& m, long left, long right, long top, long bottom) {
    left = std::max(left, 0L);
    right = std::max(right, 0L);
    top = std::max(top, 0L);
    bottom = std::max(bottom, 0L);
    m.dialogFrameX = static_cast<int>((left + right) / 2);
    m.dialogFrameY = static_cast<int>(std::min(top, bottom));
    // Never negative, since dialogFrameY is the smaller of the two extents.
    m.captionHeight = static_cast<int>(top + bottom - 2 * m.dialogFrameY);
}

gdi::Size screenSize(Connection& c) {
    ::Window root;
    int x, y;
    unsigned width, height, border, depth;
    // lost() is tested first so that nothing is asked on a broken connection. The fallback needs
    // no request: it is the size Xlib noted when connecting.
    if (c.lost() ||
        !XGetGeometry(c.display(), c.root(), &root, &x, &y, &width, &height, &border, &depth))
        return {DisplayWidth(c.display(), c.screen()), DisplayHeight(c.display(), c.screen())};
    return {static_cast<int>(width), static_cast<int>(height)};
}

SystemMetrics queryMetrics(Connection& c) {
    SystemMetrics m;
    const gdi::Size screen = screenSize(c);
    m.screenWidth = screen.width;
    m.screenHeight = screen.height;
    // Asking a window manager that doesn't list the request would only use up the full waiting
    // time.
    if (c.windowManagerSupports(c.atoms().netRequestFrameExtents))
        if (auto e = askFrameExtents(c)) applyFrameExtents(m, e->left, e->right, e->top, e->bottom);
    return m;
}

}  // namespace gravo::platform::x11
