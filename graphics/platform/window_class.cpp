// The process-wide registry of window classes.
#include "window_class.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "last_error.h"

namespace gravo::platform {

namespace {

// Keeps the registered classes in one vector, searched by exact name. Each function holds the
// mutex for its whole search and change, so two threads registering the same name cannot both find
// it free.
struct Registry {
    std::mutex mutex;
    std::vector<WindowClass> classes;
};

// Built on the first call, which C++ guarantees to be thread-safe, so it is ready whenever a class
// is first registered.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

bool registerClass(const WindowClass& windowClass) {
    if (!windowClass.procedure || windowClass.name.empty()) {
        setLastError(kErrorInvalidParameter);
        return false;
    }
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    const bool taken = std::any_of(
        r.classes.begin(), r.classes.end(), [&](const WindowClass& c) { return c.name == windowClass.name; });
    if (taken) {
        setLastError("Class already exists.");
        return false;
    }
    r.classes.push_back(windowClass);
    return true;
}

bool unregisterClass(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    const auto removed =
        std::erase_if(r.classes, [&](const WindowClass& c) { return c.name == name; });
    if (removed == 0) {
        setLastError("Class does not exist.");
        return false;
    }
    return true;
}

std::optional<WindowClass> findClass(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it =
        std::find_if(r.classes.begin(), r.classes.end(), [&](const WindowClass& c) { return c.name == name; });
    if (it == r.classes.end()) return std::nullopt;
    return *it;
}

}  // namespace gravo::platform
