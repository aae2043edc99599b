// What a window system offers the window layer, with one implementation per window
// system (x11/, headless/), chosen at run time before the first window.
// Nothing here knows the drawing interface.
//
// A backend provides:
//   - a Backend object (makeX11Backend / makeHeadlessBackend below): its system
//     metrics, whether dialogs can be shown, and window creation;
//   - a class derived from Window (window.h) for its windows.
// Creating a window happens on the thread that will own it and run its message
// loop. A failure returns null and leaves the system's text in that thread's last
// error (last_error.h): no display, the server refused, a size it cannot serve.
//
// The native backend is X11 (x11/, unless GRAVO_WITH_X11 is off) or Win32 (win32/,
// on Windows); where one is built it is the default, else windows are headless.
#pragma once

#include <memory>
#include <optional>

#include "message_box.h"
#include "messages.h"
#include "system_metrics.h"
#include "window.h"
#include "window_class.h"

namespace gravo::platform {

class Backend {
public:
    virtual ~Backend() = default;

    virtual const char* name() const = 0;
    // Whether a desktop is there to show dialogs on.
    virtual bool hasDisplay() = 0;
    virtual SystemMetrics metrics() = 0;
    // Shows a message box of the system's own, waits until it is dismissed and gives
    // the button pressed; nothing when the system has none (then the desktop's dialog
    // tool shows it).
    virtual std::optional<MessageAnswer> showMessageBox(std::string_view text,
                                                        std::string_view caption,
                                                        MessageIcon icon,
                                                        MessageButtons buttons) {
        (void)text, (void)caption, (void)icon, (void)buttons;
        return std::nullopt;
    }
    // Creates a hidden window owned by the calling thread, with the class's
    // procedure. Null on failure, with the calling thread's last error set.
    virtual std::unique_ptr<Window> createWindow(const WindowClass& windowClass,
                                                 const WindowParams& params) = 0;
};

// Native: the platform's window system (X11 on Linux, Win32 on Windows).
enum class BackendKind { Native, Headless };

// Chooses the backend for the windows to come. Ignored (false) once a window has
// been created: all windows of a process live on one backend.
bool chooseBackend(BackendKind kind);
BackendKind chosenBackend();

// The chosen backend, made on first use.
Backend& backend();
SystemMetrics systemMetrics();

// Looks up the class by name and creates the window on the chosen backend, owned by
// the calling thread. Null on failure, with the calling thread's last error set.
std::unique_ptr<Window> createWindow(const WindowParams& params);

// Each backend's factory.
std::unique_ptr<Backend> makeHeadlessBackend();
std::unique_ptr<Backend> makeX11Backend();
std::unique_ptr<Backend> makeWin32Backend();

}  // namespace gravo::platform
