// The open and save file dialogs, shown by the desktop's dialog tool. The file name
// holds at most kFileNameCapacity - 1 characters; the open dialog gives only a file
// that exists, the save dialog asks before replacing one and gives no name in a
// missing or read-only folder, nor of a read-only file.
//
// A dialog that cannot be shown (no display, no tool), or whose answer breaks those
// rules, counts as cancelled, with one line on standard error saying why. On a
// window thread the window goes on painting and answering while the dialog is open.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gravo::platform {

inline constexpr std::size_t kFileNameCapacity = 261;

struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;  // "*.BMP", ...
};

enum class FileDialogKind { Open, Save };

// The chosen file name, or nullopt when the dialog was cancelled.
std::optional<std::string> chooseFile(FileDialogKind kind, std::span<const FileFilter> filters);

// The dialog tool's arguments (without the program name).
std::vector<std::string> fileDialogArguments(FileDialogKind kind,
                                             std::span<const FileFilter> filters);

// Whether the dialog's rules let this answer through; the reason when not.
std::optional<std::string> refusedAnswer(FileDialogKind kind, const std::string& path);

// The one line on standard error for a dialog that counts as cancelled.
void fileDialogCancelledBecause(const std::string& why);

}  // namespace gravo::platform
