// The desktop's dialog tool does not exist on Windows: the system's own dialogs
// stand in for it, so a request for it reports a tool that could not be started.
#include "platform/dialog_tool.h"

namespace gravo::platform {

DialogResult runDialogTool(const std::vector<std::string>& /*arguments*/) {
    return {};
}

}  // namespace gravo::platform
