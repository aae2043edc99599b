// Message boxes: the text goes to standard error as "Caption: text" always, and,
// when the backend has a display and the desktop's dialog tool is installed, is
// shown in a dialog; the call returns once the dialog is dismissed, with the
// button that dismissed it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gravo::platform {

enum class MessageIcon { Plain, Error, Information, Warning, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// The answer of a box that nobody answered (no display, no dialog tool, the box
// closed without a button): the box's way of declining, so that a question such
// as "Play again?" asked where nobody can see it does not go on for ever.
MessageAnswer declined(MessageButtons buttons);
// The answer of the box's accepting (first) button.
MessageAnswer accepted(MessageButtons buttons);

MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                         MessageButtons buttons = MessageButtons::Ok);

// The dialog tool's arguments for such a box (without the program name).
std::vector<std::string> messageBoxArguments(std::string_view text, std::string_view caption,
                                             MessageIcon icon,
                                             MessageButtons buttons = MessageButtons::Ok);

}  // namespace gravo::platform
