// The X11 backend: windows on the display the environment names, each with a
// connection of its own, and the system metrics of that display, asked over one
// query connection of the backend's.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/last_error.h"
#include "platform/x11/connection.h"
#include "platform/x11/metrics.h"
#include "platform/x11/window.h"
#include "platform/x11/x_errors.h"

namespace gravo::platform {

namespace {

class X11Backend final : public Backend {
public:
    ~X11Backend() override {
        std::lock_guard lock(mutex_);
        query_.reset();
    }

    const char* name() const override { return "x11"; }

    bool hasDisplay() override {
        std::lock_guard lock(mutex_);
        return queryConnection() != nullptr;
    }

    // The screen is asked each time; the frames only when the display or its window
    // manager changed, so that the windows of one desktop are all sized by the same
    // frames. Without a display the fixed values serve.
    SystemMetrics metrics() override {
        std::lock_guard lock(mutex_);
        x11::Connection* connection = queryConnection();
        if (!connection) return SystemMetrics{};
        FramesKey key{connection->name(), connection->windowManagerCheck()};
        if (!frames_ || key != framesFor_) {
            frames_ = x11::queryMetrics(*connection);
            framesFor_ = std::move(key);
        }
        SystemMetrics m = *frames_;
        const gdi::Size screen = x11::screenSize(*connection);
        m.screenWidth = screen.width;
        m.screenHeight = screen.height;
        return m;
    }

    std::unique_ptr<Window> createWindow(const WindowClass& windowClass,
                                         const WindowParams& params) override {
        std::string error;
        auto window = x11::X11Window::create(windowClass, params, metrics(), error);
        if (!window) setLastError(error);
        return window;
    }

private:
    struct FramesKey {
        std::string display;
        ::Window windowManager = None;
        friend bool operator==(const FramesKey&, const FramesKey&) = default;
    };

    // With mutex_ held. Questions go over one connection kept open for the life of
    // the backend: on a server with no other client (a bare Xvfb, a kiosk) closing a
    // short-lived one would reset the server just as a window connects. It is opened
    // again only when it was lost or the environment names another display.
    x11::Connection* queryConnection() {
        if (query_ && (query_->serverGone() || query_->name() != x11::displayName()))
            query_.reset();
        if (!query_) {
            std::string ignored;
            query_ = x11::Connection::open(ignored, x11::Connection::Role::Queries);
        }
        return query_.get();
    }

    std::mutex mutex_;  // guards everything below
    std::unique_ptr<x11::Connection> query_;
    std::optional<SystemMetrics> frames_;
    FramesKey framesFor_;
};

}  // namespace

std::unique_ptr<Backend> makeX11Backend() {
    // Xlib's handlers are process-wide: set them before any window thread runs.
    x11::installErrorHandlers();
    return std::make_unique<X11Backend>();
}

}  // namespace gravo::platform
