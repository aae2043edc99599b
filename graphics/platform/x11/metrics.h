// System metrics on X: the screen's size, and the frame a window manager puts around
// a window with a title, as it reports it (_NET_FRAME_EXTENTS). Without a window
// manager, or one that does not say, the frames keep the fixed values of
// SystemMetrics (the same as headless).
#pragma once

#include "platform/gdi/geometry.h"
#include "platform/system_metrics.h"

namespace gravo::platform::x11 {

class Connection;

SystemMetrics queryMetrics(Connection& connection);

// The screen's size now (asked of the server: it may have changed since connecting).
gdi::Size screenSize(Connection& connection);

// Turns a frame's four extents into the caption height and dialog frame sizes of
// the window layer's rule (outer = client + 2 frame, plus the caption in height).
void applyFrameExtents(SystemMetrics& m, long left, long right, long top, long bottom);

}  // namespace gravo::platform::x11
