// The window thread: creates the window and its four pages, runs the message loop,
// and frees the record when the loop ends.
#pragma once

#include <cstdint>

#include "window/window_data.h"

// The thread's entry. Returns the quit message's code, or 0 when the window or its
// pages could not be made (after the error box; the record is then left to the
// thread that started this one).
std::uint32_t GRAVO__ThreadInitWindow(gravo::WindowData* record);
