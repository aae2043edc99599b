// Each thread's last error text.
#include "last_error.h"

#include <utility>

namespace gravo::platform {

namespace {
thread_local std::string lastErrorText = kErrorSuccess;
}

void setLastError(std::string text) {
    lastErrorText = std::move(text);
}

std::string lastError() {
    return lastErrorText;
}

}  // namespace gravo::platform
