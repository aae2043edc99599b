// What a window system offers the window layer, with one implementation per window
// system (x11/, headless/), chosen at run time before the first window.
// Nothing here knows the drawing interface.
#pragma once

namespace gravo::platform {

// A window of the window system; each backend defines what it holds.
class Window;
using WindowHandle = Window*;

// Sizes the window layer needs to turn a client size into a window size.
struct SystemMetrics {
    int captionHeight = 0;  // height of a title bar
    int dialogFrameX = 0;   // width of a thin dialog frame
    int dialogFrameY = 0;   // height of a thin dialog frame
    int screenWidth = 0;
    int screenHeight = 0;
};

SystemMetrics systemMetrics();

}  // namespace gravo::platform
