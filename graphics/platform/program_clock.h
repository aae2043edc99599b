// Program time: the one clock that delay, the companion's Sleep and GetTickCount
// and the library's timed waits for input use. It runs from the first time it is
// asked for. Under a scripted run with GRAVO_CLOCK=virtual it stands still while
// the program works and jumps when the program sleeps, so a run takes as long as
// its drawing does and every run of it is the same; otherwise it is the wall clock.
#pragma once

#include <cstdint>

namespace gravo::platform {

// Milliseconds of program time since the clock started.
std::uint64_t programTime();
// Sleeps the calling thread that long in program time (0: gives up the time
// slice), then lets a scripted run see the time that passed.
void sleepProgram(std::uint32_t ms);

// For the scripted run (run/session.cpp): the clock's kind, set once before its
// first use, and waiting until a moment without reporting it.
void startProgramClock(bool virtualClock);
bool programClockIsVirtual();
void sleepProgramUntil(std::uint64_t time);

}  // namespace gravo::platform
