// The commands of the library's window menu entries, run on the window thread.
// "Save image as..." saves the whole visual page through the save dialog; the
// window goes on painting while the dialog is open. A command chosen again while
// one is still running (its dialog open) is ignored.
#include "window/system_menu.h"

#include <climits>

#include "image/write_image.h"

namespace gravo {

namespace {
thread_local bool t_commandRunning = false;
}  // namespace

void runSystemMenuCommand(platform::WindowHandle hwnd, int id) {
    if (t_commandRunning) return;
    t_commandRunning = true;
    switch (id) {
        case 4:
            writeImageFile(nullptr, 0, 0, INT_MAX, INT_MAX, false, hwnd);
            break;
        default:
            break;
    }
    t_commandRunning = false;
}

}  // namespace gravo
