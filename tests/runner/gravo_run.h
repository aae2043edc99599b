// Running gravo-run from a test: its output kept, its summary read, each test in
// a folder of its own.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace gravo::test {

struct ToolRun {
    int status = -1;     // gravo-run's exit status
    std::string output;  // its standard output
    std::string errors;  // its standard error (and the program's)
};

// gravo-run with these arguments, started with an argument vector.
ToolRun runTool(const std::vector<std::string>& arguments, const std::filesystem::path& folder);

// A fresh, empty folder for the running test.
std::filesystem::path testFolder();

// The summary's members, by name, as JSON text.
std::map<std::string, std::string> readSummaryFile(const std::filesystem::path& path);

// The files of a folder, by name, in order.
std::vector<std::string> filesIn(const std::filesystem::path& folder);

std::string textOf(const std::filesystem::path& path);

inline std::string scriptPath(const std::string& name) {
    return std::string(RUNNER_SCRIPTS) + "/" + name;
}
inline std::string runnerProgram(const std::string& name) {
    return std::string(RUNNER_PROGRAMS) + "/runner_" + name;
}

}  // namespace gravo::test
