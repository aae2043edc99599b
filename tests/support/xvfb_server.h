// A private X server for tests: Xvfb on a display number it picks itself (so test
// processes running side by side never collide), optionally with a window manager
// (openbox). Both are child processes stopped by their pids when the object goes.
//
// Does not talk X itself beyond waiting for the window manager; see xvfb_client.h for
// input, focus and reading pixels back.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace gravo::test {

class XvfbServer {
public:
    struct Options {
        int width = 1280;
        int height = 1024;
        int depth = 24;              // 24 gives 32-bit pixels; 16 tests conversions
        bool windowManager = false;  // start openbox and wait until it manages the screen
        // false: a bare server, which resets whenever its last client disconnects
        bool noReset = true;
    };

    XvfbServer() : XvfbServer(Options{}) {}
    explicit XvfbServer(Options options);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False when Xvfb (or the asked-for window manager) did not come up; error() says why.
    bool running() const { return xvfbPid_ > 0 && error_.empty(); }
    const std::string& error() const { return error_; }

    // ":N", the name to give XOpenDisplay or DISPLAY.
    const std::string& display() const { return display_; }

    // Makes this server the one that XOpenDisplay(nullptr) and child processes find.
    // Call before any thread that may read the environment starts.
    void exportDisplay() const;

    // Starts openbox when it is not running yet; false (and error()) when it does not
    // announce itself within a few seconds.
    bool startWindowManager();
    bool hasWindowManager() const { return wmPid_ > 0; }

private:
    void stop();

    std::string display_;
    std::string error_;
    std::string logDir_;
    pid_t xvfbPid_ = -1;
    pid_t wmPid_ = -1;
};

// Starts a child process from an argument vector (never through a shell) with
// DISPLAY set to display, its output going to logFile (or nowhere when empty). The
// child gets SIGTERM when the calling thread ends, so a killed test leaves no server
// behind. Returns the pid, or -1.
pid_t spawnWithDisplay(const std::vector<std::string>& argv, const std::string& display,
                       const std::string& logFile = {});

// Waits up to timeout for a child started above to end; its wait status, or -1 if it
// is still running.
int waitChild(pid_t pid, std::chrono::milliseconds timeout);

// Stops a child started above: SIGTERM, then SIGKILL if it has not ended in time.
// Returns its wait status, or -1 when it could not be reaped.
int stopChild(pid_t pid);

}  // namespace gravo::test
