// readipicture: a picture file read whole and decoded, or nothing.
#pragma once

#include <optional>

#include "platform/picture/picture.h"

namespace gravo {

// Nothing for a file that cannot be opened, sized or read, or that holds no picture
// we read; then *error (when given) is the graphresult code of why: grFileNotFound
// for a file that cannot be opened, grIOerror for one that cannot be read or holds
// no picture we read, grNoLoadMem for one too large to hold (over the limit of the
// file reader, or beyond the memory to be had), which shows "Insufficient memory to
// read image" first. The other two are named in one line on standard error.
std::optional<platform::Picture> readipicture(const char* fileName, int* error = nullptr);

}  // namespace gravo
