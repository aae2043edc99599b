// Message boxes on standard error and, with a display, through the dialog tool.
#include "message_box.h"

#include "backend.h"
#include "dialog_tool.h"
#include "library_output.h"

namespace gravo::platform {

std::vector<std::string> messageBoxArguments(std::string_view text, std::string_view caption,
                                             MessageIcon icon) {
    const char* kind = icon == MessageIcon::Error     ? "--error"
                       : icon == MessageIcon::Warning ? "--warning"
                                                      : "--info";
    // --no-markup: the text is shown as it is, never read as markup.
    return {kind, "--title=" + std::string(caption), "--text=" + std::string(text), "--no-markup"};
}

void messageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
    std::string line;
    line.reserve(caption.size() + text.size() + 2);
    line.append(caption).append(": ").append(text);
    writeLibraryLine(line);
    Backend& system = backend();
    if (system.hasDisplay() && !system.showMessageBox(text, caption, icon))
        runDialogTool(messageBoxArguments(text, caption, icon));
}

}  // namespace gravo::platform
