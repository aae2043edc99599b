// The drawing layer's pixels as the system describes a DIB: 32 bits (blue, green,
// red, unused), top row first.
#pragma once

#include <windows.h>

namespace gravo::platform::win32 {

inline BITMAPINFO pixelInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace gravo::platform::win32
