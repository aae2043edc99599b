// Child processes on POSIX systems: posix_spawnp, and waitpid polled until the
// time is up.
#include "platform/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <thread>

extern char** environ;

namespace gravo::platform {

namespace {

// The current environment with the given variables set (replacing their old values).
std::vector<std::string> environmentWith(const Environment& variables) {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : variables)
            if (entry.starts_with(name + "=")) replaced = true;
        if (!replaced) entries.push_back(entry);
    }
    for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
    return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

ChildOutcome outcomeOf(int status) {
    ChildOutcome o;
    if (WIFSIGNALED(status)) {
        o.end = ChildOutcome::End::Signalled;
        o.signal = WTERMSIG(status);
    } else {
        o.end = ChildOutcome::End::Exited;
        o.status = WEXITSTATUS(status);
    }
    return o;
}

}  // namespace

ChildOutcome runChild(const std::vector<std::string>& arguments, const Environment& variables,
                      std::chrono::milliseconds timeout) {
    ChildOutcome o;
    if (arguments.empty()) {
        o.error = "no program given";
        return o;
    }
    std::vector<std::string> argv = arguments;
    std::vector<std::string> envp = environmentWith(variables);
    auto argPointers = pointersTo(argv);
    auto envPointers = pointersTo(envp);
    pid_t pid = 0;
    const int error =
        posix_spawnp(&pid, argv[0].c_str(), nullptr, nullptr, argPointers.data(), envPointers.data());
    if (error != 0) {
        o.error = std::strerror(error);
        return o;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return outcomeOf(status);
        if (done < 0 && errno != EINTR) {
            o.error = std::strerror(errno);
            return o;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            o.end = ChildOutcome::End::TimedOut;
            return o;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

std::vector<std::string> ownCommandLine() {
    std::string all;
    if (std::FILE* f = std::fopen("/proc/self/cmdline", "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) all.append(buffer, n);
        std::fclose(f);
    }
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        words.push_back(all.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return words;
}

}  // namespace gravo::platform
