// Message boxes on standard error and, with a display, through the dialog tool.
#include "message_box.h"

#include "backend.h"
#include "dialog_tool.h"
#include "library_output.h"

namespace gravo::platform {

namespace {

const char* iconName(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return "dialog-error";
        case MessageIcon::Warning:
            return "dialog-warning";
        case MessageIcon::Information:
            return "dialog-information";
        case MessageIcon::Question:
            return "dialog-question";
        case MessageIcon::Plain:
            break;
    }
    return "";
}

}  // namespace

// An Ok box has no declining button, so Ok is its answer here too.
MessageAnswer declined(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::Ok:
            break;
    }
    return MessageAnswer::Ok;
}

MessageAnswer accepted(MessageButtons buttons) {
    return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

// Each option is one element with its value joined by "=", so a text that begins with dashes stays
// part of --text. YesNo with Warning gives --question, --ok-label=Yes, --cancel-label=No,
// --icon-name=dialog-warning, then title, text and --no-markup.
std::vector<std::string> messageBoxArguments(std::string_view text, std::string_view caption,
                                             MessageIcon icon, MessageButtons buttons) {
    std::vector<std::string> args;
    if (buttons == MessageButtons::Ok) {
        // Question and Plain both become --info in a one-button box.
        args.emplace_back(icon == MessageIcon::Error     ? "--error"
                          : icon == MessageIcon::Warning ? "--warning"
                                                         : "--info");
    } else {
        // A box with two buttons is the tool's question, its buttons named as ours.
        const bool yesNo = buttons == MessageButtons::YesNo;
        args.emplace_back("--question");
        args.emplace_back(yesNo ? "--ok-label=Yes" : "--ok-label=OK");
        args.emplace_back(yesNo ? "--cancel-label=No" : "--cancel-label=Cancel");
        if (icon != MessageIcon::Question) args.push_back(std::string("--icon-name=") + iconName(icon));
    }
    args.push_back("--title=" + std::string(caption));
    args.push_back("--text=" + std::string(text));
    // --no-markup: the text is shown as it is, never read as markup.
    args.emplace_back("--no-markup");
    return args;
}

MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                         MessageButtons buttons) {
    std::string line;
    // The 2 is the length of ": ", so the appends below need no further allocation.
    line.reserve(caption.size() + text.size() + 2);
    line.append(caption).append(": ").append(text);
    // Written before the display is checked, so the text is output even when no dialog can be
    // shown.
    writeLibraryLine(line);
    Backend& system = backend();
    if (!system.hasDisplay()) return declined(buttons);
    // This tests whether the backend gave an answer, not which one: Cancel or No is returned as it
    // is, and only an empty result goes on to the dialog tool.
    if (const auto answer = system.showMessageBox(text, caption, icon, buttons)) return *answer;
    const DialogResult r = runDialogTool(messageBoxArguments(text, caption, icon, buttons));
    // Whatever the tool does not report as accepted counts as declined; for an Ok box both
    // branches give Ok.
    return r.accepted() ? accepted(buttons) : declined(buttons);
}

}  // namespace gravo::platform
