// Waiting for something slow (a dialog tool, a print job) on a window thread
// without stopping its window: the work runs on a helper thread while the calling
// thread goes on taking and dispatching its window's messages, as a modal dialog's
// own message loop would. On any other thread the work simply runs.
#pragma once

#include <atomic>
#include <optional>
#include <thread>
#include <utility>

#include "platform/window.h"

namespace gravo::platform {

// Serves the calling thread's window (if it owns one) until done() is true. A quit
// request that arrives meanwhile ends the wait and is posted again for the outer
// loop.
template <class Done>
void serveWindowUntil(Window& window, Done done) {
    Message m;
    while (!done()) {
        if (!window.getMessage(m)) {
            window.postQuit(static_cast<int>(m.wParam));
            return;
        }
        window.translate(m);
        window.dispatch(m);
    }
}

template <class Work>
auto runWhileServingWindow(Work work) -> decltype(work()) {
    Window* window = Window::ofCallingThread();
    if (!window) return work();
    std::optional<decltype(work())> result;
    std::atomic<bool> finished{false};
    std::thread helper([&] {
        result.emplace(work());
        finished.store(true, std::memory_order_release);
        window->post(wm::Null, 0, 0);  // wakes the loop below
    });
    serveWindowUntil(*window, [&] { return finished.load(std::memory_order_acquire); });
    helper.join();
    return std::move(*result);
}

}  // namespace gravo::platform
