// Window classes: what windows of one kind share (the window procedure, whether
// double clicks are reported, the background painted before the system's own
// repaints). Registered once by name; the registry is process-wide and locked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gdi/color.h"
#include "messages.h"

namespace gravo::platform {

struct WindowClass {
    std::string name;
    std::uint32_t style = 0;  // cs:: flags
    WindowProcedure procedure = nullptr;
    gdi::ColorRef background = 0x000000;  // device color the system's repaints start from
};

// False (with the thread's last error set) when the name is taken or the class has
// no procedure.
bool registerClass(const WindowClass& windowClass);
// False (with the thread's last error set) when no class has that name.
bool unregisterClass(std::string_view name);
std::optional<WindowClass> findClass(std::string_view name);

}  // namespace gravo::platform
