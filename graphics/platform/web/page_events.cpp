// The functions the page calls, on its own thread: the canvases' input and focus, the
// title bar's buttons, the answers to what was asked of it, and what it watches.
// Windows are named by number and looked up under the table's lock, so an event
// for a window that has just gone is dropped.
#include <emscripten/emscripten.h>

#include <cstring>
#include <string>

#include "platform/input_moments.h"
#include "platform/messages.h"
#include "platform/web/page.h"
#include "platform/web/pending_answer.h"
#include "platform/web/window.h"

namespace web = gravo::platform::web;
namespace p = gravo::platform;

namespace {

p::PointerEvent::Button buttonOf(int button) {
    switch (button) {
        case 1:
            return p::PointerEvent::Button::Middle;
        case 2:
            return p::PointerEvent::Button::Right;
        default:
            return p::PointerEvent::Button::Left;
    }
}

}  // namespace

extern "C" {

// character: the Latin-1 byte the key types, or -1.
EMSCRIPTEN_KEEPALIVE void gravo_web_key(int number, int virtualKey, int down, int repeat, int alt,
                                        int extended, int scanCode, int character) {
    p::KeyEvent e;
    e.virtualKey = static_cast<std::uint32_t>(virtualKey);
    e.down = down != 0;
    e.repeat = repeat != 0;
    e.alt = alt != 0;
    e.extended = extended != 0;
    e.scanCode = static_cast<std::uint8_t>(scanCode);
    if (character >= 0 && character < 256) e.character = static_cast<std::uint8_t>(character);
    web::WebWindow::withWindow(number, [&](web::WebWindow& w) { w.keyInput(e); });
}

// kind: 0 move, 1 press, 2 release, 3 wheel; button as the page numbers them
// (0 left, 1 middle, 2 right); x, y in the canvas's pixels.
EMSCRIPTEN_KEEPALIVE void gravo_web_pointer(int number, int kind, int button, int wheelNotches,
                                            int x, int y, int shift, int control) {
    p::PointerEvent e;
    e.kind = static_cast<p::PointerEvent::Kind>(kind);
    e.button = buttonOf(button);
    e.wheelNotches = wheelNotches;
    e.time = p::messageTime();
    e.shift = shift != 0;
    e.control = control != 0;
    web::WebWindow::withWindow(number, [&](web::WebWindow& w) {
        const gravo::gdi::Point origin = w.clientOrigin();
        e.screen = {origin.x + x, origin.y + y};
        w.pointerInput(e);
    });
}

EMSCRIPTEN_KEEPALIVE void gravo_web_focus(int number, int gained) {
    web::WebWindow::withWindow(number, [&](web::WebWindow& w) {
        w.post(gained ? p::wm::SetFocus : p::wm::KillFocus, 0, 0);
    });
}

// An entry of the window menu, or the close box (sc::Close).
EMSCRIPTEN_KEEPALIVE void gravo_web_command(int number, int command) {
    web::WebWindow::withWindow(number, [&](web::WebWindow& w) {
        w.post(p::wm::SysCommand, static_cast<std::uintptr_t>(command), 0);
    });
}

// What the window painted for the canvas: the address of {x, y, width, height,
// pixels} (valid until the next call; pixels the page frees), or 0 when the window
// has gone. The page's thread alone calls this.
EMSCRIPTEN_KEEPALIVE const std::int32_t* gravo_web_take_painted(int number) {
    static std::int32_t taken[5];
    bool found = false;
    web::WebWindow::withWindow(number, [&](web::WebWindow& w) {
        const web::WebWindow::Painted p = w.takePainted();
        taken[0] = p.at.left;
        taken[1] = p.at.top;
        taken[2] = p.at.width();
        taken[3] = p.at.height();
        taken[4] = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(p.pixels));
        found = true;
    });
    return found ? taken : nullptr;
}

EMSCRIPTEN_KEEPALIVE int gravo_web_close_command() {
    return static_cast<int>(p::sc::Close);
}

// The window menu's entries as JSON, for its button; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* gravo_web_menu(int number) {
    static std::string entries;
    entries = "[]";
    web::WebWindow::withWindow(number,
                               [&](web::WebWindow& w) { entries = web::page::menuText(w.systemMenu()); });
    return entries.c_str();
}

EMSCRIPTEN_KEEPALIVE void gravo_web_answer(void* pending, const char* text) {
    static_cast<web::PendingAnswer*>(pending)->give(
        [&](web::PendingAnswer& a) { a.text = text ? text : ""; });
}

// A decoded picture (width * height RGBA pixels), or none (0, 0).
EMSCRIPTEN_KEEPALIVE void gravo_web_picture(void* pending, int width, int height,
                                            const std::uint8_t* rgba) {
    static_cast<web::PendingAnswer*>(pending)->give([&](web::PendingAnswer& a) {
        a.width = width;
        a.height = height;
        if (width > 0 && height > 0 && rgba)
            a.bytes.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    });
}

EMSCRIPTEN_KEEPALIVE void gravo_web_bytes(void* pending, const std::uint8_t* bytes, int length) {
    static_cast<web::PendingAnswer*>(pending)->give([&](web::PendingAnswer& a) {
        if (bytes && length > 0) a.bytes.assign(bytes, bytes + length);
    });
}

EMSCRIPTEN_KEEPALIVE double gravo_web_moments() {
    return static_cast<double>(p::inputMoments());
}

// 1 when every window has handled what it was given and presented what it painted.
EMSCRIPTEN_KEEPALIVE int gravo_web_idle() {
    return web::WebWindow::allIdle() ? 1 : 0;
}

}  // extern "C"
