// The moments the program looked for input and found none: it polled and found
// nothing, or is about to wait. What watches a program from outside (the browser
// page's quiet signal) counts them to know the program has caught up with the input
// it was given.
#pragma once

#include <cstdint>

namespace gravo::platform {

std::uint64_t inputMoments();
void countInputMoment();

}  // namespace gravo::platform
