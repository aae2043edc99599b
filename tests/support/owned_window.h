// A platform window on a thread of its own running the plain message loop, with a
// window procedure that records what it is given: for testing the window layer's
// queue, painting and input routing without the drawing interface.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "support/signal_flag.h"

namespace gravo::test {

inline constexpr std::uint32_t kAppMessage = 0x8000;    // answered with wParam * 2
inline constexpr std::uint32_t kQuitRequest = 0x8001;   // the owner posts quit with wParam
inline constexpr std::uint32_t kBlockRequest = 0x8002;  // the owner waits for release()
inline constexpr const char* kRecordingClass = "RecordingClass";

struct Seen {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

// Everything the procedure saw, in order; painted parts of each paint.
struct Recording {
    std::mutex mutex;
    std::vector<Seen> messages;
    std::vector<std::vector<gdi::Rect>> paints;

    std::vector<Seen> of(std::uint32_t message) {
        std::lock_guard lock(mutex);
        std::vector<Seen> out;
        for (const auto& m : messages)
            if (m.message == message) out.push_back(m);
        return out;
    }
    std::vector<std::uint32_t> numbers() {
        std::lock_guard lock(mutex);
        std::vector<std::uint32_t> out;
        for (const auto& m : messages) out.push_back(m.message);
        return out;
    }
};

inline Recording& recording() {
    static Recording r;
    return r;
}

// Holds the owner thread inside kBlockRequest until released, so that what is queued
// meanwhile is all there when it returns to its loop.
struct Gate {
    test::SignalFlag entered;
    test::SignalFlag open;
    void waitEntered() { entered.wait(); }
    void release() { open.raise(); }
};

inline Gate& gate() {
    static Gate g;
    return g;
}

inline std::intptr_t recordingProcedure(platform::WindowHandle w, std::uint32_t message,
                                        std::uintptr_t wParam, std::intptr_t lParam) {
    {
        std::lock_guard lock(recording().mutex);
        recording().messages.push_back({message, wParam, lParam});
    }
    if (message == kAppMessage) return static_cast<std::intptr_t>(wParam * 2);
    if (message == kBlockRequest) {
        gate().entered.raise();
        gate().open.wait();
        return 0;
    }
    if (message == kQuitRequest) {
        w->postQuit(static_cast<int>(wParam));
        return 0;
    }
    if (message == platform::wm::Paint) {
        const platform::PaintStruct ps = w->beginPaint();
        {
            std::lock_guard lock(recording().mutex);
            recording().paints.push_back(ps.parts);
        }
        // Paint number n is drawn in color n, so the screen tells paints apart.
        const auto n = static_cast<gdi::ColorRef>(recording().paints.size());
        ps.dc->fillRect(ps.paint, gdi::Brush::solid(n));
        w->endPaint(ps);
        return 0;
    }
    return w->defaultProcedure(message, wParam, lParam);
}

class OwnedWindow {
public:
    explicit OwnedWindow(platform::WindowParams params, bool show = true) {
        std::promise<void> ready;
        thread_ = std::thread([&] {
            window_ = platform::createWindow(params);
            if (window_ && show) window_->show();
            ready.set_value();
            if (!window_) return;
            platform::Message m;
            while (window_->getMessage(m)) {
                window_->translate(m);
                window_->dispatch(m);
            }
            exitCode_ = static_cast<int>(m.wParam);
        });
        ready.get_future().wait();
    }
    ~OwnedWindow() {
        if (window_) quit();
        if (thread_.joinable()) thread_.join();
    }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;

    platform::Window* get() const { return window_.get(); }
    platform::Window* operator->() const { return window_.get(); }

    // Asks the owner thread to leave its loop (postQuit belongs to it).
    void quit(int code = 0) {
        if (quitAsked_ || !window_) return;
        quitAsked_ = true;
        window_->send(kQuitRequest, static_cast<std::uintptr_t>(code), 0);
    }
    // Waits for the loop to end; the quit code it ended with.
    int join() {
        if (thread_.joinable()) thread_.join();
        return exitCode_;
    }

private:
    std::unique_ptr<platform::Window> window_;
    std::thread thread_;
    int exitCode_ = -1;
    bool quitAsked_ = false;
};

}  // namespace gravo::test
