// The X11 backend: windows on the display the environment names, each with a
// connection of its own, and the system metrics of that display.
#include <memory>
#include <mutex>
#include <optional>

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

    // Asked once per process when a display is there, so that every window is sized
    // by the same frames; without a display the fixed values serve, and the next
    // call asks again.
    SystemMetrics metrics() override {
        std::lock_guard lock(mutex_);
        if (metrics_) return *metrics_;
        std::string ignored;
        auto connection = x11::Connection::open(ignored);
        if (!connection) return SystemMetrics{};
        metrics_ = x11::queryMetrics(*connection);
        return *metrics_;
    }

    std::unique_ptr<Window> createWindow(const WindowClass& windowClass,
                                         const WindowParams& params) override {
        std::string error;
        auto window = x11::X11Window::create(windowClass, params, metrics(), error);
        if (!window) setLastError(error);
        return window;
    }

private:
    std::mutex mutex_;
    std::optional<SystemMetrics> metrics_;
};

}  // namespace

std::unique_ptr<Backend> makeX11Backend() {
    // Xlib's handlers are process-wide: set them before any window thread runs.
    x11::installErrorHandlers();
    return std::make_unique<X11Backend>();
}

}  // namespace gravo::platform
