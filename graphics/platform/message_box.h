// Message boxes: the text goes to standard error as "Caption: text" always, and,
// when the backend has a display and the desktop's dialog tool is installed, is
// shown in a dialog; the call returns once the dialog is dismissed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gravo::platform {

enum class MessageIcon { Error, Information, Warning };

void messageBox(std::string_view text, std::string_view caption, MessageIcon icon);

// The dialog tool's arguments for such a box (without the program name).
std::vector<std::string> messageBoxArguments(std::string_view text, std::string_view caption,
                                             MessageIcon icon);

}  // namespace gravo::platform
