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

    // Asked again only when the display or its window manager changed, so that the
    // windows of one desktop are all sized by the same frames. Without a display the
    // fixed values serve.
    SystemMetrics metrics() override {
        std::lock_guard lock(mutex_);
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!connection_ || connection_->lost() || connection_->name() != x11::displayName()) {
                std::string ignored;
                connection_ = x11::Connection::open(ignored);
                metrics_.reset();
                if (!connection_) return SystemMetrics{};
                connection_->expectClosing();  // a server going away ends nothing here
            }
            const ::Window windowManager = connection_->windowManagerCheck();
            if (!metrics_ || windowManager != metricsFor_) {
                metrics_ = x11::queryMetrics(*connection_);
                metricsFor_ = windowManager;
            }
            if (!connection_->lost()) return *metrics_;
        }
        return SystemMetrics{};
    }

    std::unique_ptr<Window> createWindow(const WindowClass& windowClass,
                                         const WindowParams& params) override {
        std::string error;
        auto window = x11::X11Window::create(windowClass, params, metrics(), error);
        if (!window) setLastError(error);
        return window;
    }

private:
    std::mutex mutex_;  // guards all below; its connection serves no window
    std::unique_ptr<x11::Connection> connection_;
    std::optional<SystemMetrics> metrics_;
    ::Window metricsFor_ = None;
};

}  // namespace

std::unique_ptr<Backend> makeX11Backend() {
    // Xlib's handlers are process-wide: set them before any window thread runs.
    x11::installErrorHandlers();
    return std::make_unique<X11Backend>();
}

}  // namespace gravo::platform
