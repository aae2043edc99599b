// Which backend serves the windows of this process, and window creation on it.
#include <atomic>
#include <mutex>

#include "backend.h"
#include "last_error.h"

namespace gravo::platform {

namespace {

#if defined(GRAVO_WITH_X11) || defined(GRAVO_WITH_WIN32)
// Keeps one process-wide choice of backend and builds each backend at most once, when it is first
// asked for. Metrics and window creation both go through backend(), which reads the choice on each
// call, so a choice changed after a metrics query still takes effect. The first createWindow whose
// class is found closes the choice, and chooseBackend refuses from then on.
constexpr bool kHaveNative = true;
#else
constexpr bool kHaveNative = false;
#endif

std::atomic<BackendKind> chosen{kHaveNative ? BackendKind::Native : BackendKind::Headless};
std::atomic<bool> windowCreated{false};

std::unique_ptr<Backend> makeNativeBackend() {
#if defined(GRAVO_WITH_X11)
    return makeX11Backend();
#elif defined(GRAVO_WITH_WIN32)
    return makeWin32Backend();
#else
    return makeHeadlessBackend();
#endif
}

Backend& instance(BackendKind kind) {
    // With one flag per kind, threads that ask at the same moment wait for a single construction.
    static std::once_flag headlessOnce, nativeOnce;
    static std::unique_ptr<Backend> headless, native;
    if (kind == BackendKind::Native && kHaveNative) {
        std::call_once(nativeOnce, [] { native = makeNativeBackend(); });
        return *native;
    }
    std::call_once(headlessOnce, [] { headless = makeHeadlessBackend(); });
    return *headless;
}

}  // namespace

bool chooseBackend(BackendKind kind) {
    if (windowCreated.load()) return false;
    chosen.store(kind == BackendKind::Native && !kHaveNative ? BackendKind::Headless : kind);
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
    // Set before the backend is asked, so an attempt that returns null closes the choice too.
    windowCreated.store(true);
    return backend().createWindow(*windowClass, params);
}

}  // namespace gravo::platform
