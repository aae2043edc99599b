// What a window system offers the window layer, with one implementation per window
// system (x11/, win32/, web/, headless/), chosen at run time before the first window.
// Nothing here knows the drawing interface.
//
// A backend provides:
//   - a Backend object, made by its factory (entered in backend_table.h by the
//     build): its system metrics, whether dialogs can be shown, and window creation;
//   - a class derived from Window (window.h) for its windows.
// Creating a window happens on the thread that will own it and run its message
// loop. A failure returns null and leaves the system's text in that thread's last
// error (last_error.h): no display, the server refused, a size it cannot serve.
//
// The default is the first backend built: X11 (x11/, unless GRAVO_WITH_X11 is off),
// Win32 (win32/, on Windows) or the browser's (web/, built with Emscripten), else
// headless.
#pragma once

#include <memory>
#include <string_view>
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

inline constexpr std::string_view kHeadlessBackend = "headless";

// The backend of every window of this process, by name ("x11", "win32", "web", "headless";
// backend_table.h has those built). GRAVO_BACKEND in the environment, read once when
// a backend is first needed, names it for the whole process when it names one that
// is built (another name is ignored, with a line on standard error); else the
// program's choice holds, and else the default.
//
// Chooses the backend for the windows to come. False when none of that name is
// built, or once a window has been created: all windows of a process live on one.
bool chooseBackend(std::string_view name);
// The first built: the native backend where there is one, else headless.
std::string_view defaultBackend();
// The backend that serves windows.
std::string_view chosenBackend();

// The chosen backend, made on first use.
Backend& backend();
SystemMetrics systemMetrics();

// Looks up the class by name and creates the window on the chosen backend, owned by
// the calling thread. Null on failure, with the calling thread's last error set.
std::unique_ptr<Window> createWindow(const WindowParams& params);

}  // namespace gravo::platform
