// The X11 backend: windows on the display the environment names, each with a
// connection of its own, and the system metrics of that display.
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
    const char* name() const override { return "x11"; }

    bool hasDisplay() override {
        std::string ignored;
        return x11::Connection::open(ignored) != nullptr;
    }

    // The screen is asked each time; the frames only when the display or its window
    // manager changed, so that the windows of one desktop are all sized by the same
    // frames. Without a display the fixed values serve.
    SystemMetrics metrics() override {
        std::string ignored;
        auto connection = x11::Connection::open(ignored);
        if (!connection) return SystemMetrics{};
        std::lock_guard lock(mutex_);
        FramesKey key{connection->name(), connection->windowManagerCheck()};
        if (!frames_ || key != framesFor_) {
            frames_ = x11::queryMetrics(*connection);
            framesFor_ = std::move(key);
        }
        SystemMetrics m = *frames_;
        m.screenWidth = DisplayWidth(connection->display(), connection->screen());
        m.screenHeight = DisplayHeight(connection->display(), connection->screen());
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
    std::mutex mutex_;  // guards the two below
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
