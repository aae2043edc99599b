// The commands of the library's window menu entries, run on the window thread.
// "Save image as..." saves the whole visual page through the save dialog. Printing
// prints the whole of the page on the screen (the rectangle reaches past it and is
// cut down to the window) under the window's caption, three quarters of an inch in
// from the printable area's left and top edges. The window goes on painting while
// a command's dialog is open; a command chosen again meanwhile is ignored.
#include "window/system_menu.h"

#include <limits>

#include "graphics.h"
#include "image/write_image.h"

namespace gravo {

namespace {

constexpr int kWholePage = std::numeric_limits<int>::max();
constexpr double kPrintMargin = 0.75;

thread_local bool t_commandRunning = false;

void printVisualPage(platform::WindowHandle hwnd, double widthInches) {
    printimage(nullptr, widthInches, kPrintMargin, kPrintMargin, 0, 0, kWholePage, kWholePage,
               false, hwnd);
}

}  // namespace

void runSystemMenuCommand(platform::WindowHandle hwnd, int id) {
    if (t_commandRunning) return;
    t_commandRunning = true;
    switch (id) {
        case 1:
            printVisualPage(hwnd, 2.0);
            break;
        case 2:
            printVisualPage(hwnd, 4.5);
            break;
        case 3:
            printVisualPage(hwnd, 7.0);
            break;
        case 4:
            writeImageFile(nullptr, 0, 0, kWholePage, kWholePage, false, hwnd);
            break;
        default:
            break;
    }
    t_commandRunning = false;
}

}  // namespace gravo
