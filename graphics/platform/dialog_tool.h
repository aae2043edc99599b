// The desktop's dialog tool (zenity), run as a child process with an argument
// vector (never through a shell), found on PATH. Its standard output is collected
// and its exit status returned; its environment gets GSETTINGS_BACKEND=memory so
// it runs quietly without a session bus.
//
// Used by message boxes and by the file and printer dialogs. Does not decide
// whether a display is there: callers do.
#pragma once

#include <string>
#include <vector>

namespace gravo::platform {

inline constexpr const char* kDialogTool = "zenity";

struct DialogResult {
    bool started = false;  // false: the tool is not installed or could not be run
    int exitStatus = -1;   // 0 OK, 1 cancel/closed, other values errors; -1 not exited normally
    std::string output;    // everything it printed on standard output
    bool accepted() const { return started && exitStatus == 0; }
};

// Runs the tool with these arguments and waits for it to end.
DialogResult runDialogTool(const std::vector<std::string>& arguments);

}  // namespace gravo::platform
