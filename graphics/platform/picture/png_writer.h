// Writing a bitmap as a PNG file (8-bit RGB, no alpha) through libpng.
#pragma once

#include <string>

#include "platform/gdi/bitmap.h"

namespace gravo::platform {

// False when the file cannot be written; a partly written file is removed.
bool writePng(const gdi::Bitmap& bitmap, const std::string& path);

}  // namespace gravo::platform
