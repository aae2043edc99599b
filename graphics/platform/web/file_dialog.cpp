// The open and save dialogs in the page: the open dialog takes a file from the user's
// computer into the program's file system (/uploads), the save dialog a name for a
// file of the downloads folder, which the browser then offers as a download
// (downloads.cpp). On a window thread the window goes on painting meanwhile.
#include <sys/stat.h>

#include <string>

#include "platform/file_dialog.h"
#include "platform/files/written_file.h"
#include "platform/modal_dialog.h"
#include "platform/web/page.h"
#include "platform/window.h"

namespace gravo::platform {

std::optional<std::string> chooseFile(FileDialogKind kind, std::span<const FileFilter> filters) {
    web::page::Question question;
    const bool save = kind == FileDialogKind::Save;
    question.kind = save ? "save" : "open";
    question.caption = save ? "Save as" : "Open";
    question.answers = {"ok", "cancel"};
    for (const FileFilter& f : filters)
        question.patterns.insert(question.patterns.end(), f.patterns.begin(), f.patterns.end());
    if (save) ::mkdir(kDownloadsFolder, 0755);
    std::string answer;
    if (runModal(Window::ofCallingThread(), [&] { answer = web::page::ask(question); }))
        return std::nullopt;  // the window went while it was open
    const std::size_t newline = answer.find('\n');
    if (answer.substr(0, newline) != "ok" || newline == std::string::npos) return std::nullopt;
    std::string path = answer.substr(newline + 1);
    if (const auto why = refusedAnswer(kind, path)) {
        fileDialogCancelledBecause(*why);
        return std::nullopt;
    }
    return path;
}

}  // namespace gravo::platform
