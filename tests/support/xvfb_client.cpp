// The test's X connection: XTest input, focus, pixel read-back, close requests.
#include "support/xvfb_client.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/x11/x_errors.h"

namespace gravo::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Reads a property as raw bytes, whatever its type, so STRING and UTF8_STRING values both come
// through. NUL bytes inside the value are kept, because the text is taken by count; windowClass
// depends on that. A missing property, or one that is not of 8-bit items, gives an empty string.
std::string textProperty(Display* d, Window w, const char* name) {
    Atom property = XInternAtom(d, name, False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string text;
    // The length of 1024 counts 32-bit units, so at most 4096 bytes are read and a longer value is
    // cut there.
    if (XGetWindowProperty(d, w, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return text;
}

// The second of the two names in WM_CLASS. For "xterm\0XTerm\0" the split is at 5, the rest is
// "XTerm\0", and dropping the closing NUL leaves "XTerm". Without any NUL the result is empty.
std::string windowClass(Display* d, Window w) {
    std::string both = textProperty(d, w, "WM_CLASS");  // "instance\0class\0"
    std::size_t split = both.find('\0');
    if (split == std::string::npos) return {};
    std::string cls = both.substr(split + 1);
    if (!cls.empty() && cls.back() == '\0') cls.pop_back();
    return cls;
}

// IsViewable means that the window and all its ancestors are mapped; a mapped window inside an
// unmapped parent does not count.
bool viewable(Display* d, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// Depth-first walk over every window below root, stopping when visit returns true.
// Windows may go while it walks: asking about them then fails, quietly.
std::optional<Window> searchTree(Display* d, Window root,
                                 const std::function<bool(Window)>& visit) {
    // The trap lives until this level returns, so it also spans the requests that visit makes
    // about the children.
    platform::x11::ErrorTrap trap(d);
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned count = 0;
    // A window that went away meanwhile counts as a subtree without a match, and the caller's loop
    // goes on with its next sibling.
    if (!XQueryTree(d, root, &rootReturn, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    // A child is tried before its own descendants, and siblings come in stacking order from the
    // bottom up, so the first match in that order wins. The root itself is never offered to visit.
    for (unsigned i = 0; i < count && !found; ++i) {
        if (visit(children[i]))
            found = children[i];
        else
            found = searchTree(d, children[i], visit);
    }
    if (children) XFree(children);
    return found;
}

// One channel of a pixel, scaled to 8 bits whatever its width on the server.
std::uint32_t channel8(unsigned long pixel, unsigned long mask) {
    // A mask without bits would keep the loop below from ever finding its lowest bit.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    // The largest value the channel can hold. With a green mask of 0x07E0 the shift is 5 and max
    // is 63, so a stored 63 becomes 255 and a stored 32 becomes 32 * 255 / 63 = 129.
    const unsigned long max = mask >> shift;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

// When the display cannot be opened, display_ stays null and XTest is not asked about. The methods
// below pass display_ on without testing it, so they need an open connection.
XvfbClient::XvfbClient(const std::string& display) {
    // The library's handlers: an X error of a test request is reported, not fatal.
    platform::x11::installErrorHandlers();
    display_ = XOpenDisplay(display.c_str());
    if (!display_) return;
    int event, error, major, minor;
    hasXTest_ = XTestQueryExtension(display_, &event, &error, &major, &minor);
}

XvfbClient::~XvfbClient() {
    if (display_) XCloseDisplay(display_);
}

// Returns once the server has handled every request sent so far on this connection; False keeps
// the events already queued.
void XvfbClient::sync() {
    XSync(display_, False);
}

// Polls the window tree every 10 ms for a viewable match. A className that is not empty decides
// alone and the title is then ignored. The deadline is tested after a search, so even a zero
// timeout looks once.
std::optional<XWindowId> XvfbClient::findWindow(const std::string& title,
                                                const std::string& className,
                                                std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        auto found = searchTree(display_, DefaultRootWindow(display_), [&](Window w) {
            if (!viewable(display_, w)) return false;
            if (!className.empty()) return windowClass(display_, w) == className;
            return textProperty(display_, w, "WM_NAME") == title ||
                   textProperty(display_, w, "_NET_WM_NAME") == title;
        });
        if (found) return *found;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(10ms);
    }
}

std::optional<XWindowId> XvfbClient::findWindowByTitle(const std::string& title,
                                                       std::chrono::milliseconds timeout) {
    return findWindow(title, {}, timeout);
}

// Waits in stages, each with its own limit: 10 s to find the title, then 5 s to be viewable. The
// size must match exactly, and the focus is given only after that. The first stage that fails puts
// its reason in why; otherwise why is left as it was.
std::optional<XWindowId> XvfbClient::awaitProgramWindow(const std::string& title, int width,
                                                        int height, std::string& why) {
    using namespace std::chrono_literals;
    const auto found = findWindowByTitle(title, 10s);
    if (!found) {
        why = "the window \"" + title + "\" did not appear";
        return std::nullopt;
    }
    if (!waitViewable(*found, 5s)) {
        why = "the window \"" + title + "\" did not become viewable";
        return std::nullopt;
    }
    // A window that vanished just now has size 0 x 0 here, and so ends in the message about the
    // size.
    const auto [w, h] = size(*found);
    if (w != width || h != height) {
        why = "the window \"" + title + "\" is " + std::to_string(w) + " x " + std::to_string(h) +
              ", not " + std::to_string(width) + " x " + std::to_string(height);
        return std::nullopt;
    }
    focus(*found);
    return found;
}

std::optional<XWindowId> XvfbClient::findWindowByClass(const std::string& className,
                                                       std::chrono::milliseconds timeout) {
    return findWindow({}, className, timeout);
}

bool XvfbClient::waitViewable(XWindowId window, std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (!viewable(display_, window)) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Waits for the window to be destroyed: one that is only unmapped is still in the tree and keeps
// the wait going.
bool XvfbClient::waitGone(XWindowId window, std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    // Looked for in the tree rather than asked about: asking about a window that
    // is gone is an error.
    while (
        searchTree(display_, DefaultRootWindow(display_), [&](Window w) { return w == window; })) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Translating the window's own (0, 0) to the root gives its place on the screen however deeply it
// is nested, for example inside a window manager's frame, where its attributes would give a
// position relative to the parent.
ScreenPoint XvfbClient::originOnScreen(XWindowId window) {
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
}

std::pair<int, int> XvfbClient::size(XWindowId window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, window, &a)) return {0, 0};
    return {a.width, a.height};
}

std::optional<FrameExtents> XvfbClient::frameExtents(XWindowId window) {
    Atom property = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::optional<FrameExtents> extents;
    if (XGetWindowProperty(display_, window, property, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 4) {
        // Xlib hands over items of format 32 as an array of long, even where long has 64 bits.
        // Their order is left, right, top, bottom.
        const auto* v = reinterpret_cast<const long*>(data);
        extents = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]),
                               static_cast<int>(v[2]), static_cast<int>(v[3])};
    }
    if (data) XFree(data);
    return extents;
}

// True once the window has kept the focus for 100 ms without a break, within 5 s in all; a window
// manager may take it away just after it was given. Given at 0 ms, lost and given back at 60 ms,
// it can succeed at 160 ms at the earliest. The window must be viewable, or the server refuses the
// request.
bool XvfbClient::focus(XWindowId window) {
    const auto deadline = Clock::now() + 5s;
    auto give = [&] {
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        // The clock is read after the server has handled the request, so the 100 ms do not include
        // the time on the way.
        XSync(display_, False);
        return Clock::now();
    };
    auto since = give();
    while (Clock::now() < deadline) {
        ::Window current = None;
        int revert = 0;
        XGetInputFocus(display_, &current, &revert);
        if (current != window) {
            since = give();  // taken meanwhile: given back, and timed afresh
        } else if (Clock::now() - since >= 100ms) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// Finds the key that produces keysym or, when no key does, gives the keysym to an unused keycode.
// That new mapping belongs to the server, so all its clients share it, and it is not undone here.
// Returns 0 when no keycode is free, and needsShift is then not written.
unsigned XvfbClient::keycodeFor(unsigned long keysym, bool& needsShift) {
    KeyCode code = XKeysymToKeycode(display_, keysym);
    if (!code) {
        int low, high, perCode;
        XDisplayKeycodes(display_, &low, &high);
        KeySym* map =
            XGetKeyboardMapping(display_, static_cast<KeyCode>(low), high - low + 1, &perCode);
        // The symbols of keycode k start at (k - low) * perCode: with low 8 and perCode 7, those
        // of keycode 10 start at 14. A keycode is free only if its whole row is NoSymbol.
        for (int k = high; k >= low && !code; --k) {
            bool used = false;
            for (int j = 0; j < perCode; ++j) used |= map[(k - low) * perCode + j] != NoSymbol;
            if (!used) code = static_cast<KeyCode>(k);
        }
        XFree(map);
        if (!code) return 0;
        // The same symbol with and without Shift, so the borrowed key needs no modifier.
        KeySym pair[2] = {keysym, keysym};
        XChangeKeyboardMapping(display_, code, 2, pair, 1);
        XSync(display_, False);
    }
    // Shift is needed only when the symbol is on the second level and not on the first: on a US
    // layout true for exclam, false for a.
    needsShift = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym &&
                 XkbKeycodeToKeysym(display_, code, 0, 1) == keysym;
    return code;
}

// Takes keysym names such as "Return" or "exclam", not the characters themselves. Only the bare
// key is sent: for a symbol on the shifted level the caller holds Shift_L itself, while tapKey
// adds it.
bool XvfbClient::sendKey(const std::string& keysymName, bool press) {
    KeySym keysym = XStringToKeysym(keysymName.c_str());
    if (keysym == NoSymbol) return false;
    bool shift = false;
    unsigned code = keycodeFor(keysym, shift);
    if (!code) return false;
    XTestFakeKeyEvent(display_, code, press, CurrentTime);
    XSync(display_, False);
    return true;
}

bool XvfbClient::pressKey(const std::string& keysymName) {
    return sendKey(keysymName, true);
}
bool XvfbClient::releaseKey(const std::string& keysymName) {
    return sendKey(keysymName, false);
}

// With "exclam" and Control_L on a US layout this presses Control_L, Shift_L and the 1 key, then
// lets go of 1, Shift_L and Control_L.
bool XvfbClient::tapKey(const std::string& keysymName, const std::vector<std::string>& modifiers) {
    KeySym keysym = XStringToKeysym(keysymName.c_str());
    if (keysym == NoSymbol) return false;
    bool shift = false;
    unsigned code = keycodeFor(keysym, shift);
    if (!code) return false;
    std::vector<unsigned> held;
    for (const std::string& m : modifiers) {
        bool ignored;
        KeySym modifier = XStringToKeysym(m.c_str());
        unsigned c = modifier == NoSymbol ? 0 : keycodeFor(modifier, ignored);
        // All keys are looked up before the first event is sent, so a false return leaves nothing
        // held down.
        if (!c) return false;
        held.push_back(c);
    }
    if (shift) held.push_back(XKeysymToKeycode(display_, XK_Shift_L));
    for (unsigned c : held) XTestFakeKeyEvent(display_, c, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    // Released in reverse order, so that the modifiers are let go nested, as they were pressed.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(display_, *it, False, CurrentTime);
    XSync(display_, False);
    return true;
}

void XvfbClient::movePointer(int screenX, int screenY) {
    // Screen -1 stands for the screen the pointer is on.
    XTestFakeMotionEvent(display_, -1, screenX, screenY, CurrentTime);
    XSync(display_, False);
}

void XvfbClient::movePointerTo(XWindowId window, int x, int y) {
    // Asked for at each call, so a window that has moved is still hit.
    ScreenPoint origin = originOnScreen(window);
    movePointer(origin.x + x, origin.y + y);
}

void XvfbClient::pressButton(unsigned button) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XSync(display_, False);
}

void XvfbClient::releaseButton(unsigned button) {
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

void XvfbClient::click(unsigned button) {
    pressButton(button);
    releaseButton(button);
}

// Waits for another client to take the pointer (held true) or to let it go (held false). Any
// result other than AlreadyGrabbed counts as not held.
bool XvfbClient::waitPointerHeld(bool held, std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        // Trying to grab it ourselves tells whether someone else has it.
        int r = XGrabPointer(display_, DefaultRootWindow(display_), False, 0, GrabModeAsync,
                             GrabModeAsync, None, None, CurrentTime);
        // The trial grab is given up at once, as it would otherwise keep the program under test
        // from grabbing.
        if (r == GrabSuccess) XUngrabPointer(display_, CurrentTime);
        XSync(display_, False);
        if ((r == AlreadyGrabbed) == held) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
}

void XvfbClient::clickAt(XWindowId window, int x, int y, unsigned button) {
    movePointerTo(window, x, y);
    click(button);
}

std::optional<Picture> XvfbClient::readPixels(XWindowId window) {
    // A window that is gone gives 0 x 0, which the other readPixels turns into nullopt.
    auto [w, h] = size(window);
    return readPixels(window, 0, 0, w, h);
}

std::optional<Picture> XvfbClient::readPixels(XWindowId window, int x, int y, int width,
                                                 int height) {
    if (!viewable(display_, window) || width <= 0 || height <= 0) return std::nullopt;
    // Only the part of the window that lies on the screen can be read; asking for more
    // is an error the server answers with BadMatch.
    ScreenPoint origin = originOnScreen(window);
    int screenW = DisplayWidth(display_, DefaultScreen(display_));
    int screenH = DisplayHeight(display_, DefaultScreen(display_));
    // The right and bottom edges are exclusive: on a screen 1024 wide, an origin of 1000 with x 4
    // and width 20 ends at 1024 and fits, while width 21 gives nullopt.
    if (origin.x + x < 0 || origin.y + y < 0 || origin.x + x + width > screenW ||
        origin.y + y + height > screenH)
        return std::nullopt;

    XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    Picture shot{width, height, {}};
    shot.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            // XGetPixel takes care of the image's byte order and depth, and the image's masks say
            // where each channel lies. The result is stored row by row as 0x00RRGGBB.
            unsigned long p = XGetPixel(image, col, row);
            std::uint32_t r = channel8(p, image->red_mask);
            std::uint32_t g = channel8(p, image->green_mask);
            std::uint32_t b = channel8(p, image->blue_mask);
            shot.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(col)] = (r << 16) | (g << 8) | b;
        }
    XDestroyImage(image);
    return shot;
}

XWindowId XvfbClient::showCover(int screenX, int screenY, int width, int height,
                                std::uint32_t rgb) {
    XSetWindowAttributes a{};
    // Keeps the window manager out: no frame, no other placement, so the cover lies exactly where
    // it was asked for.
    a.override_redirect = True;
    XColor color{};
    // XColor channels have 16 bits, and 257 spreads 8 bits over them evenly: 0xFF becomes 0xFFFF
    // and 0x80 becomes 0x8080.
    color.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
    color.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
    color.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
    XAllocColor(display_, DefaultColormap(display_, DefaultScreen(display_)), &color);
    // The server paints the background by itself, so the cover shows its color without any Expose
    // handling here.
    a.background_pixel = color.pixel;
    Window cover = XCreateWindow(display_, DefaultRootWindow(display_), screenX, screenY,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                 CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(display_, cover);
    XSync(display_, False);
    return cover;
}

// On return the cover is gone from the server, but the programs beneath may still have to repaint
// what it hid.
void XvfbClient::removeCover(XWindowId cover) {
    XDestroyWindow(display_, cover);
    XSync(display_, False);
}

// Reading through the root window includes whatever lies on top, covers and frames too. The root
// starts at (0, 0), so a rectangle that reaches past the screen gives nullopt.
std::optional<Picture> XvfbClient::readScreen(int screenX, int screenY, int width, int height) {
    return readPixels(DefaultRootWindow(display_), screenX, screenY, width, height);
}

// Sends the message a window manager sends for its close button, so the program can answer in its
// own way rather than lose the window by force. It does not wait for the window to close; waitGone
// does.
void XvfbClient::sendClose(XWindowId window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, whatever
    // events it selected.
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
}

}  // namespace gravo::test
