// File dialogs through the dialog tool (zenity --file-selection), started with an
// argument vector. The tool's answer is checked against the dialog's rules here,
// since the tool itself does not enforce them all.
#include <string>

#include "platform/backend.h"
#include "platform/dialog_tool.h"
#include "platform/file_dialog.h"
#include "platform/modal_dialog.h"
#include "platform/window.h"

namespace gravo::platform {

std::optional<std::string> chooseFile(FileDialogKind kind, std::span<const FileFilter> filters) {
    if (!backend().hasDisplay()) {
        fileDialogCancelledBecause("there is no display to show it on");
        return std::nullopt;
    }
    const auto args = fileDialogArguments(kind, filters);
    // On a window thread (the window menu's save) that window is the dialog's owner.
    const ModalDialogResult modal = runModalDialog(Window::ofCallingThread(), args);
    if (modal.ownerClosed) return std::nullopt;  // the window went while it was open
    const DialogResult& answer = modal.dialog;
    if (!answer.started) {
        fileDialogCancelledBecause(std::string("the dialog tool ") + kDialogTool + " is not installed");
        return std::nullopt;
    }
    if (answer.exitStatus != 0) {
        if (answer.exitStatus != 1)
            fileDialogCancelledBecause(std::string(kDialogTool) + " failed with status " +
                             std::to_string(answer.exitStatus));
        return std::nullopt;  // 1: the user cancelled, nothing to say
    }
    std::string path = answer.output;
    if (!path.empty() && path.back() == '\n') path.pop_back();
    if (const auto why = refusedAnswer(kind, path)) {
        fileDialogCancelledBecause(*why);
        return std::nullopt;
    }
    return path;
}

}  // namespace gravo::platform
