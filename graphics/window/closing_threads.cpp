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
<<<<<<< HEAD
    {
        std::unique_lock lock(s.mutex);
        s.ended.wait_for(lock, kExitWait, [&s] { return s.closing == 0; });
    }
    joinFinishedThreads();
}

struct ThreadLocalWithDestructor {
    ThreadLocalWithDestructor() = default;
    ThreadLocalWithDestructor(const ThreadLocalWithDestructor&) = delete;
    ThreadLocalWithDestructor& operator=(const ThreadLocalWithDestructor&) = delete;
    [[gnu::noinline]] ~ThreadLocalWithDestructor() {
        touched.store(false, std::memory_order_relaxed);
    }
    std::atomic<bool> touched{false};
};

void touchThreadLocalWithDestructor() {
    thread_local ThreadLocalWithDestructor local;
    local.touched.store(true, std::memory_order_relaxed);
=======
    std::unique_lock lock(s.mutex);
    s.ended.wait_for(lock, kExitWait, [&s] { return s.closing == 0; });
>>>>>>> parent of 1c2a5eb (Window threads kept and joined once done (when the next window opens, and at exit) instead of detached; the runtime's thread-local teardown registered before the exit wait, so that it runs after it: under Wine a test process hung at exit with a closing thread destroying its thread locals while exit deleted their key)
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
