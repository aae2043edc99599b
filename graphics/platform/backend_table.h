// The backends built into this library, one entry each, in the order the build
// entered them (gravo_add_backend in each backend folder's CMakeLists.txt): the
// preferred one first, headless last. The build writes the table
// (backend_table.cpp.in); backend_choice.cpp chooses from it by name.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "backend.h"

namespace gravo::platform {

struct BackendEntry {
    std::string_view name;  // as chooseBackend and GRAVO_BACKEND name it
    std::unique_ptr<Backend> (*make)();
};

std::span<const BackendEntry> backendTable();

}  // namespace gravo::platform
