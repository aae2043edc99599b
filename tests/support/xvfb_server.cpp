// Starting and stopping Xvfb and openbox for tests.
#include "support/xvfb_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

// POSIX leaves this declaration to the program; spawnChild copies the list for the child.
extern char** environ;

namespace gravo::test {
namespace {

using namespace std::chrono_literals;

// The fd on which Xvfb writes its display number.
constexpr int kDisplayFd = 9;

// Needed because execve does not search PATH. A name with a slash is returned unchecked, and an
// empty result means nothing executable was found.
std::string findInPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With "/a:/b" start goes 0, 3, 6 and the loop ends, 6 being past the length of 5.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// fork + exec rather than posix_spawn: only a forked child can ask for a signal when
// its parent goes away. Everything the child needs is prepared before the fork.
pid_t spawnChild(const std::vector<std::string>& argv, const std::string& display,
                 const std::string& logFile, int passFd) {
    if (argv.empty()) return -1;
    std::string program = findInPath(argv[0]);
    if (program.empty()) return -1;

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // Filled completely before env takes pointers into it: a growing vector moves its strings and
    // would leave those pointers dangling.
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) envStrings.emplace_back(*e);
    // The inherited DISPLAY was dropped above, so an empty display leaves the child with none
    // rather than with that of the caller.
    if (!display.empty()) envStrings.push_back("DISPLAY=" + display);
    std::vector<char*> env;
    for (std::string& e : envStrings) env.push_back(e.data());
    env.push_back(nullptr);

    // Close-on-exec keeps these descriptors out of the new program, while the copies dup2 makes on
    // 0, 1 and 2 do not inherit the flag and stay open.
    int logFd = open(logFile.empty() ? "/dev/null" : logFile.c_str(),
                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (logFd < 0) return -1;
    int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Taken before the fork, for the child to compare with.
    pid_t parent = getpid();

    pid_t pid = fork();
    // Between fork and exec the child makes system calls only: another thread may have held a
    // lock, such as that of the allocator, when the process was copied.
    if (pid == 0) {
        // Linux sends this signal when the thread that forked ends, not just the whole process, so
        // the child must be started from a thread that outlives its use.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before the prctl call no signal would ever come; the changed parent
        // id gives that away.
        if (getppid() != parent) _exit(127);
        dup2(devNull, 0);
        dup2(logFd, 1);
        dup2(logFd, 2);
        if (passFd >= 0) {
            // dup2 of a descriptor onto itself does nothing and would leave close-on-exec set, so
            // in that case the flag is cleared by hand.
            if (passFd == kDisplayFd)
                fcntl(passFd, F_SETFD, 0);
            else
                dup2(passFd, kDisplayFd);
        }
        execve(program.c_str(), args.data(), env.data());
        // _exit skips exit handlers and stdio buffers, which are copies of the parent's. The
        // caller still gets a valid pid and learns of the failure only from the exit status 127.
        _exit(127);
    }
    close(logFd);
    if (devNull >= 0) close(devNull);
    return pid;
}

// Reads one line from fd within timeout; empty when the writer closed it or time ran out.
std::string readLine(int fd, std::chrono::milliseconds timeout) {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Worked out anew on each pass, so the timeout bounds the whole line and not each byte.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) return {};
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return {};
        char c;
        // One byte at a time, so nothing after the newline is taken from the pipe.
        ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        // A line cut off before its newline is dropped: "99\n" gives "99", but "9" and then the
        // end gives nothing.
        if (n <= 0) return {};
        if (c == '\n') return line;
        line += c;
    }
}

// A file that cannot be opened reads as empty, so an error message built from a log is then merely
// shorter.
std::string readFile(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buf[512];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// True once the root window names a supporting window that names itself back,
// the sign that a window manager runs (it sets the property last).
bool windowManagerAnnounced(Display* d) {
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    // Follows the property by one step: first from the root to the supporting window, then from
    // that window to itself.
    auto child = [&](Window w) -> Window {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        Window result = None;
        if (XGetWindowProperty(d, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success &&
            data && count == 1 && format == 32)
            result = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        if (data) XFree(data);
        return result;
    };
    Window w = child(DefaultRootWindow(d));
    return w != None && child(w) == w;
}

// True once the window manager has taken a window of ours under its wing: only then
// does it handle requests. (Right after announcing itself openbox may still lose a
// window mapped then, so each try maps a fresh one.)
bool windowManagerManages(Display* d, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    bool managed = false;
    while (!managed && std::chrono::steady_clock::now() < deadline) {
        Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(d, probe);
        XSync(d, False);
        // Up to 20 looks 10 ms apart give each probe about 200 ms, so a 5 s timeout allows some 25
        // windows.
        for (int i = 0; i < 20 && !managed; ++i) {
            Window root, parent;
            Window* children = nullptr;
            unsigned count = 0;
            // A window manager that frames windows gives the probe a new parent; as long as that
            // is still the root, nobody has taken it.
            if (XQueryTree(d, probe, &root, &parent, &children, &count))
                managed = parent != DefaultRootWindow(d);
            if (children) XFree(children);
            if (!managed) std::this_thread::sleep_for(10ms);
        }
        XDestroyWindow(d, probe);
        XSync(d, False);
    }
    return managed;
}

}  // namespace

pid_t spawnWithDisplay(const std::vector<std::string>& argv, const std::string& display,
                       const std::string& logFile) {
    return spawnChild(argv, display, logFile, -1);
}

// Returns the raw wait status, to be read with WIFEXITED and its kin: exit code 3 arrives as 768.
// After -1 from a timeout the child still runs and has to be waited for again; after a status it
// is reaped and its pid must not be used.
int waitChild(pid_t pid, std::chrono::milliseconds timeout) {
    if (pid <= 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (r < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(5ms);
    }
}

// SIGTERM gives the child 3 s to finish by itself; SIGKILL, which it cannot ignore, ends it
// otherwise.
int stopChild(pid_t pid) {
    if (pid <= 0) return -1;
    kill(pid, SIGTERM);
    int status = waitChild(pid, 3s);
    if (status != -1) return status;
    kill(pid, SIGKILL);
    return waitChild(pid, 3s);
}

// Nothing is thrown: a failed step sets error_ and leaves display_ empty. What was already started
// or created is cleaned up by stop().
XvfbServer::XvfbServer(Options options) {
    char dirTemplate[] = "/tmp/gravo-xvfb-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        error_ = "cannot make a temporary directory";
        return;
    }
    logDir_ = dirTemplate;

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = "cannot make a pipe";
        return;
    }
    std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) +
                         "x" + std::to_string(options.depth);
    std::vector<std::string> argv{"Xvfb",      "-displayfd", std::to_string(kDisplayFd),
                                  "-screen",   "0",          screen,
                                  "-nolisten", "tcp"};
    // Without this flag the server resets itself when its last client disconnects.
    if (options.noReset) argv.push_back("-noreset");
    xvfbPid_ = spawnChild(argv, {}, logDir_ + "/xvfb.log", fds[1]);
    // The parent's copy of the write end must go first: while it is open, an Xvfb that dies early
    // would not end the pipe, and readLine would wait the full 10 s.
    close(fds[1]);
    std::string number = xvfbPid_ > 0 ? readLine(fds[0], 10s) : std::string{};
    close(fds[0]);
    if (number.empty()) {
        error_ = xvfbPid_ > 0 ? "Xvfb did not start: " + readFile(logDir_ + "/xvfb.log")
                              : "Xvfb cannot be run";
        return;
    }
    display_ = ":" + number;
    // If this fails the X server stays up and usable, with the reason in error_.
    if (options.windowManager) startWindowManager();
}

XvfbServer::~XvfbServer() {
    stop();
}

// The window manager goes first, being a client of the X server. The pids are reset, so the call
// from the destructor does nothing to processes already stopped.
void XvfbServer::stop() {
    if (wmPid_ > 0) stopChild(wmPid_);
    wmPid_ = -1;
    if (xvfbPid_ > 0) stopChild(xvfbPid_);
    xvfbPid_ = -1;
    if (!logDir_.empty()) {
        std::error_code ignored;
        // The error_code form does not throw on a failed removal, which matters inside a
        // destructor. The processes writing logs here were stopped before.
        std::filesystem::remove_all(logDir_, ignored);
    }
}

// Affects this whole process, and programs that read DISPLAY from it afterwards.
void XvfbServer::exportDisplay() const {
    setenv("DISPLAY", display_.c_str(), 1);
}

bool XvfbServer::startWindowManager() {
    // A second call leaves the running window manager alone.
    if (wmPid_ > 0) return true;
    if (display_.empty()) return false;
    Display* d = XOpenDisplay(display_.c_str());
    if (!d) {
        error_ = "cannot connect to " + display_;
        return false;
    }
    const std::string log = logDir_ + "/openbox.log";
    wmPid_ = spawnChild({"openbox", "--sm-disable"}, display_, log, -1);
    bool up = false;
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (wmPid_ > 0 && !up && std::chrono::steady_clock::now() < deadline) {
        up = windowManagerAnnounced(d);
        if (!up) std::this_thread::sleep_for(20ms);
    }
    // Announced comes before managed: the announcement is cheap to poll, but only a framed probe
    // shows that requests are handled.
    up = up && windowManagerManages(d, 5s);
    XCloseDisplay(d);
    if (!up) {
        // The log is read now, into the message, because stop() deletes the folder.
        error_ = "openbox did not start: " + readFile(log);
        if (wmPid_ > 0) stopChild(wmPid_);
        wmPid_ = -1;
    }
    return up;
}

}  // namespace gravo::test
