// The headless backend: fixed system metrics, no display, windows in memory.
#include <memory>

#include "platform/backend.h"
#include "platform/last_error.h"
#include "window.h"

namespace gravo::platform {

namespace {

// Windows larger than this in either direction are refused, as a window system
// with 16-bit coordinates would.
constexpr int kMaxWindowSide = 32767;

class HeadlessBackend final : public Backend {
public:
    const char* name() const override { return "headless"; }
    bool hasDisplay() override { return false; }
    SystemMetrics metrics() override { return SystemMetrics{}; }

    std::unique_ptr<Window> createWindow(const WindowClass& windowClass,
                                         const WindowParams& params) override {
        const SystemMetrics m = metrics();
        if (params.size.width < 0 || params.size.height < 0 || params.size.width > kMaxWindowSide ||
            params.size.height > kMaxWindowSide) {
            setLastError(kErrorInvalidParameter);
            return nullptr;
        }
        const gdi::Size client = clientSizeOf(params, m);
        auto surface = gdi::Bitmap::create(client.width, client.height);
        auto screen = gdi::Bitmap::create(client.width, client.height);
        if (!surface || !screen) {
            setLastError(kErrorNotEnoughMemory);
            return nullptr;
        }
        return std::make_unique<headless::HeadlessWindow>(windowClass, params, m,
                                                          std::move(*surface), std::move(*screen));
    }
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace gravo::platform
