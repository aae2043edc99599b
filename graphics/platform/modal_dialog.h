// The dialog tool as a modal dialog of a window: on the window's own thread its
// messages go on being handled (it paints, queues keys, follows the menu) while
// the user answers; on any other thread the call simply waits for the answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialog_tool.h"
#include "messages.h"

namespace gravo::platform {

struct ModalDialogResult {
    DialogResult dialog;
    // The window was destroyed while the dialog was open (its quit request is
    // handed on to its message loop); what was answered no longer applies.
    bool ownerClosed = false;
};

// Runs the dialog tool with these arguments; owner may be null.
ModalDialogResult runModalDialog(WindowHandle owner, const std::vector<std::string>& arguments);

// Runs work (a dialog of the system's own, say) on a helper thread while the owner's
// messages go on being handled; from any other thread than the owner's, or without
// an owner, runs it right here. True when the owner was destroyed meanwhile (its
// quit request is handed on to its message loop).
bool runModal(WindowHandle owner, const std::function<void()>& work);

}  // namespace gravo::platform
