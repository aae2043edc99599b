// Repaint requests of drawing operations.
#pragma once

#include <optional>

#include "platform/gdi/geometry.h"

// Asks for the repaint of a rectangle in the active page's logical coordinates
// (right and bottom excluded), or of the whole window with nullopt. A rectangle is
// dropped while automatic refresh is off; nothing is repainted unless the active
// page is the visual page. Acts on the window that the calling thread's operation
// looked up (another thread may have made another window current since).
void RefreshWindow(std::optional<gravo::gdi::Rect> logicalRect);
