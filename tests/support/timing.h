// How much slower than usual the threads of this build run: the bounds of tests that
// measure how soon something happens (a frame on the screen, a reading) stretch by
// it. The sanitizer builds instrument every memory access, and CI runs them several
// tests at a time on two cores.
#pragma once

namespace gravo::test {

#if defined(GRAVO_TEST_SANITIZED)
inline constexpr int kTimingSlack = 4;
#else
inline constexpr int kTimingSlack = 1;
#endif

}  // namespace gravo::test
