// Every thread of a desktop process makes its own system calls (the browser:
// web/system_thread.cpp).
#include "platform/system_thread.h"

namespace gravo::platform {

bool callingThreadServesOthers() {
    return false;
}

}  // namespace gravo::platform
