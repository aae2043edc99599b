// The mouse driver's services (interrupt 0x33) on the current window.
#pragma once

#include <dos.h>

namespace gravo::compat {

// Runs the service that regs.ax names, leaving its results in regs; false (regs
// unchanged) when there is no such service.
bool runMouseService(WORDREGS& regs);

}  // namespace gravo::compat
