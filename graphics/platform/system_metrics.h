// Sizes and times of the window system that the window layer and the size queries
// read: frames and title bars, the screen, and the double-click rule.
#pragma once

namespace gravo::platform {

struct SystemMetrics {
    int captionHeight = 19;  // height of a title bar
    int dialogFrameX = 3;    // width of a thin dialog frame
    int dialogFrameY = 3;    // height of a thin dialog frame
    int screenWidth = 1280;
    int screenHeight = 1024;
    // A second press of the same button within this time and this box around the
    // first is a double click.
    int doubleClickMs = 500;
    int doubleClickWidth = 4;
    int doubleClickHeight = 4;
};

}  // namespace gravo::platform
