// gravo-run compare: how many pixels of two pictures differ.
#pragma once

#include "options.h"

namespace gravo::runner {

// Prints the number of differing pixels; 0 when none differ, 1 when some do,
// 2 on an error (a picture cannot be read, or the sizes differ).
int comparePictures(const CompareOptions& options);

}  // namespace gravo::runner
