// Window threads that were told to close and have not ended yet (see the header).
#include "window/closing_threads.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace gravo {
namespace {

// Long enough for any teardown, short enough that a stuck thread cannot hold the
// process for long.
constexpr std::chrono::milliseconds kExitWait{2000};

thread_local bool onWindowThread = false;

struct KeptThread {
    std::thread thread;
    std::shared_ptr<const std::atomic<bool>> finished;
};

struct ClosingCount {
    std::mutex mutex;
    std::condition_variable ended;
    int closing = 0;
    std::vector<KeptThread> threads;
};

// Never destroyed: window threads may still touch it while the process exits, and
// the threads of windows still open then stay joinable.
ClosingCount& state() {
    static auto* s = new ClosingCount;
    return *s;
}

// Joins the threads that are done, outside the lock (a thread ending may take it).
void joinFinishedThreads() {
    std::vector<KeptThread> done;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        for (auto it = s.threads.begin(); it != s.threads.end();) {
            if (it->finished->load(std::memory_order_acquire)) {
                done.push_back(std::move(*it));
                it = s.threads.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& kept : done) kept.thread.join();
}

void waitAtExit() {
    if (onWindowThread) return;  // exit(0) from a close box: its own thread cannot end first
    auto& s = state();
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
}

}  // namespace

void adoptWindowThread(std::thread thread, std::shared_ptr<const std::atomic<bool>> finished) {
    joinFinishedThreads();
    KeptThread kept{std::move(thread), std::move(finished)};
    auto& s = state();
    std::lock_guard lock(s.mutex);
    try {
        s.threads.push_back(std::move(kept));
    } catch (const std::bad_alloc&) {
        kept.thread.detach();  // no room to keep it: it ends on its own
    }
}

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
    static const bool registered = [] {
        // The C++ runtime arranges its exit-time teardown of thread locals when the
        // first one with a destructor is made. Made here first, that teardown runs
        // after the wait (exit handlers run last registered first), never while a
        // closing thread still destroys its own.
        touchThreadLocalWithDestructor();
        return std::atexit(waitAtExit) == 0;
    }();
    (void)registered;
}

}  // namespace gravo
