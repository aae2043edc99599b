// A window on an X display, with a connection of its own owned by the window's
// thread. The thread waits in poll() on that connection and an eventfd that other
// threads ring to wake it; X events become the shared window's pointer and key
// input, exposures and close requests become paint requests and system commands
// (window.cpp: creation and what the shared window asks; events.cpp: waiting,
// waking and events).
//
// A window with a title is decorated by the window manager; one without a title is
// undecorated and draws its own thin frame, by which it is moved (by the window
// manager when it offers that, else by following the pointer ourselves).
#pragma once

#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/cursor.h"
#include "platform/window.h"
#include "platform/x11/connection.h"
#include "platform/x11/presenter.h"
#include "platform/x11/window_menu.h"

namespace gravo::platform::x11 {

class X11Window final : public Window {
public:
    // Creates the window on the calling thread, hidden. Null on failure, with the
    // text for the user in error. The thread then ignores SIGPIPE (a server that
    // went away shows as a lost connection).
    static std::unique_ptr<X11Window> create(const WindowClass& windowClass,
                                             const WindowParams& params,
                                             const SystemMetrics& metrics, std::string& error);
    ~X11Window() override;

    ::Window xid() const { return xid_; }
    Presenter::Method presentMethod() const { return presenter_->method(); }
    // How many times painting has brought pixels to the server.
    std::uint64_t presents() const { return presents_.load(std::memory_order_relaxed); }

protected:
    void pumpEvents() override;
    void waitForEvents() override;
    void wake() override;
    void present(std::span<const gdi::Rect> parts) override;
    void onShow() override;
    void onMove(gdi::Point clientOrigin) override;
    void beginMoveDrag(gdi::Point screen, PointerEvent::Button button) override;
    void openWindowMenu() override;
    void minimize() override;

private:
    X11Window(std::unique_ptr<Connection> connection, const WindowClass& windowClass,
              const WindowParams& params, const SystemMetrics& metrics);
    bool init(const WindowClass& windowClass, const WindowParams& params,
              const SystemMetrics& metrics, std::string& error);
    void setProperties(const WindowClass& windowClass);

    void handle(XEvent& e);
    void handleKey(XKeyEvent& e, bool down);
    void handleButton(const XButtonEvent& e, bool down);
    void handlePointerMove(int rootX, int rootY, Time time, unsigned state);
    void handleClientMessage(const XClientMessageEvent& e);
    void handleExpose(const XExposeEvent& e);
    void drawFrame();
    void updateClientOrigin();
    void showShownCursor();
    std::uint32_t eventTime(Time serverTime);

    std::unique_ptr<Connection> connection_;
    Display* display_;
    ::Window xid_ = None;
    gdi::Point inset_{};  // where the client area starts inside our X window
    gdi::Size outerSize_{};
    std::unique_ptr<Presenter> presenter_;
    GC frameGc_ = nullptr;

    std::mutex wakeMutex_;  // keeps the doorbell open while another thread rings it
    int doorbell_ = -1;     // eventfd

    std::atomic<std::uint64_t> presents_{0};
    std::bitset<256> keysDown_;
    std::optional<std::uint32_t> timeOffset_;  // our clock minus the server's
    std::unique_ptr<WindowMenu> menu_;

    PointerShape cursorShown_ = PointerShape::Arrow;
    ::Cursor waitCursor_ = None;
    std::optional<CursorWatch> cursorWatch_;  // last: it rings the doorbell above
};

}  // namespace gravo::platform::x11
