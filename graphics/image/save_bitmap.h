// The bitmap file of a page's picture: the bitmap converted to a DIB and written.
#pragma once

#include <string>

#include "platform/gdi/bitmap.h"

namespace gravo {

// Writes the bitmap as a 24-bit BMP file; failures are not reported.
void saveBitmapFile(const gdi::Bitmap& bitmap, const std::string& fileName);

}  // namespace gravo
