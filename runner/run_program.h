// Running a program under a script: checking the options and the script, setting
// the library's run variables and starting the program; the summary's last word.
#pragma once

#include "options.h"

namespace gravo::runner {

// gravo-run's exit status: the program's; 124 when it ran out of time; 128 + N
// when signal N ended it; 2 for a bad script or option; 127 when it cannot start.
int runProgram(const RunOptions& options);

}  // namespace gravo::runner
