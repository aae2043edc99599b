// Size queries and the aspect ratio. The frame sizes come from the window system's
// metrics, read at each call.
#include <cstdint>

#include "draw/drawing_frame.h"
#include "graphics.h"
#include "platform/backend.h"

using gravo::draw::currentWindow;
using gravo::draw::saturate;

int getmaxx() {
    return currentWindow().width - 1;
}
int getmaxy() {
    return currentWindow().height - 1;
}

void setaspectratio(int xasp, int yasp) {
    auto& w = currentWindow();
    w.aspect.store({xasp, yasp});
}

void getaspectratio(int* xasp, int* yasp) {
    const gravo::AspectRatio ratio = currentWindow().aspect.load();
    if (xasp) *xasp = ratio.aspect_x;
    if (yasp) *yasp = ratio.aspect_y;
}

// A window with a caption and a dialog frame around its client area.
int getwindowwidth() {
    const int client = currentWindow().width;
    return saturate(std::int64_t{client} + 2 * std::int64_t{gravo::platform::systemMetrics().dialogFrameX});
}

int getwindowheight() {
    const int client = currentWindow().height;
    const auto m = gravo::platform::systemMetrics();
    return saturate(std::int64_t{client} + m.captionHeight + 2 * std::int64_t{m.dialogFrameY});
}

int getmaxwidth() {
    const auto m = gravo::platform::systemMetrics();
    return m.screenWidth - 2 * m.dialogFrameX;
}

int getmaxheight() {
    const auto m = gravo::platform::systemMetrics();
    return m.screenHeight - m.captionHeight - 2 * m.dialogFrameY;
}

void GRAVO__screensize(int* width, int* height) {
    const auto m = gravo::platform::systemMetrics();
    if (width) *width = m.screenWidth;
    if (height) *height = m.screenHeight;
}
