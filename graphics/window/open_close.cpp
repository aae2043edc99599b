// initwindow, closegraph and the backend choice: opening a window on a thread of
// its own, entering it in the window table, and closing windows by id.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "graphics.h"
#include "platform/backend.h"
#include "platform/last_error.h"
#include "platform/window.h"
#include "window/class_registration.h"
#include "window/closing_threads.h"
#include "window/window_table.h"
#include "window/window_thread.h"

namespace {

namespace p = gravo::platform;

// What initwindow waits for: the window thread is ready, or it has ended first.
class ThreadStartup {
public:
    void markReady() { set(ready_); }
    void markEnded() { set(ended_); }
    // True once ready, false once the thread ended without getting ready.
    bool wasReady() {
        std::lock_guard lock(mutex_);
        return ready_;
    }
    bool waitReadyOrEnded() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return ready_ || ended_; });
        return ready_;
    }

private:
    void set(bool& flag) {
        {
            std::lock_guard lock(mutex_);
            flag = true;
        }
        cv_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    bool ready_ = false;
    bool ended_ = false;
};

std::uint32_t threadIdOf(const std::thread& t) {
    return static_cast<std::uint32_t>(std::hash<std::thread::id>{}(t.get_id()));
}

bool isOpenWindow(int id) {
    return id >= 0 && id < GRAVO__WindowCount &&
           GRAVO__WindowTable[static_cast<std::size_t>(id)] != nullptr;
}

void closeWindow(int id) {
    if (!isOpenWindow(id)) return;
    auto& entry = GRAVO__WindowTable[static_cast<std::size_t>(id)];
    // The window procedure releases the pages and ends the thread's loop.
    gravo::noteWindowClosing();
    entry->send(p::wm::Destroy, 0, 0);
    entry = nullptr;
    if (GRAVO__CurrentWindow == id) GRAVO__CurrentWindow = WIN_NONE;
}

}  // namespace

int initwindow(int width, int height, const char* title, int left, int top, bool dbflag,
               bool closeflag) {
    if (!processAttachHook(nullptr, kProcessAttach, nullptr)) return -1;
    gravo::waitForClosingThreadsAtExit();

    auto record = std::make_unique<gravo::WindowData>();
    record->width = width;
    record->height = height;
    record->pos_left = left;
    record->pos_top = top;
    record->caption = title ? title : "";
    record->double_buffered = dbflag;
    record->close_exits = closeflag;

    auto startup = std::make_shared<ThreadStartup>();
    record->ready_event.setListener([startup] { startup->markReady(); });
    try {
        std::thread thread([raw = record.get(), startup] {
            gravo::markWindowThread();
            GRAVO__ThreadInitWindow(raw);
            // Only a window that got ready runs a message loop, and only a destroy
            // message, sent by closegraph, ends it.
            if (startup->wasReady()) gravo::noteClosedWindowThreadEnded();
            startup->markEnded();
        });
        record->thread_id = threadIdOf(thread);
        thread.detach();
    } catch (const std::system_error& e) {
        p::setLastError(e.what());
        showerrorbox(nullptr);
        return -1;
    }

    if (!startup->waitReadyOrEnded()) return -1;  // the thread showed why; record released

    // The window thread owns the record from here on and frees it after its loop.
    gravo::WindowData& w = *record.release();
    w.ready_event.setListener({});
    const int id = GRAVO__WindowCount;
    GRAVO__WindowTable.push_back(w.hwnd);
    ++GRAVO__WindowCount;
    GRAVO__CurrentWindow = id;

    graphdefaults();
    setcolor(BLACK);
    line(0, 0, width - 1, height - 1);
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, width - 1, height - 1);
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, WHITE);
    return id;
}

void closegraph(int window) {
    if (window == WIN_CURRENT) window = GRAVO__CurrentWindow;
    if (window == WIN_ALL) {
        for (int id = 0; id < GRAVO__WindowCount; ++id) closeWindow(id);
        return;
    }
    closeWindow(window);
}

void setheadlessgravo(bool headless) {
    p::chooseBackend(headless ? p::BackendKind::Headless : p::BackendKind::Native);
}
