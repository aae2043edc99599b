// The file dialogs' rules and the dialog tool's arguments. The dialogs themselves
// are the desktop's dialog tool (posix/file_dialog.cpp) or the system's own
// (win32/file_dialog.cpp).
#include "platform/file_dialog.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace gravo::platform {

void fileDialogCancelledBecause(const std::string& why) {
    std::fprintf(stderr, "File dialog cancelled: %s\n", why.c_str());
    std::fflush(stderr);
}

std::vector<std::string> fileDialogArguments(FileDialogKind kind,
                                             std::span<const FileFilter> filters) {
    std::vector<std::string> args{"--file-selection"};
    if (kind == FileDialogKind::Save) {
        args.emplace_back("--save");
        // The question about replacing a file is left to the tool: refusedAnswer lets an existing
        // writable file through without asking.
        args.emplace_back("--confirm-overwrite");
    }
    for (const FileFilter& f : filters) {
        // A description "Bitmaps" with patterns "*.BMP" and "*.DIB" becomes "--file-filter=Bitmaps
        // | *.BMP *.DIB".
        std::string filter = f.description + " |";
        for (const std::string& pattern : f.patterns) filter += " " + pattern;
        args.push_back("--file-filter=" + filter);
    }
    return args;
}

std::optional<std::string> refusedAnswer(FileDialogKind kind, const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return "no file name was given";
    // size() counts bytes, so 260 pass and 261 are refused; a letter that UTF-8 stores in two
    // bytes counts twice.
    if (path.size() >= kFileNameCapacity)
        return "the file name is longer than " + std::to_string(kFileNameCapacity - 1) +
               " characters";
    std::error_code error;
    const fs::path file(path);
    // A bare "a.bmp" has an empty parent path, which is no directory; "." checks the current
    // folder instead.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) return "the folder " + folder.string() + " does not exist";
    // With an error_code a missing file does not throw; its status simply fails the tests below.
    const auto status = fs::status(file, error);
    if (kind == FileDialogKind::Open) {
        if (!fs::is_regular_file(status)) return "the file " + path + " does not exist";
        return std::nullopt;
    }
    if (fs::is_directory(status)) return path + " is a folder";
    // Replacing needs write permission on the file itself, creating a new one needs it on the
    // folder.
    if (fs::exists(status) ? ::access(path.c_str(), W_OK) != 0
                           : ::access(folder.string().c_str(), W_OK) != 0)
        return path + " is read-only";
    return std::nullopt;
}

}  // namespace gravo::platform
