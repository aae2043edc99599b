// The system's text for a Windows error code, without the line break it ends in.
#pragma once

#include <string>

namespace gravo::platform::win32 {

std::string systemErrorText(unsigned long code);

}  // namespace gravo::platform::win32
