// Process-wide Xlib error handlers and per-thread error traps.
#include "platform/x11/x_errors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <mutex>

namespace gravo::platform::x11 {
namespace {

thread_local ErrorTrap* innermostTrap = nullptr;

int onError(Display* display, XErrorEvent* e) {
    for (ErrorTrap* t = innermostTrap; t; t = t->outer()) {
        if (t->display() == display) {
            t->note(e->error_code);
            return 0;
        }
    }
    std::fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx)\n",
                 errorText(display, e->error_code).c_str(), static_cast<int>(e->request_code),
                 static_cast<int>(e->minor_code), e->resourceid);
    return 0;
}

// Whether a lost connection ends the program is the decision of the connection's
// exit handler (Connection) and of its owner.
int onIOError(Display*) {
    return 0;
}

}  // namespace

std::string errorText(Display* display, int code) {
    char text[256] = {};
    XGetErrorText(display, code, text, sizeof text);
    return text;
}

void installErrorHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        XSetErrorHandler(onError);
        XSetIOErrorHandler(onIOError);
    });
}

ErrorTrap::ErrorTrap(_XDisplay* display) : display_(display), outer_(innermostTrap) {
    XSync(display_, False);  // errors of earlier requests are not this trap's
    innermostTrap = this;
}

ErrorTrap::~ErrorTrap() {
    XSync(display_, False);
    innermostTrap = outer_;
}

bool ErrorTrap::failed() {
    XSync(display_, False);
    return errorCode_ != 0;
}

}  // namespace gravo::platform::x11
