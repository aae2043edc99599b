// Window threads that were told to close and have not ended yet.
//
// closegraph does not wait for a window thread to end, so a program that closes its
// windows and returns from main could otherwise exit while a thread is still
// releasing its window-system connection. At process exit the threads that are
// closing get a short while to finish; windows still open are left as they are.
#pragma once

namespace gravo {

// Called on the caller's thread just before a window is sent its destroy message.
void noteWindowClosing();
// Called by a window thread as its very last step, after its window is gone.
void noteClosedWindowThreadEnded();
// Marks the calling thread as a window thread: an exit started on it does not wait.
void markWindowThread();
// Arranges, once, for process exit to wait for the closing threads.
void waitForClosingThreadsAtExit();

}  // namespace gravo
