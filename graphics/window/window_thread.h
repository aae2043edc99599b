// The window thread: creates the window and its four pages, runs the message loop,
// and lets go of the window when the loop ends (the record goes with the last
// reference to it: the thread that started this one holds one for the thread).
#pragma once

#include <cstdint>

#include "window/window_data.h"

// The thread's entry. Returns the quit message's code, or 0 when the window or its
// pages could not be made (after the error box).
std::uint32_t GRAVO__ThreadInitWindow(gravo::WindowData* record);
