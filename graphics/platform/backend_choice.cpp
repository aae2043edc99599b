// Which backend serves the windows of this process, and window creation on it.
#include <atomic>
#include <mutex>

#include "backend.h"
#include "last_error.h"

namespace gravo::platform {

namespace {

#ifdef GRAVO_WITH_X11
constexpr bool kHaveX11 = true;
#else
constexpr bool kHaveX11 = false;
#endif

std::atomic<BackendKind> chosen{kHaveX11 ? BackendKind::X11 : BackendKind::Headless};
std::atomic<bool> windowCreated{false};

Backend& instance(BackendKind kind) {
    static std::once_flag headlessOnce, x11Once;
    static std::unique_ptr<Backend> headless, x11;
#ifdef GRAVO_WITH_X11
    if (kind == BackendKind::X11) {
        std::call_once(x11Once, [] { x11 = makeX11Backend(); });
        return *x11;
    }
#else
    (void)kind;
    (void)x11Once;
    (void)x11;
#endif
    std::call_once(headlessOnce, [] { headless = makeHeadlessBackend(); });
    return *headless;
}

}  // namespace

bool chooseBackend(BackendKind kind) {
    if (windowCreated.load()) return false;
    chosen.store(kind == BackendKind::X11 && !kHaveX11 ? BackendKind::Headless : kind);
    return true;
}

BackendKind chosenBackend() {
    return chosen.load();
}

Backend& backend() {
    return instance(chosen.load());
}

SystemMetrics systemMetrics() {
    return backend().metrics();
}

std::unique_ptr<Window> createWindow(const WindowParams& params) {
    const auto windowClass = findClass(params.className);
    if (!windowClass) {
        setLastError("Cannot find window class.");
        return nullptr;
    }
    windowCreated.store(true);
    return backend().createWindow(*windowClass, params);
}

}  // namespace gravo::platform
