// Window threads that were told to close and have not ended yet (see the header).
#include "window/closing_threads.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace gravo {
namespace {

// Long enough for any teardown, short enough that a stuck thread cannot hold the
// process for long.
constexpr std::chrono::milliseconds kExitWait{2000};

thread_local bool onWindowThread = false;

struct ClosingCount {
    std::mutex mutex;
    std::condition_variable ended;
    int closing = 0;
};

// Never destroyed: window threads may still touch it while the process exits.
ClosingCount& state() {
    static auto* s = new ClosingCount;
    return *s;
}

void waitAtExit() {
    if (onWindowThread) return;  // exit(0) from a close box: its own thread cannot end first
    auto& s = state();
    std::unique_lock lock(s.mutex);
    s.ended.wait_for(lock, kExitWait, [&s] { return s.closing == 0; });
}

}  // namespace

void noteWindowClosing() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    ++s.closing;
}

void noteClosedWindowThreadEnded() {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        --s.closing;
    }
    s.ended.notify_all();
}

void markWindowThread() {
    onWindowThread = true;
}

void waitForClosingThreadsAtExit() {
    static const bool registered = std::atexit(waitAtExit) == 0;
    (void)registered;
}

}  // namespace gravo
