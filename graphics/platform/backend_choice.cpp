// Which backend serves the windows of this process, and window creation on it.
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "backend.h"
#include "backend_table.h"
#include "last_error.h"
#include "library_output.h"
#include "run/session.h"

namespace gravo::platform {

namespace {

const BackendEntry* findBackend(std::string_view name) {
    for (const BackendEntry& entry : backendTable())
        if (entry.name == name) return &entry;
    return nullptr;
}

std::string builtNames() {
    std::string names;
    for (const BackendEntry& entry : backendTable()) {
        if (!names.empty()) names += ", ";
        names += entry.name;
    }
    return names;
}

// The backend GRAVO_BACKEND names, read once; null when it is unset, empty or names
// none of this build.
const BackendEntry* environmentChoice() {
    static const BackendEntry* const named = []() -> const BackendEntry* {
        const char* value = std::getenv("GRAVO_BACKEND");
        if (!value || !*value) return nullptr;
        if (const BackendEntry* entry = findBackend(value)) return entry;
        writeLibraryLine(std::string("GRAVO_BACKEND=") + value +
                         " is not a backend of this build (" + builtNames() + "): ignored.");
        return nullptr;
    }();
    return named;
}

// Null: the default. (Constant-initialised, so a choice made before main stays.)
std::atomic<const BackendEntry*> programChoice{nullptr};
std::atomic<bool> windowCreated{false};

const BackendEntry& chosenEntry() {
    if (const BackendEntry* entry = environmentChoice()) return *entry;
    const BackendEntry* entry = programChoice.load();
    return entry ? *entry : backendTable().front();
}

// Each backend is made once, when first asked for, and kept until the process ends.
Backend& instance(const BackendEntry& entry) {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<Backend>> made(backendTable().size());
    std::lock_guard lock(mutex);
    auto& slot = made[static_cast<std::size_t>(&entry - backendTable().data())];
    if (!slot) slot = entry.make();
    return *slot;
}

}  // namespace

bool chooseBackend(std::string_view name) {
    const BackendEntry* entry = findBackend(name);
    if (!entry || windowCreated.load()) return false;
    programChoice.store(entry);
    return true;
}

std::string_view defaultBackend() {
    return backendTable().front().name;
}

std::string_view chosenBackend() {
    return chosenEntry().name;
}

Backend& backend() {
    return instance(chosenEntry());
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
    auto window = backend().createWindow(*windowClass, params);
    if (window) run::windowCreated(*window);
    return window;
}

}  // namespace gravo::platform
