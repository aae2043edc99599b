// File dialogs through the dialog tool (zenity --file-selection), started with an
// argument vector. The tool's answer is checked against the dialog's rules here,
// since the tool itself does not enforce them all.
#include "platform/file_dialog.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/backend.h"
#include "platform/dialog_tool.h"
#include "platform/modal_dialog.h"
#include "platform/window.h"

namespace gravo::platform {

namespace {

void cancelledBecause(const std::string& why) {
    std::fprintf(stderr, "File dialog cancelled: %s\n", why.c_str());
    std::fflush(stderr);
}

}  // namespace

std::vector<std::string> fileDialogArguments(FileDialogKind kind,
                                             std::span<const FileFilter> filters) {
    std::vector<std::string> args{"--file-selection"};
    if (kind == FileDialogKind::Save) {
        args.emplace_back("--save");
        args.emplace_back("--confirm-overwrite");
    }
    for (const FileFilter& f : filters) {
        std::string filter = f.description + " |";
        for (const std::string& pattern : f.patterns) filter += " " + pattern;
        args.push_back("--file-filter=" + filter);
    }
    return args;
}

std::optional<std::string> refusedAnswer(FileDialogKind kind, const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return "no file name was given";
    if (path.size() >= kFileNameCapacity)
        return "the file name is longer than " + std::to_string(kFileNameCapacity - 1) +
               " characters";
    std::error_code error;
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) return "the folder " + folder.string() + " does not exist";
    const auto status = fs::status(file, error);
    if (kind == FileDialogKind::Open) {
        if (!fs::is_regular_file(status)) return "the file " + path + " does not exist";
        return std::nullopt;
    }
    if (fs::is_directory(status)) return path + " is a folder";
    if (fs::exists(status) ? ::access(path.c_str(), W_OK) != 0
                           : ::access(folder.string().c_str(), W_OK) != 0)
        return path + " is read-only";
    return std::nullopt;
}

std::optional<std::string> chooseFile(FileDialogKind kind, std::span<const FileFilter> filters) {
    if (!backend().hasDisplay()) {
        cancelledBecause("there is no display to show it on");
        return std::nullopt;
    }
    const auto args = fileDialogArguments(kind, filters);
    // On a window thread (the window menu's save) that window is the dialog's owner.
    const ModalDialogResult modal = runModalDialog(Window::ofCallingThread(), args);
    if (modal.ownerClosed) return std::nullopt;  // the window went while it was open
    const DialogResult& answer = modal.dialog;
    if (!answer.started) {
        cancelledBecause(std::string("the dialog tool ") + kDialogTool + " is not installed");
        return std::nullopt;
    }
    if (answer.exitStatus != 0) {
        if (answer.exitStatus != 1)
            cancelledBecause(std::string(kDialogTool) + " failed with status " +
                             std::to_string(answer.exitStatus));
        return std::nullopt;  // 1: the user cancelled, nothing to say
    }
    std::string path = answer.output;
    if (!path.empty() && path.back() == '\n') path.pop_back();
    if (const auto why = refusedAnswer(kind, path)) {
        cancelledBecause(*why);
        return std::nullopt;
    }
    return path;
}

}  // namespace gravo::platform
