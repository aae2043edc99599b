// Xlib's error handling for the whole process. Xlib keeps one error handler and one
// I/O error handler per process, so they are installed once, before the first window
// thread starts, and route each error to the thread whose request caused it (each
// thread owns its own connection, and Xlib reports an error on that thread).
//
// An error inside an ErrorTrap is remembered for the trap; any other error is
// written to standard error and the program goes on (Xlib's default would end it).
// A lost connection is marked as such on its Connection, which decides what follows.
#pragma once

#include <string>

struct _XDisplay;

namespace gravo::platform::x11 {

// Idempotent; safe to call from any thread.
void installErrorHandlers();

// Xlib's text for an error code of the display.
std::string errorText(_XDisplay* display, int code);

// While alive, X errors caused by this thread's requests on display are caught.
class ErrorTrap {
public:
    explicit ErrorTrap(_XDisplay* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits for the server to answer everything sent so far; true if a request
    // failed since the trap was set. errorCode() is the first error's code.
    bool failed();
    int errorCode() const { return errorCode_; }

    // For the process-wide handler: an error of this trap's display arrived.
    void note(int code) {
        if (!errorCode_) errorCode_ = code;
    }
    _XDisplay* display() const { return display_; }
    ErrorTrap* outer() const { return outer_; }

private:
    _XDisplay* display_;
    ErrorTrap* outer_;
    int errorCode_ = 0;
};

}  // namespace gravo::platform::x11
