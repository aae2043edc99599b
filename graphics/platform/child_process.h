// Starting a program as a child process with an argument vector (never through a
// shell), with some variables added to its environment, and waiting for it for at
// most a time. POSIX: posix/child_process.cpp; Windows: win32/child_process.cpp.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace gravo::platform {

struct ChildOutcome {
    enum class End { Exited, Signalled, TimedOut, NotStarted };
    End end = End::NotStarted;
    int status = 0;     // Exited: the exit status
    int signal = 0;     // Signalled: the signal's number
    std::string error;  // NotStarted: why, in the system's words
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs arguments[0] (looked up on PATH when it has no directory) with these
// arguments and variables; ends it when it runs longer than the timeout.
ChildOutcome runChild(const std::vector<std::string>& arguments, const Environment& variables,
                      std::chrono::milliseconds timeout);

// The calling process's own command line (empty where it cannot be read).
std::vector<std::string> ownCommandLine();

}  // namespace gravo::platform
