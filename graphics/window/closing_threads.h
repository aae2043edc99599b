// Window threads that were told to close and have not ended yet.
//
// closegraph does not wait for a window thread to end, so a program that closes its
// windows and returns from main could otherwise exit while a thread is still
// releasing its window-system connection. At process exit the threads that are
// closing get a short while to finish; windows still open are left as they are.
//
// The threads themselves are kept here rather than detached: a thread whose work is
// done is joined (when the next window opens, and at exit), so that its end, thread
// locals and all, is over before the process tears down what they use. (Windows'
// thread library deadlocks when a thread's locals are destroyed while the exiting
// process deletes their keys.)
#pragma once

#include <atomic>
#include <memory>
#include <thread>

namespace gravo {

// A window thread to keep; finished is raised by the thread before its last step.
void adoptWindowThread(std::thread thread, std::shared_ptr<const std::atomic<bool>> finished);

// Called on the caller's thread just before a window is sent its destroy message.
void noteWindowClosing();
// Called by a window thread as its very last step, after its window is gone and
// its finished flag is raised.
void noteClosedWindowThreadEnded();
// Marks the calling thread as a window thread: an exit started on it does not wait.
void markWindowThread();
// Arranges, once, for process exit to wait for the closing threads.
void waitForClosingThreadsAtExit();

}  // namespace gravo
