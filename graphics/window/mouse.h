// Recording of the eleven mouse messages of a window: the per-kind position FIFOs,
// the last position and the optional handlers.
#pragma once

#include <cstdint>

#include "window/window_data.h"

namespace gravo {

// For messages 0x200 to 0x20A: records the position carried in lParam (16-bit x and
// y) and calls the kind's handler with them widened as signed values.
void recordMouseMessage(WindowData& w, std::uint32_t message, std::intptr_t lParam);

}  // namespace gravo
