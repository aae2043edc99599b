// The browser starts no programs: no child processes and no desktop dialog tool (the
// page's own dialogs stand in for it: file_dialog.cpp, backend.cpp).
#include "platform/child_process.h"
#include "platform/dialog_tool.h"

namespace gravo::platform {

ChildOutcome runChild(const std::vector<std::string>& /*arguments*/,
                      const Environment& /*variables*/, std::chrono::milliseconds /*timeout*/) {
    ChildOutcome outcome;
    outcome.error = "a program in the browser cannot start programs";
    return outcome;
}

std::vector<std::string> ownCommandLine() {
    return {};
}

DialogResult runDialogTool(const std::vector<std::string>& /*arguments*/) {
    return {};
}

}  // namespace gravo::platform
