// The headless backend: fixed system metrics, no display, windows in memory.
#include <memory>

#include "platform/backend.h"
#include "platform/memory_screen.h"
#include "window.h"

namespace gravo::platform {

namespace {

class HeadlessBackend final : public Backend {
public:
    const char* name() const override { return "headless"; }
    bool hasDisplay() override { return false; }
    // A fresh value-initialised object on each call, so the answer does not vary from call to
    // call.
    SystemMetrics metrics() override { return SystemMetrics{}; }

    // The bitmaps and the window are built from the same metrics value, m. When memoryScreenFor
    // yields no pictures the result is null, so callers must test it. Otherwise both bitmaps are
    // moved into the window.
    std::unique_ptr<Window> createWindow(const WindowClass& windowClass,
                                         const WindowParams& params) override {
        const SystemMetrics m = metrics();
        auto pictures = memoryScreenFor(params, m);
        if (!pictures) return nullptr;
        return std::make_unique<headless::HeadlessWindow>(windowClass, params, m,
                                                          std::move(pictures->surface),
                                                          std::move(pictures->screen));
    }
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace gravo::platform
