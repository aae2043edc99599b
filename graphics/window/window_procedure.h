// The window procedure of the class "GRAVOLibrary": runs on each window's thread.
#pragma once

#include <cstdint>

#include "platform/messages.h"

std::intptr_t WndProc(gravo::platform::WindowHandle hwnd, std::uint32_t message,
                      std::uintptr_t wParam, std::intptr_t lParam);
