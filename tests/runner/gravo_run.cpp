// Running gravo-run from the tests.
#include "gravo_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/run/summary_file.h"

// Starts gravo-run as a child process with its standard output and error sent to two files, waits
// for it to end, and reads both files back into the ToolRun. The other helpers give a test its
// folder and read what a run left there. The folder must exist before runTool is called, because
// the output files are created inside it.
extern char** environ;

namespace gravo::test {

namespace fs = std::filesystem;

std::string textOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ToolRun runTool(const std::vector<std::string>& arguments, const fs::path& folder) {
    std::vector<std::string> argv{GRAVO_RUN};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // These pointers lead into argv's own strings, so argv must not change until the spawn is
    // done.
    for (auto& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const fs::path out = folder / "tool-stdout.txt";
    const fs::path err = folder / "tool-stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, argv[0].c_str(), &files, nullptr, pointers.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal is reported as -1, the same as one that could not be started.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    run.output = textOf(out);
    run.errors = textOf(err);
    return run;
}

fs::path testFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::path(::testing::TempDir()) / "gravo-run" /
                            (std::string(info->test_suite_name()) + "." + info->name());
    // Files left by an earlier run of the same test would otherwise turn up in its listings.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::map<std::string, std::string> readSummaryFile(const fs::path& path) {
    std::map<std::string, std::string> members;
    // A summary that cannot be read gives an empty map.
    if (const auto read = platform::run::readSummary(path.string()))
        for (const auto& [name, value] : *read) members[name] = value;
    return members;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace gravo::test
