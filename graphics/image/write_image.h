// writeimagefile for a window of the library's own (the window menu's save).
#pragma once

#include "platform/messages.h"

namespace gravo {

// writeimagefile with the window as the platform knows it; null: the current window.
int writeImageFile(const char* fileName, int left, int top, int right, int bottom, bool active,
                   platform::WindowHandle window);

// Whether a file of this name is written as PNG: it ends in ".png", in any case.
bool namesPngFile(const char* fileName);

}  // namespace gravo
