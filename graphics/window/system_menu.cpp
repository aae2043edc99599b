// The commands of the library's window menu entries, run on the window thread.
// Printing prints the whole of the page on the screen (the rectangle reaches past
// it and is cut down to the window) under the window's caption, three quarters of
// an inch in from the printable area's left and top edges.
#include "window/system_menu.h"

#include <limits>

#include "graphics.h"

namespace gravo {

namespace {

constexpr int kWholePage = std::numeric_limits<int>::max();
constexpr double kPrintMargin = 0.75;

void printVisualPage(platform::WindowHandle hwnd, double widthInches) {
    printimage(nullptr, widthInches, kPrintMargin, kPrintMargin, 0, 0, kWholePage, kWholePage,
               false, hwnd);
}

}  // namespace

void runSystemMenuCommand(platform::WindowHandle hwnd, int id) {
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
        default:  // 4, saving, belongs to the image files
            break;
    }
}

}  // namespace gravo
