// The calling thread's last error, as text: platform calls that fail set it, and
// the error box of the window layer shows it. Each thread has its own.
#pragma once

#include <string>

namespace gravo::platform {

inline constexpr const char* kErrorSuccess = "The operation completed successfully.";
inline constexpr const char* kErrorNotEnoughMemory =
    "Not enough memory resources are available to process this command.";
inline constexpr const char* kErrorInvalidParameter = "The parameter is incorrect.";

void setLastError(std::string text);
// kErrorSuccess when nothing failed on this thread yet.
std::string lastError();

}  // namespace gravo::platform
