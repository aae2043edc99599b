// readipicture: a picture file read whole and decoded, or nothing.
#pragma once

#include <optional>

#include "platform/picture/picture.h"

namespace gravo {

// Nothing for a file that cannot be opened, sized or read, or that holds no picture
// we read. A file too large to hold (over the limit of the file reader, or beyond
// the memory to be had) shows "Insufficient memory to read image" first.
std::optional<platform::Picture> readipicture(const char* fileName);

}  // namespace gravo
