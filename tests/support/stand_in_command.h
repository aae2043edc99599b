// A stand-in for a command the library starts by name (the dialog tool): a shell
// script of the test's own, in a folder put first on PATH for as long as the object
// lives.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace gravo::test {

class StandInCommand {
public:
    StandInCommand(const std::filesystem::path& folder, const std::string& name,
                   const std::string& script)
        : path_(folder / name) {
        std::filesystem::create_directories(folder);
        std::ofstream(path_) << script;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", (folder.string() + ":" + oldPath_).c_str(), 1);
    }
    ~StandInCommand() { ::setenv("PATH", oldPath_.c_str(), 1); }
    StandInCommand(const StandInCommand&) = delete;
    StandInCommand& operator=(const StandInCommand&) = delete;

    // The script; the files it writes beside itself are named after it.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string oldPath_;
};

}  // namespace gravo::test
