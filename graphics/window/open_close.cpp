// initwindow, closegraph and the backend choice: opening a window on a thread of
// its own, entering it in the window table, and closing windows by id.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "draw/int_range.h"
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

void closeWindow(int id) {
    const gravo::WindowRef w = GRAVO__WindowTable.remove(id);
    if (!w) return;
    // The window procedure marks the record closed, releases the pages and ends the
    // thread's loop; the record itself lasts while any operation still holds it.
    gravo::noteWindowClosing();
    w->hwnd->send(p::wm::Destroy, 0, 0);
}

}  // namespace

int initwindow(int width, int height, const char* title, int left, int top, bool dbflag,
               bool closeflag) {
    if (!processAttachHook(nullptr, kProcessAttach, nullptr)) return -1;
    gravo::waitForClosingThreadsAtExit();

    auto record = std::make_shared<gravo::WindowData>();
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
        std::thread thread([record, startup] {
            gravo::markWindowThread();
            GRAVO__ThreadInitWindow(record.get());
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

    if (!startup->waitReadyOrEnded()) return -1;  // the thread showed why
    record->ready_event.setListener({});

    // The new window is set up before it is entered: other threads may make another
    // window current at any time, and initwindow clears its own.
    {
        gravo::ActingOn own(record);
        graphdefaults();
        setcolor(BLACK);
        const int right = gravo::draw::saturate(std::int64_t{width} - 1);
        const int bottom = gravo::draw::saturate(std::int64_t{height} - 1);
        line(0, 0, right, bottom);
        setfillstyle(SOLID_FILL, BLACK);
        bar(0, 0, right, bottom);
        setcolor(WHITE);
        setfillstyle(SOLID_FILL, WHITE);
    }
    return GRAVO__WindowTable.add(std::move(record));
}

void closegraph(int window) {
    if (window == WIN_CURRENT) window = GRAVO__WindowTable.currentId();
    if (window == WIN_ALL) {
        for (int id = 0, count = GRAVO__WindowTable.count(); id < count; ++id) closeWindow(id);
        return;
    }
    closeWindow(window);
}

void setheadlessgravo(bool headless) {
    p::chooseBackend(headless ? p::kHeadlessBackend : p::defaultBackend());
}
