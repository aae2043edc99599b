// Running the dialog tool: posix_spawnp with an argument vector, its standard output
// read through a pipe, its exit status from waitpid.
#include "platform/dialog_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

extern char** environ;

namespace gravo::platform {

namespace {

constexpr std::string_view kQuietSettings = "GSETTINGS_BACKEND=memory";

// The process environment with GSETTINGS_BACKEND replaced.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        if (!entry.starts_with("GSETTINGS_BACKEND=")) env.emplace_back(entry);
    }
    env.emplace_back(kQuietSettings);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

DialogResult runDialogTool(const std::vector<std::string>& arguments) {
    DialogResult result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return result;
    Descriptor readEnd(fds[0]);
    Descriptor writeEnd(fds[1]);

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), 1);

    std::vector<std::string> argv{kDialogTool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto env = childEnvironment();
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(env);

    pid_t pid = -1;
    if (posix_spawnp(&pid, kDialogTool, actions.get(), nullptr, argvPointers.data(),
                     envPointers.data()) != 0)
        return result;
    result.started = true;
    writeEnd.reset();

    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(readEnd.get(), buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace gravo::platform
